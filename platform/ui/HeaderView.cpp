/*
 * Builds a header view whose two buttons are added once the view is shared. Setters store the
 * text, secondary text and font, and each marks the view changed.
 */
#include "platform/ui/HeaderView.h"

#include <utility>

namespace platform::ui {

std::shared_ptr<HeaderView> HeaderView::make(std::string reuseIdentifier) {
  // awakeFromNib runs after make_shared, so the view is already shared when its buttons are added.
  auto view = std::make_shared<HeaderView>(std::move(reuseIdentifier));
  view->awakeFromNib();
  return view;
}

void HeaderView::awakeFromNib() {
  CollectionReusableView::awakeFromNib();
  // A later awakeFromNib finds the buttons in place and adds none.
  if (primary_) return;
  primary_ = std::make_shared<Button>();
  secondary_ = std::make_shared<Button>();
  addSubview(primary_);
  addSubview(secondary_);
}

void HeaderView::setText(StyledString text) {
  text_ = std::move(text);
  markChanged();
}

void HeaderView::setSecondaryText(StyledString text) {
  secondaryText_ = std::move(text);
  markChanged();
}

void HeaderView::setTextFont(Font font) {
  textFont_ = font;
  markChanged();
}

void HeaderView::setTintAdjustmentMode(TintAdjustmentMode mode) {
  // Setting the same mode again neither marks the view changed nor calls tintColorDidChange.
  if (tintMode_ == mode) return;
  tintMode_ = mode;
  markChanged();
  tintColorDidChange();
}

}  // namespace platform::ui

/*
 * Sets the bold, scaled title-3 font in the constructor, before awakeFromNib runs. Subclasses
 * built through their own make therefore already have it.
 */
#include "kit/ui/HVCollectionProminentTitleReusableView.h"

#include <utility>

namespace hvkit {

HVCollectionProminentTitleReusableView::HVCollectionProminentTitleReusableView(
    std::string reuseIdentifier)
    : HVCollectionReusableView(std::move(reuseIdentifier)) {
  setTextFont(platform::ui::Font::boldFontScaled(platform::ui::TextStyle::Title3));
}

std::shared_ptr<HVCollectionProminentTitleReusableView>
HVCollectionProminentTitleReusableView::make(std::string reuseIdentifier) {
  // The same two steps as every header factory: construct with make_shared, then run awakeFromNib
  // on the shared object.
  auto view = std::make_shared<HVCollectionProminentTitleReusableView>(std::move(reuseIdentifier));
  view->awakeFromNib();
  return view;
}

}  // namespace hvkit

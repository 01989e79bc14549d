/*
 * Implements the base header's factory and its two reactions to its surroundings. It adopts the
 * owning screen's minimum layout margins, and it enables or disables both buttons with the tint
 * adjustment mode.
 */
#include "kit/ui/HVCollectionReusableView.h"

#include <utility>

namespace hvkit {

std::shared_ptr<HVCollectionReusableView> HVCollectionReusableView::make(
    std::string reuseIdentifier) {
  auto view = std::make_shared<HVCollectionReusableView>(std::move(reuseIdentifier));
  view->awakeFromNib();
  return view;
}

void HVCollectionReusableView::didMoveToViewController(
    const std::shared_ptr<platform::ui::ViewController>& owner) {
  if (!owner) return;
  // Applied on every call, so a later owner's margins replace earlier ones.
  setDirectionalLayoutMargins(owner->systemMinimumLayoutMargins());
}

void HVCollectionReusableView::tintColorDidChange() {
  const bool enabled = tintAdjustmentMode() != platform::ui::TintAdjustmentMode::Dimmed;
  // Either button may be absent, and a missing one is skipped.
  if (primaryButton()) primaryButton()->setEnabled(enabled);
  if (secondaryButton()) secondaryButton()->setEnabled(enabled);
}

}  // namespace hvkit

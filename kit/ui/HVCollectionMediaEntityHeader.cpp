/*
 * Builds the album or playlist header. make constructs it and runs awakeFromNib, which does the
 * base setup first and then attaches the artwork view.
 */
#include "kit/ui/HVCollectionMediaEntityHeader.h"

#include <utility>

namespace hvkit {

std::shared_ptr<HVCollectionMediaEntityHeader> HVCollectionMediaEntityHeader::make(
    std::string reuseIdentifier) {
  auto view = std::make_shared<HVCollectionMediaEntityHeader>(std::move(reuseIdentifier));
  view->awakeFromNib();
  return view;
}

void HVCollectionMediaEntityHeader::awakeFromNib() {
  HVCollectionProminentTitleReusableView::awakeFromNib();
  // The superview check keeps a repeated awakeFromNib from adding the artwork twice.
  if (!artwork_->superview()) addSubview(artwork_);
}

}  // namespace hvkit

#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

class CollectionView;
class ContextMenuConfiguration;

// What a collection view tells its owner about the user's gestures. Every method has a
// default that does nothing, so a screen overrides only what it handles.
class CollectionViewDelegate {
 public:
  virtual ~CollectionViewDelegate() = default;

  // The user tapped the item.
  virtual void collectionViewDidSelectItemAtIndexPath(CollectionView& /*view*/,
                                                      IndexPath /*indexPath*/) {}
  // The user long-pressed the items at `point` (collection view coordinates); the menu to
  // show, or null for none.
  virtual std::shared_ptr<ContextMenuConfiguration>
  collectionViewContextMenuConfigurationForItemsAtIndexPaths(
      CollectionView& /*view*/, const std::vector<IndexPath>& /*indexPaths*/,
      graphics::Point /*point*/) {
    return nullptr;
  }
};

}  // namespace platform::ui

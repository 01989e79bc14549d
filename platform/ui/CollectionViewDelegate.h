#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

class ContextMenuConfiguration;

// What a collection view tells its owner (usually its CollectionViewController) about the
// user's gestures. Every method has a default that does nothing, so a screen overrides only
// what it handles; a test taps the fifth row with collectionViewDidSelectItemAtIndexPath({0, 4}).
class CollectionViewDelegate {
 public:
  virtual ~CollectionViewDelegate() = default;

  // The user tapped the item.
  virtual void collectionViewDidSelectItemAtIndexPath(IndexPath /*indexPath*/) {}
  // The user long-pressed the items at `point` (collection view coordinates); the menu to
  // show, or null for none.
  virtual std::shared_ptr<ContextMenuConfiguration>
  collectionViewContextMenuConfigurationForItemsAtIndexPaths(
      const std::vector<IndexPath>& /*indexPaths*/, graphics::Point /*point*/) {
    return nullptr;
  }
};

}  // namespace platform::ui

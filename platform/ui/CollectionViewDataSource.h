#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

class CollectionView;
class CollectionViewCell;
class CollectionReusableView;

// What a collection view asks of its data: counts, the cell of an item, the supplementary
// views, and the side index. DiffableDataSource implements it from a snapshot.
class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;

  virtual std::size_t numberOfSections() const = 0;
  // 0 for a section that does not exist.
  virtual std::size_t numberOfItemsInSection(std::size_t section) const = 0;
  // Null for a position that does not exist.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                                     IndexPath indexPath) = 0;
  // Null when the element kind has no view there.
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView& /*view*/, const std::string& /*kind*/, IndexPath /*indexPath*/) {
    return nullptr;
  }

  // The titles of the side index; none hides it.
  virtual std::vector<std::string> indexTitlesForCollectionView(CollectionView& /*view*/) {
    return {};
  }
  // Where picking the index title `title` (at `index` among the titles) scrolls; none stays.
  virtual std::optional<IndexPath> indexPathForIndexTitle(CollectionView& /*view*/,
                                                          const std::string& /*title*/,
                                                          std::size_t /*index*/) {
    return std::nullopt;
  }
};

}  // namespace platform::ui

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui/CollectionDifference.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/DiffableDataSourceSnapshot.h"

namespace platform::ui {

// A collection view's data source driven by snapshots. `apply` compares the new snapshot
// with the shown one and hands the collection view the difference; the providers make the
// cell of an item and the supplementary views on request.
//
// Completions run right after the collection view has recorded the update (the model runs no
// animations). The collection view is held weakly: applying after it is gone only keeps the
// snapshot. Subclasses answer the side index by overriding indexTitlesForCollectionView and
// indexPathForIndexTitle. Main thread only.
template <class SectionID, class ItemID, class ItemHash = std::hash<ItemID>,
          class ItemEqual = std::equal_to<ItemID>>
class DiffableDataSource : public CollectionViewDataSource {
 public:
  using Snapshot = DiffableDataSourceSnapshot<SectionID, ItemID, ItemHash, ItemEqual>;
  using CellProvider =
      std::function<std::shared_ptr<CollectionViewCell>(CollectionView&, IndexPath, const ItemID&)>;
  using SupplementaryViewProvider = std::function<std::shared_ptr<CollectionReusableView>(
      CollectionView&, const std::string& kind, IndexPath)>;
  using Completion = std::function<void()>;

  DiffableDataSource(const std::shared_ptr<CollectionView>& collectionView,
                     CellProvider cellProvider)
      : collectionView_(collectionView), cellProvider_(std::move(cellProvider)) {}

  void setSupplementaryViewProvider(SupplementaryViewProvider provider) {
    supplementaryProvider_ = std::move(provider);
  }

  // A copy of the snapshot shown, without reload marks.
  Snapshot snapshot() const { return current_; }

  // Shows `snapshot`, handing the collection view what changed, to animate or not.
  void apply(Snapshot snapshot, bool animated = true, Completion completion = {}) {
    auto difference = CollectionDifference::between(current_, snapshot);
    show(std::move(snapshot),
         animated ? CollectionViewUpdate::Kind::Animated : CollectionViewUpdate::Kind::Immediate,
         std::move(difference), std::move(completion));
  }
  // Shows `snapshot` by reloading everything, without computing a difference.
  void applySnapshotUsingReloadData(Snapshot snapshot, Completion completion = {}) {
    show(std::move(snapshot), CollectionViewUpdate::Kind::ReloadData, {}, std::move(completion));
  }

  std::optional<ItemID> itemIdentifierForIndexPath(IndexPath indexPath) const {
    const ItemID* item = current_.itemIdentifierForIndexPath(indexPath);
    if (!item) return std::nullopt;
    return *item;
  }
  std::optional<IndexPath> indexPathForItemIdentifier(const ItemID& item) const {
    return current_.indexPathForItem(item);
  }
  std::optional<SectionID> sectionIdentifierForIndex(std::size_t index) const {
    if (index >= current_.numberOfSections()) return std::nullopt;
    return current_.sectionIdentifiers()[index];
  }
  std::optional<std::size_t> indexForSectionIdentifier(const SectionID& section) const {
    return current_.indexOfSection(section);
  }

  std::shared_ptr<CollectionView> collectionView() const noexcept { return collectionView_.lock(); }

  // --- CollectionViewDataSource

  std::size_t numberOfSections() const override { return current_.numberOfSections(); }
  std::size_t numberOfItemsInSection(std::size_t section) const override {
    const auto id = sectionIdentifierForIndex(section);
    return id ? current_.numberOfItemsInSection(*id) : 0;
  }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                             IndexPath indexPath) override {
    const ItemID* item = current_.itemIdentifierForIndexPath(indexPath);
    if (!item || !cellProvider_) return nullptr;
    return cellProvider_(view, indexPath, *item);
  }
  std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView& view, const std::string& kind, IndexPath indexPath) override {
    if (!supplementaryProvider_) return nullptr;
    return supplementaryProvider_(view, kind, indexPath);
  }

 private:
  void show(Snapshot snapshot, CollectionViewUpdate::Kind kind, CollectionDifference difference,
            Completion completion) {
    current_ = std::move(snapshot);
    current_.clearReloadMarks();
    if (const auto view = collectionView_.lock()) view->performUpdate(kind, std::move(difference));
    if (completion) completion();
  }

  std::weak_ptr<CollectionView> collectionView_;
  CellProvider cellProvider_;
  SupplementaryViewProvider supplementaryProvider_;
  Snapshot current_;
};

}  // namespace platform::ui

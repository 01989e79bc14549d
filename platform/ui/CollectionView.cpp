/*
 * Models a collection view that keeps no items of its own: counts, cells, supplementary views and
 * index titles come from a weakly held data source, and selection and context menus go to a weakly
 * held delegate. Frames come from handing the current per-section counts and environment to the
 * layout. Updates and scroll requests are kept as numbered records for the renderer, and every
 * change it must notice ends in `markChanged`. Queries check for a data source and a valid path
 * first, and return null, empty or zero when either is missing.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <utility>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

CollectionView::CollectionView(std::shared_ptr<CollectionLayout> layout)
    : layout_(std::move(layout)) {}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Setting a data source always forces a full reload, so the renderer reads everything again.
  reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  delegate_ = std::move(delegate);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionLayout> layout) {
  layout_ = std::move(layout);
  markChanged();
}

std::size_t CollectionView::numberOfSections() const {
  const auto source = dataSource();
  return source ? source->numberOfSections() : 0;
}

std::size_t CollectionView::numberOfItemsInSection(std::size_t section) const {
  const auto source = dataSource();
  return source ? source->numberOfItemsInSection(section) : 0;
}

bool CollectionView::exists(IndexPath indexPath) const {
  // The section is checked first, so the source is never asked for the item count of a section it
  // lacks.
  return indexPath.section < numberOfSections() &&
         indexPath.item < numberOfItemsInSection(indexPath.section);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath indexPath) {
  const auto source = dataSource();
  if (!source || !exists(indexPath)) return nullptr;
  return source->cellForItemAtIndexPath(*this, indexPath);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, IndexPath indexPath) {
  const auto source = dataSource();
  // Only the section is checked: supplementary elements are not tied to an existing item.
  if (!source || indexPath.section >= source->numberOfSections()) return nullptr;
  return source->viewForSupplementaryElementOfKind(*this, kind, indexPath);
}

std::vector<std::string> CollectionView::indexTitles() {
  const auto source = dataSource();
  return source ? source->indexTitlesForCollectionView(*this) : std::vector<std::string>{};
}

std::optional<IndexPath> CollectionView::indexPathForIndexTitle(const std::string& title,
                                                                std::size_t index) {
  const auto source = dataSource();
  if (!source) return std::nullopt;
  return source->indexPathForIndexTitle(*this, title, index);
}

CollectionLayout::Geometry CollectionView::layoutGeometry() const {
  if (!layout_) return {};
  // Counts are read fresh on each call, so the geometry always follows the data source's current
  // state.
  std::vector<std::size_t> counts(numberOfSections());
  for (std::size_t s = 0; s < counts.size(); ++s)
    counts[s] = numberOfItemsInSection(s);
  return layout_->layout(counts, layoutEnvironment());
}

std::optional<ListConfiguration> CollectionView::listConfigurationOfSection(
    std::size_t section) const {
  // Sections whose layout is not a list return no list configuration.
  if (!layout_ || section >= numberOfSections()) return std::nullopt;
  return layout_->sectionAtIndex(section, layoutEnvironment()).listConfiguration;
}

ListConfiguration::Separators CollectionView::separatorsForItemAtIndexPath(
    IndexPath indexPath) const {
  const auto list = listConfigurationOfSection(indexPath.section);
  // Default separators are used for non-list sections and for paths that do not exist.
  if (!list || !exists(indexPath)) return {};
  return list->separatorsForItem(indexPath, numberOfItemsInSection(indexPath.section));
}

std::shared_ptr<SwipeActionsConfiguration>
CollectionView::leadingSwipeActionsConfigurationForItemAtIndexPath(IndexPath indexPath) {
  const auto list = listConfigurationOfSection(indexPath.section);
  // Swipe providers are optional; a missing provider means no swipe actions.
  if (!list || !exists(indexPath) || !list->leadingSwipeActionsConfigurationProvider) {
    return nullptr;
  }
  return list->leadingSwipeActionsConfigurationProvider(indexPath);
}

std::shared_ptr<SwipeActionsConfiguration>
CollectionView::trailingSwipeActionsConfigurationForItemAtIndexPath(IndexPath indexPath) {
  const auto list = listConfigurationOfSection(indexPath.section);
  if (!list || !exists(indexPath) || !list->trailingSwipeActionsConfigurationProvider) {
    return nullptr;
  }
  return list->trailingSwipeActionsConfigurationProvider(indexPath);
}

void CollectionView::performUpdate(CollectionViewUpdate::Kind kind,
                                   CollectionDifference difference) {
  // Each update gets a higher number than the last, so the renderer can tell a new update from one
  // it has already applied; only the latest update is kept.
  lastUpdate_ = CollectionViewUpdate{++updates_, kind, std::move(difference)};
  markChanged();
}

void CollectionView::reloadData() {
  // A reload carries an empty difference, since everything is read again.
  performUpdate(CollectionViewUpdate::Kind::ReloadData, {});
}

void CollectionView::scrollToTop(bool animated) {
  // No index path means scrolling to the top; requests are numbered like updates.
  scroll_ = ScrollRequest{++scrolls_, std::nullopt, animated};
  markChanged();
}

void CollectionView::scrollToItemAtIndexPath(IndexPath indexPath, bool animated) {
  scroll_ = ScrollRequest{++scrolls_, indexPath, animated};
  markChanged();
}

void CollectionView::setIndexPathsForVisibleItems(std::vector<IndexPath> indexPaths) {
  // Stored ascending with duplicates removed.
  std::sort(indexPaths.begin(), indexPaths.end());
  indexPaths.erase(std::unique(indexPaths.begin(), indexPaths.end()), indexPaths.end());
  visible_ = std::move(indexPaths);
}

void CollectionView::setTraitCollection(const TraitCollection& traits) {
  // Equal traits cause no change notice, which avoids redrawing for nothing.
  if (traits_ == traits) return;
  traits_ = traits;
  markChanged();
}

void CollectionView::setSystemMinimumLayoutMargins(DirectionalEdgeInsets margins) {
  if (minimumMargins_ == margins) return;
  minimumMargins_ = margins;
  markChanged();
}

void CollectionView::setOwningViewController(std::weak_ptr<ViewController> owner) {
  owner_ = std::move(owner);
  markChanged();
}

LayoutEnvironment CollectionView::layoutEnvironment() const noexcept {
  // The owning controller's minimum margins and traits win; the view's own values are used only
  // when there is no owner or it has been destroyed.
  if (const auto owner = owner_.lock()) {
    return LayoutEnvironment{bounds().size, safeAreaInsets(), directionalLayoutMargins(),
                             owner->systemMinimumLayoutMargins(), owner->traitCollection()};
  }
  return LayoutEnvironment{bounds().size, safeAreaInsets(), directionalLayoutMargins(),
                           minimumMargins_, traits_};
}

void CollectionView::selectItemAtIndexPath(IndexPath indexPath) {
  // Selecting a missing path is ignored, as is a selection made with no delegate.
  if (!exists(indexPath)) return;
  if (const auto target = delegate()) {
    target->collectionViewDidSelectItemAtIndexPath(indexPath);
  }
}

std::shared_ptr<ContextMenuConfiguration>
CollectionView::contextMenuConfigurationForItemsAtIndexPaths(
    const std::vector<IndexPath>& indexPaths, graphics::Point point) {
  const auto target = delegate();
  if (!target || indexPaths.empty()) return nullptr;
  // A single missing path cancels the whole menu.
  for (const auto& path : indexPaths) {
    if (!exists(path)) return nullptr;
  }
  return target->collectionViewContextMenuConfigurationForItemsAtIndexPaths(indexPaths, point);
}

void CollectionView::selectIndexTitle(const std::string& title, std::size_t index) {
  // Jumps without animation, and does nothing when the source maps the title to no path.
  if (const auto path = indexPathForIndexTitle(title, index)) scrollToItemAtIndexPath(*path, false);
}

}  // namespace platform::ui

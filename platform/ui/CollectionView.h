#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionLayout.h"
#include "platform/ui/CollectionViewUpdate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/LayoutEnvironment.h"
#include "platform/ui/View.h"

namespace platform::ui {

struct SwipeActionsConfiguration;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class CollectionReusableView;
class ContextMenuConfiguration;
class ViewController;

// A scrolling list or grid of items in sections, laid out by a CollectionLayout and filled
// by a data source (usually a DiffableDataSource).
//
// For the renderer: `revision()` grows on every change it must show (content updates,
// layout, scroll requests, environment, index titles). Content changes are numbered
// CollectionViewUpdates: `lastUpdate()` holds the newest; when its number is more than one
// past the one the renderer last showed, the renderer reloads everything. Scrolling is
// recorded as a request the renderer carries out. The renderer reports the visible items
// and the environment, and calls the gesture methods below. Main thread only.
//
// The data source and the delegate are held weakly; their owner (the screen) keeps them.
class CollectionView : public View {
 public:
  // Where a scroll request goes: the top, or an item.
  struct ScrollRequest {
    std::uint64_t number = 0;  // counts requests from 1
    std::optional<IndexPath> target;
    bool animated = false;
  };

  explicit CollectionView(std::shared_ptr<CollectionLayout> layout = nullptr);

  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const noexcept {
    return dataSource_.lock();
  }
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  std::shared_ptr<CollectionViewDelegate> delegate() const noexcept { return delegate_.lock(); }

  const std::shared_ptr<CollectionLayout>& collectionViewLayout() const noexcept { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionLayout> layout);

  // --- Content, as the data source answers it (0 and null without one)

  std::size_t numberOfSections() const;
  std::size_t numberOfItemsInSection(std::size_t section) const;
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath);
  std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                          IndexPath indexPath);
  std::vector<std::string> indexTitles();
  std::optional<IndexPath> indexPathForIndexTitle(const std::string& title, std::size_t index);

  // --- Layout, computed from the layout description, the counts and the environment

  CollectionLayout::Geometry layoutGeometry() const;
  // The lines around a row of a list section (none outside list sections).
  ListConfiguration::Separators separatorsForItemAtIndexPath(IndexPath indexPath) const;

  // --- Updates, from data sources

  // Records the update (numbering it) and marks the view changed.
  void performUpdate(CollectionViewUpdate::Kind kind, CollectionDifference difference);
  // Everything is to be asked again.
  void reloadData();
  const std::optional<CollectionViewUpdate>& lastUpdate() const noexcept { return lastUpdate_; }

  // --- Scrolling, recorded

  void scrollToTop(bool animated);
  void scrollToItemAtIndexPath(IndexPath indexPath, bool animated);
  const std::optional<ScrollRequest>& lastScrollRequest() const noexcept { return scroll_; }

  // --- Reported by the renderer

  // The items on screen, in any order; kept sorted.
  void setIndexPathsForVisibleItems(std::vector<IndexPath> indexPaths);
  const std::vector<IndexPath>& indexPathsForVisibleItems() const noexcept { return visible_; }
  // The controller whose traits and system minimum margins the layout uses, held weakly.
  // Without one, those set below are used.
  void setOwningViewController(std::weak_ptr<ViewController> owner);
  void setTraitCollection(const TraitCollection& traits);
  const TraitCollection& traitCollection() const noexcept { return traits_; }
  void setSystemMinimumLayoutMargins(DirectionalEdgeInsets margins);
  // Size, safe area and margins of this view with the controller's traits and margins.
  LayoutEnvironment layoutEnvironment() const noexcept;

  // --- Gestures

  // A tap on an item: tells the delegate. Ignored for a position that does not exist.
  void selectItemAtIndexPath(IndexPath indexPath);
  // A long press: the delegate's menu, or null (also for positions that do not exist).
  std::shared_ptr<ContextMenuConfiguration> contextMenuConfigurationForItemsAtIndexPaths(
      const std::vector<IndexPath>& indexPaths, graphics::Point point);
  // A swipe began on a row: the actions of its list section's provider, or null.
  std::shared_ptr<SwipeActionsConfiguration> leadingSwipeActionsConfigurationForItemAtIndexPath(
      IndexPath indexPath);
  std::shared_ptr<SwipeActionsConfiguration> trailingSwipeActionsConfigurationForItemAtIndexPath(
      IndexPath indexPath);
  // A pick in the side index: scrolls (without animation) where the data source answers.
  void selectIndexTitle(const std::string& title, std::size_t index);

 private:
  bool exists(IndexPath indexPath) const;
  std::optional<ListConfiguration> listConfigurationOfSection(std::size_t section) const;

  std::shared_ptr<CollectionLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  std::weak_ptr<ViewController> owner_;
  std::optional<CollectionViewUpdate> lastUpdate_;
  std::uint64_t updates_ = 0;
  std::optional<ScrollRequest> scroll_;
  std::uint64_t scrolls_ = 0;
  std::vector<IndexPath> visible_;
  TraitCollection traits_;
  DirectionalEdgeInsets minimumMargins_{0.0, 16.0, 0.0, 16.0};
};

}  // namespace platform::ui

/*
 * Shows the library's music songs as one sortable list and plays the list from a tapped row. Each
 * rebuild runs on the controller's serial data queue: it queries configuredMediaQuery, sorts with
 * HVMediaSortingManager and builds a one-section snapshot, then hands the snapshot to the main
 * queue, where shownItems_ and the diffable data source are updated together. shownItems_ is an
 * immutable shared list, so the data queue can read it to find kept songs whose row text changed
 * and mark them for refilling. Cells are filled through the cell registration from
 * HVMetadataManager text, a deferred cover and a duration accessory. The controller must be owned
 * by a shared_ptr, because it hands weak pointers of itself to its closures.
 */
#include "app/browse/HVSongsCollectionViewController.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/model/ConfiguredMediaQuery.h"
#include "app/model/HVMediaSortingManager.h"
#include "app/model/HVMetadataManager.h"
#include "app/playback/HVPlaybackManager.h"
#include "kit/library/DisplayFormatting.h"
#include "kit/resources/HVKitResources.h"
#include "kit/ui/HVListContentConfiguration.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/media/Collection.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/PlayerModes.h"

namespace orvane {

namespace ui = platform::ui;
namespace media = platform::media;
using platform::foundation::MainQueue;
using platform::foundation::NotificationCenter;
using platform::foundation::SerialQueue;

namespace {

using ItemList = std::vector<media::ItemPtr>;

// Whether a song kept across a rescan now reads differently in its row.
bool rowTextDiffers(const media::Item& before, const media::Item& after) {
  // Items that share one data block cannot differ, so the field comparison is skipped.
  if (before.sharedData() == after.sharedData()) return false;
  const auto& a = before.data().tags;
  const auto& b = after.data().tags;
  return a.title != b.title || a.artist != b.artist || a.duration != b.duration ||
         a.explicitContent != b.explicitContent ||
         (before.artwork() == nullptr) != (after.artwork() == nullptr);
}

// The songs of `now` that were in `before` and whose rows must be filled again.
ItemList changedRows(const ItemList& before, const ItemList& now) {
  // Keys are matched by EntityHash and EntityEqual, so a song counts as kept when the library
  // hands back a new object for the same entity.
  std::unordered_map<media::ItemPtr, const media::Item*, media::EntityHash, media::EntityEqual>
      previous;
  previous.reserve(before.size());
  for (const auto& item : before)
    previous.emplace(item, item.get());
  ItemList changed;
  for (const auto& item : now) {
    const auto found = previous.find(item);
    // Only songs present in both lists are checked; added and removed songs are left to the
    // snapshot's own diff.
    if (found != previous.end() && rowTextDiffers(*found->second, *item)) changed.push_back(item);
  }
  return changed;
}

// Names the song's cover for the renderer's cache; a song outside the library has no
// persistent ID, so its location names it.
std::string artworkKey(const media::Item& item) {
  // For example, persistent ID 42 gives the key "item/42".
  if (item.persistentID() != 0) return "item/" + std::to_string(item.persistentID());
  return "item/" + item.data().playbackStoreID;
}

}  // namespace

// shownItems_ starts as an empty list, so the first rebuild finds no kept songs and reconfigures
// nothing.
HVSongsCollectionViewController::HVSongsCollectionViewController(SerialQueue::Mode dataQueueMode)
    : HVCollectionViewController(compositionalLayout()),
      dataQueue_(std::make_shared<SerialQueue>("DataSourceQueue", dataQueueMode)),
      shownItems_(std::make_shared<const ItemList>()) {}

std::shared_ptr<ui::CollectionLayout> HVSongsCollectionViewController::compositionalLayout() {
  return std::make_shared<ui::CollectionLayout>(
      [](std::size_t, const ui::LayoutEnvironment& environment) {
        // The section index is ignored, so every section gets the same list layout.
        auto section = ui::LayoutSection::list(
            hvkit::HVListContentConfiguration::layoutListConfiguration(), environment);
        // One untitled section: no room for a section title.
        section.boundarySupplementaryItems.clear();
        return section;
      });
}

void HVSongsCollectionViewController::viewDidLoad() {
  HVCollectionViewController::viewDidLoad();
  navigationItem().setTitle(hvkit::HVKitResources::localizedString("Songs"));

  // The closures below are stored in the controller's own members, so a strong pointer would keep
  // the controller alive through itself; each one locks the weak pointer instead.
  const std::weak_ptr<HVSongsCollectionViewController> weak =
      std::static_pointer_cast<HVSongsCollectionViewController>(shared_from_this());
  cellRegistration_ = {kCellReuseIdentifier, [weak](ui::CollectionViewCell& cell, ui::IndexPath,
                                                    const media::ItemPtr& item) {
                         const auto self = weak.lock();
                         // Once the controller is gone, rows fall back to sort type 0 for their
                         // subtitle.
                         const std::uint64_t sortType = self ? self->sortType() : 0;
                         cell.setContentConfiguration(contentConfigurationForItem(item, sortType));
                         cell.setAccessories(accessoriesForItem(*item));
                       }};
  dataSource_ = std::make_shared<DataSource>(
      collectionView(),
      [weak](ui::CollectionView& view, ui::IndexPath indexPath,
             const media::ItemPtr& item) -> std::shared_ptr<ui::CollectionViewCell> {
        const auto self = weak.lock();
        // Returning null once the controller is gone means no cell is produced.
        if (!self) return nullptr;
        return self->cellRegistration_.dequeueConfiguredReusableCell(view, indexPath, item);
      });
  collectionView()->setDataSource(dataSource_);

  // The data source must exist before this call, because the main-queue step drops the snapshot
  // while dataSource_ is null.
  updateDataSource(false);

  libraryObserver_ = NotificationCenter::defaultCenter().observe(
      media::MediaLibrary::kDidChangeNotification, [weak](const auto&) {
        // Library changes rebuild with animation; only the first build at load is unanimated.
        if (const auto self = weak.lock()) self->updateDataSource(true);
      });
}

void HVSongsCollectionViewController::updateDataSource(bool animated) {
  const std::weak_ptr<HVSongsCollectionViewController> weak =
      std::static_pointer_cast<HVSongsCollectionViewController>(shared_from_this());
  // Sort settings are read here on the main thread so the queued work never reads the controller's
  // state.
  const std::uint64_t sortType = this->sortType();
  const bool reverse = this->reverse();
  // Copies the pointer to the list now shown; since that list is never changed, the queue can read
  // it without a lock.
  auto shown = shownItems_;
  // The process's random source belongs to the main thread; the queue gets a seed from it.
  const std::uint64_t seed = platform::foundation::RandomSource::system().uniformBelow(UINT64_MAX);
  dataQueue_->async([weak, sortType, reverse, animated, seed, shown = std::move(shown)] {
    // A per-rebuild source seeded on the main thread keeps random sorts off the system source
    // while the work runs on the queue.
    platform::foundation::SeededRandomSource random(seed);
    auto songs = std::make_shared<const ItemList>(HVMediaSortingManager::sortedItemsForOv(
        configuredMediaQuery().items(), sortType, reverse, random));
    Snapshot snapshot;
    snapshot.appendSections({kSectionIdentifier});
    snapshot.appendItems(*songs, kSectionIdentifier);
    // Kept songs whose title, artist, duration, explicit flag or cover presence changed are
    // refilled, not only moved.
    snapshot.reconfigureItems(changedRows(*shown, *songs));

    MainQueue::async(
        [weak, animated, snapshot = std::move(snapshot), songs = std::move(songs)]() mutable {
          const auto self = weak.lock();
          if (!self || !self->dataSource_) return;
          // shownItems_ is replaced before the snapshot is applied, so taps read the same order
          // the list now shows.
          self->shownItems_ = std::move(songs);
          self->dataSource_->apply(std::move(snapshot), animated);
        });
  });
}

void HVSongsCollectionViewController::collectionViewDidSelectItemAtIndexPath(
    ui::IndexPath indexPath) {
  // A tap on a path with no item does nothing.
  if (!dataSource_ || !dataSource_->itemIdentifierForIndexPath(indexPath)) return;
  // Counts the rows of all earlier sections before the tapped one; with the single section,
  // section 0 and item 4 give index 4.
  std::int64_t flatIndex = static_cast<std::int64_t>(indexPath.item);
  for (std::size_t section = 0; section < indexPath.section; ++section)
    flatIndex += static_cast<std::int64_t>(dataSource_->numberOfItemsInSection(section));
  // The playing collection is built from shownItems_, the list last applied, so its order matches
  // the rows.
  const auto songs = std::make_shared<media::Collection>(media::Grouping::Title, 0, *shownItems_);
  HVPlaybackManager::playCollection(songs, flatIndex, media::ShuffleMode::defaultMode);
}

ui::ListContentConfiguration HVSongsCollectionViewController::contentConfigurationForItem(
    const media::ItemPtr& item, std::uint64_t sortType) {
  auto configuration = hvkit::HVListContentConfiguration::listContentConfiguration();
  configuration.text = HVMetadataManager::titleForMediaItem(*item);
  configuration.secondaryText = HVMetadataManager::subtitleForMediaItem(*item, sortType);
  // The deferred image is keyed by artworkKey so the renderer can cache covers per song.
  configuration.image = ui::DeferredImage{
      .key = artworkKey(*item),
      // Holds the song, so the cover can be drawn after the list has moved on.
      .render = [item](platform::graphics::Size points,
                       double scale) -> std::optional<platform::graphics::Image> {
        auto artwork = HVMetadataManager::artworkForObject(item, points, scale);
        // An empty cover yields nothing, so the placeholder symbol stays in place.
        if (artwork.isEmpty()) return std::nullopt;
        return artwork;
      },
      .placeholderSymbol = kPlaceholderSymbol,
  };
  return configuration;
}

std::vector<ui::CellAccessory> HVSongsCollectionViewController::accessoriesForItem(
    const media::Item& item) {
  // A missing duration reads as 0 and gets no accessory.
  const double seconds = item.valueForKey("playbackDuration").doubleOr(0.0);
  // NaN, infinite, zero and negative lengths are all treated as unknown.
  if (!std::isfinite(seconds) || seconds <= 0.0) return {};
  return {ui::CellAccessory::label(ui::StyledString(hvkit::formattedPlaybackDuration(seconds)))};
}

}  // namespace orvane

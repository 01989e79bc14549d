#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/HVCollectionViewController.h"
#include "platform/foundation/ScopedObserver.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/Entity.h"
#include "platform/media/Item.h"
#include "platform/ui/CellRegistration.h"
#include "platform/ui/DiffableDataSource.h"
#include "platform/ui/ListContentConfiguration.h"

namespace orvane {

// The Songs tab's screen: every music song of the library in one list, in the order of the
// screen's sort (title order by default). A tap plays the whole list from the tapped song.
//
// The list is built on the screen's "DataSourceQueue" and applied on the main queue, at load
// and after every library change. Rows are filled only when the renderer asks for them, and
// their covers are decoded only when drawn. Main thread only, except where noted.
class HVSongsCollectionViewController : public hvkit::HVCollectionViewController {
 public:
  using Snapshot = platform::ui::DiffableDataSourceSnapshot<std::string, platform::media::ItemPtr,
                                                            platform::media::EntityHash,
                                                            platform::media::EntityEqual>;
  using DataSource =
      platform::ui::DiffableDataSource<std::string, platform::media::ItemPtr,
                                       platform::media::EntityHash, platform::media::EntityEqual>;

  // The one section's identifier: the list has no section titles.
  static constexpr const char* kSectionIdentifier = "";
  static constexpr const char* kCellReuseIdentifier = "ListCell";
  static constexpr const char* kPlaceholderSymbol = "music.note";

  // `dataQueueMode` Inline builds the list on the calling thread (for tests).
  explicit HVSongsCollectionViewController(platform::foundation::SerialQueue::Mode dataQueueMode =
                                               platform::foundation::SerialQueue::Mode::Threaded);

  // Sets the title and the data source, builds the list and starts following library changes.
  void viewDidLoad() override;

  // Queues a rebuild of the list from the library; the new list is applied, animated or not,
  // in a later main-queue turn (not before the view has loaded). Songs that stay but whose
  // row text changed are refilled.
  void updateDataSource(bool animated);

  // Null until the view has loaded.
  const std::shared_ptr<DataSource>& dataSource() const noexcept { return dataSource_; }
  // Where the list is built; callers that must see a rebuild wait on it, then on the main
  // queue.
  const std::shared_ptr<platform::foundation::SerialQueue>& dataSourceQueue() const noexcept {
    return dataQueue_;
  }

  // Plays every listed song, in list order, from the tapped one; the shuffle mode is left
  // as the player has it.
  void collectionViewDidSelectItemAtIndexPath(platform::ui::IndexPath indexPath) override;

  // What the row of `item` shows, with the second subtitle line of `sortType`: title, artist
  // and a cover drawn on demand. Any thread.
  static platform::ui::ListContentConfiguration contentConfigurationForItem(
      const platform::media::ItemPtr& item, std::uint64_t sortType);
  // The row's trailing duration ("3:07"); none for a song without a known length.
  static std::vector<platform::ui::CellAccessory> accessoriesForItem(
      const platform::media::Item& item);

 private:
  static std::shared_ptr<platform::ui::CollectionLayout> compositionalLayout();

  std::shared_ptr<platform::foundation::SerialQueue> dataQueue_;
  std::shared_ptr<DataSource> dataSource_;
  platform::ui::CellRegistration<platform::ui::CollectionViewCell, platform::media::ItemPtr>
      cellRegistration_;
  // The songs applied last, in list order; shared with the data queue, never changed.
  std::shared_ptr<const std::vector<platform::media::ItemPtr>> shownItems_;
  platform::foundation::ScopedObserver libraryObserver_;
};

}  // namespace orvane

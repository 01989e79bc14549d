/*
 * Drives the Songs screen against a library of real tagged files. SetUp writes those files from a
 * JSON description with the make-library tool, starts AppServices on a temporary home with a
 * virtual audio output, and scans. Only then does it build and load the screen in inline mode,
 * running the virtual main loop after each step so every change is delivered. The rows helper
 * reads each cell back as title, subtitle and trailing label, and the tests compare these with Row
 * values. The tests cover order and labels, cover images drawn on demand, tapping to play,
 * rebuilding after a rescan, and building on the screen's own queue.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/browse/HVSongsCollectionViewController.h"
#include "app/shell/AppServices.h"
#include "app/store/HVCoreDataManager.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/SystemPlayer.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace orvane {
namespace {

namespace media = platform::media;
namespace ui = platform::ui;
using platform::foundation::SerialQueue;
using platform::foundation::StandardDirectories;

// Titles out of order across folders and formats, one song without a title, one with a cover
// and one long enough to show minutes.
constexpr std::string_view kDescription = R"({
  "songs": [
    {"path": "Ann/Doors/01 Cellar Door.mp3", "title": "Cellar Door", "artist": "Ann",
     "album": "Doors", "trackNumber": 1, "cover": "#c04020"},
    {"path": "Bo/Fields/01 Dusk.m4a", "title": "Dusk", "artist": "Bo", "album": "Fields"},
    {"path": "Bo/Fields/02 Apple Tree.flac", "title": "Apple Tree", "artist": "Bo",
     "album": "Fields"},
    {"path": "Ann/Lanes/Bright Lane.wav", "title": "Bright Lane", "artist": "Ann",
     "duration": 65},
    {"path": "Misc/untitled.mp3", "artist": "Cy"}
  ]
})";

// One cell as the tests read it. operator== and PrintTo let gtest compare Row values and print
// them when an expectation fails.
struct Row {
  std::string title;
  std::string subtitle;
  std::string duration;  // the trailing label, "" for none
};

bool operator==(const Row& a, const Row& b) {
  return a.title == b.title && a.subtitle == b.subtitle && a.duration == b.duration;
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.title << " | " << row.subtitle << " | " << row.duration << "}";
}

// The Songs screen on a library of real tagged files, with the program's services and a player
// on the virtual output; its list is built on the calling thread.
class HVSongsCollectionViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp stops the test before any services start if the files cannot be written.
    ASSERT_TRUE(writeLibrary(kDescription, false));
    services_ =
        AppServices::start({.musicFolder = music(),
                            .directories = StandardDirectories::resolve(folder_.path() / "home"),
                            .output = std::make_shared<platform::audio::VirtualAudioOutput>()});
    // The scan finishes before the screen exists, so its first build already sees all five songs.
    services_->library()->scanAndWait();
    loop_->runUntilIdle();
    // Inline mode builds the list on the calling thread. The runUntilIdle call that follows
    // applies it.
    screen_ = std::make_shared<HVSongsCollectionViewController>(SerialQueue::Mode::Inline);
    screen_->loadViewIfNeeded();
    loop_->runUntilIdle();
  }

  void TearDown() override {
    // The screen is released before the services, and then the shared store is reset for the next
    // test.
    screen_.reset();
    services_.reset();
    HVCoreDataManager::resetSharedData();
  }

  std::filesystem::path music() const { return folder_.path() / "Music"; }

  // Writes the songs of `description` into the music folder, replacing files of the same
  // paths when `force` is set.
  bool writeLibrary(std::string_view description, bool force) {
    // The ofstream is a temporary, so it closes at the end of this statement and the description
    // is on disk before the tool reads it. trunc replaces any earlier description.
    const auto file = folder_.path() / "library.json";
    std::ofstream(file, std::ios::trunc) << description;
    // These strings must outlive the call, because arguments only holds views into them.
    const std::string describe = file.string();
    const std::string out = music().string();
    std::vector<std::string_view> arguments = {"--describe", describe, "--out", out};
    if (force) arguments.push_back("--force");
    // The tool reports success with an exit code of 0.
    return tools::runMakeLibrary(arguments) == 0;
  }

  void rescan() {
    // The main loop runs after the scan so the library change reaches the screen.
    services_->library()->beginScan();
    services_->library()->waitForScans();
    loop_->runUntilIdle();
  }

  std::shared_ptr<ui::CollectionViewCell> cell(std::size_t row) {
    return screen_->collectionView()->cellForItemAtIndexPath({0, row});
  }

  // Expects exactly one section. A row without a cell or content is recorded as a failure and left
  // out. The duration is the text of the last Label accessory, or empty when there is none.
  std::vector<Row> rows() {
    std::vector<Row> result;
    const auto view = screen_->collectionView();
    EXPECT_EQ(view->numberOfSections(), 1u);
    for (std::size_t i = 0; i < view->numberOfItemsInSection(0); ++i) {
      const auto shown = cell(i);
      if (!shown || !shown->contentConfiguration()) {
        ADD_FAILURE() << "no content in row " << i;
        continue;
      }
      Row row{shown->contentConfiguration()->text.plainText(),
              shown->contentConfiguration()->secondaryText.plainText(),
              {}};
      for (const auto& accessory : shown->accessories()) {
        if (accessory.kind == ui::CellAccessory::Kind::Label)
          row.duration = accessory.text.plainText();
      }
      result.push_back(row);
    }
    return result;
  }

  std::vector<std::string> titles() {
    std::vector<std::string> result;
    for (const auto& row : rows())
      result.push_back(row.title);
    return result;
  }

  testsupport::TemporaryFolder folder_;
  platform::foundation::VirtualMainLoop loop_;
  std::unique_ptr<AppServices> services_;
  std::shared_ptr<HVSongsCollectionViewController> screen_;
};

TEST_F(HVSongsCollectionViewControllerTest, ListsEverySongInTitleOrderWithArtistAndDuration) {
  EXPECT_EQ(screen_->navigationItem().title(), "Songs");
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 5u);

  // The song without a title reads "Unknown"; wherever the library files it, the titled songs
  // keep their alphabetical order around it.
  std::vector<Row> titled;
  for (const auto& row : shown) {
    if (row.title == "Unknown") {
      EXPECT_EQ(row.subtitle, "Cy");
    } else {
      titled.push_back(row);
    }
  }
  ASSERT_EQ(titled.size(), 4u);
  // Songs written without a duration show 0:01. Bright Lane's 65 seconds show as 1:05.
  EXPECT_EQ(titled[0], (Row{"Apple Tree", "Bo", "0:01"}));
  EXPECT_EQ(titled[1], (Row{"Bright Lane", "Ann", "1:05"}));
  EXPECT_EQ(titled[2], (Row{"Cellar Door", "Ann", "0:01"}));
  EXPECT_EQ(titled[3], (Row{"Dusk", "Bo", "0:01"}));
}

TEST_F(HVSongsCollectionViewControllerTest, RowsDrawTheirCoverOnDemandOffTheMainThread) {
  const auto list = titles();
  std::optional<ui::DeferredImage> withCover;
  std::optional<ui::DeferredImage> withoutCover;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto shown = cell(i);
    const auto& image = shown->contentConfiguration()->image;
    // Every row must carry a deferred image with the music.note placeholder.
    ASSERT_TRUE(std::holds_alternative<ui::DeferredImage>(image)) << list[i];
    const auto& deferred = std::get<ui::DeferredImage>(image);
    EXPECT_EQ(deferred.placeholderSymbol, "music.note");
    if (list[i] == "Cellar Door") withCover = deferred;
    if (list[i] == "Dusk") withoutCover = deferred;
  }
  ASSERT_TRUE(withCover && withoutCover);
  // Each song gets its own key. The key of the song with a cover is item/ followed by its
  // persistent ID.
  EXPECT_NE(withCover->key, withoutCover->key);
  const auto row = std::find(list.begin(), list.end(), "Cellar Door") - list.begin();
  const auto song =
      screen_->dataSource()->itemIdentifierForIndexPath({0, static_cast<std::size_t>(row)});
  ASSERT_TRUE(song);
  EXPECT_EQ(withCover->key, "item/" + std::to_string((*song)->persistentID()));

  // The renderer draws on a thread of its own, possibly after the list has been rebuilt.
  screen_.reset();
  // The render function is copied into the lambda, so drawing still works after the screen is
  // gone.
  auto drawn = std::async(std::launch::async, [render = withCover->render] {
                 return render({48, 48}, 2.0);
               }).get();
  ASSERT_TRUE(drawn);
  // Trace: 48 by 48 points at scale 2 gives 96 pixels across. Pixel (2,2) must match the cover
  // colour to within 8 on each channel.
  EXPECT_EQ(drawn->pixelWidth(), 96);
  const auto corner = drawn->pixelAt(2, 2);
  EXPECT_NEAR(corner.red, 0xc0, 8);
  EXPECT_NEAR(corner.green, 0x40, 8);
  EXPECT_NEAR(corner.blue, 0x20, 8);
}

TEST_F(HVSongsCollectionViewControllerTest, TappingTheThirdRowPlaysTheWholeListFromThatSong) {
  const auto player = services_->player();
  // Selecting a row past the end starts nothing.
  screen_->collectionViewDidSelectItemAtIndexPath({0, 9});  // no such row
  loop_->runUntilIdle();
  EXPECT_EQ(player->nowPlayingItem(), nullptr);

  const auto list = titles();
  screen_->collectionViewDidSelectItemAtIndexPath({0, 2});
  loop_->runUntilIdle();
  ASSERT_NE(player->nowPlayingItem(), nullptr);
  EXPECT_EQ(player->nowPlayingItem()->data().tags.title, list[2]);
  // Row 2 plays the whole list from that song, with the queue in row order.
  EXPECT_EQ(player->indexOfNowPlayingItem(), 2u);
  EXPECT_EQ(player->playbackState(), media::PlaybackState::playing);
  ASSERT_EQ(player->numberOfItems(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto queued = player->nowPlayingItemAtIndex(i);
    ASSERT_NE(queued, nullptr);
    // A blank title is compared as Unknown, because that is how its row shows it.
    EXPECT_EQ(queued->data().tags.title.empty() ? "Unknown" : queued->data().tags.title, list[i]);
  }
}

TEST_F(HVSongsCollectionViewControllerTest, ALibraryChangeRebuildsTheListAndRefillsRetaggedRows) {
  // A new song, a song retagged in place and a song whose file is gone, found by one rescan.
  ASSERT_TRUE(writeLibrary(R"({"songs": [
    {"path": "Cy/Aaron's Song.mp3", "title": "Aaron's Song", "artist": "Cy"},
    {"path": "Bo/Fields/01 Dusk.m4a", "title": "Dusk Till Dawn Again", "artist": "Dee",
     "album": "Fields"}
  ]})",
                           true));
  std::filesystem::remove(music() / "Bo/Fields/02 Apple Tree.flac");
  // A single rescan picks up the new file, the retagged file and the missing file together.
  rescan();

  const auto list = titles();
  std::vector<std::string> titled;
  for (const auto& title : list) {
    if (title != "Unknown") titled.push_back(title);
  }
  EXPECT_EQ(titled, (std::vector<std::string>{"Aaron's Song", "Bright Lane", "Cellar Door",
                                              "Dusk Till Dawn Again"}));
  const auto dusk = static_cast<std::size_t>(
      std::find(list.begin(), list.end(), "Dusk Till Dawn Again") - list.begin());
  ASSERT_LT(dusk, list.size());
  // The retagged file's row shows the new title and the new artist, Dee.
  EXPECT_EQ(rows().at(dusk), (Row{"Dusk Till Dawn Again", "Dee", "0:01"}));

  // The retagged song is the same song: its row is kept and filled again, not replaced.
  const auto& update = screen_->collectionView()->lastUpdate();
  ASSERT_TRUE(update);
  EXPECT_EQ(update->kind, ui::CollectionViewUpdate::Kind::Animated);
  // Dusk's row keeps its identity and is reconfigured at its new index. Aaron's Song is inserted
  // and Apple Tree is deleted.
  EXPECT_EQ(update->difference.reconfiguredItems, (std::vector<ui::IndexPath>{{0, dusk}}));
  EXPECT_EQ(update->difference.insertedItems.size(), 1u);
  EXPECT_EQ(update->difference.deletedItems.size(), 1u);
}

TEST_F(HVSongsCollectionViewControllerTest, BuildsOnAThreadOfItsOwnAndAppliesOnTheMainQueue) {
  // The default constructor builds the list on a queue of its own, named DataSourceQueue.
  const auto threaded = std::make_shared<HVSongsCollectionViewController>();
  EXPECT_EQ(threaded->dataSourceQueue()->name(), "DataSourceQueue");
  threaded->loadViewIfNeeded();
  // An empty sync waits for the queued build. The loop run after it applies the result on the main
  // queue.
  threaded->dataSourceQueue()->sync([] {});
  loop_->runUntilIdle();
  ASSERT_EQ(threaded->collectionView()->numberOfItemsInSection(0), 5u);

  std::filesystem::remove(music() / "Bo/Fields/02 Apple Tree.flac");
  services_->library()->beginScan();
  services_->library()->waitForScans();
  loop_->runUntilIdle();  // delivers the library change, which queues the rebuild
  threaded->dataSourceQueue()->sync([] {});
  loop_->runUntilIdle();
  // Five songs minus the deleted file leave four rows.
  EXPECT_EQ(threaded->collectionView()->numberOfItemsInSection(0), 4u);
}

}  // namespace
}  // namespace orvane

/*
 * Tests configuredMediaQuery, which builds a query over a library snapshot. The query keeps only
 * music, and when the ShowDownloadsOnly setting is the boolean true it keeps only items that are
 * not cloud items. The first tests pass their own Defaults store, read from a temporary file, and
 * their own snapshot source. The fixture tests instead point the standard config folder at a
 * temporary folder and install a default snapshot source, so the no-argument overload reads both;
 * TearDown puts both back. Each expectation lists the titles from the four-item mixed library.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/ConfiguredMediaQuery.h"
#include "app/store/SettingsRegistry.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/LibrarySnapshot.h"
#include "platform/media/TitleOrder.h"
#include "tests/platform/media/SnapshotFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

using platform::foundation::Defaults;
using platform::foundation::StandardDirectories;
using platform::media::ItemData;
using platform::media::LibrarySnapshot;
using platform::media::MediaType;
using platform::media::SnapshotSource;
using platform::media::testing::FixedSnapshot;
using platform::media::testing::titles;
using testsupport::TemporaryFolder;
using testsupport::writeFile;
using Titles = std::vector<std::string>;

// Music on the device, streamed music, a podcast and an audiobook.
std::shared_ptr<const SnapshotSource> mixedLibrary() {
  struct Song {
    const char* title;
    MediaType type;
    bool cloud;
  };
  const Song songs[] = {
      {"Downloaded", MediaType::Music, false},
      {"Streamed", MediaType::Music, true},
      {"Episode", MediaType::Podcast, false},
      {"Chapter", MediaType::AudioBook, false},
  };
  // Ids start at 1 and rise once per song, so each of the four items has its own persistent id.
  LibrarySnapshot::Contents contents;
  std::uint64_t id = 1;
  for (const auto& song : songs) {
    auto data = std::make_shared<ItemData>();
    data->persistentID = id++;
    data->tags.title = song.title;
    data->mediaType = song.type;
    data->isCloudItem = song.cloud;
    contents.items.push_back(std::make_shared<platform::media::Item>(
        std::move(data), std::make_shared<platform::media::UserState>()));
  }
  // The snapshot is served through a FixedSnapshot source with an en_US title order; the podcast
  // and audiobook must never appear in any result below.
  return std::make_shared<FixedSnapshot>(std::make_shared<LibrarySnapshot>(
      std::move(contents), std::make_shared<platform::media::TitleOrder>("en_US")));
}

TEST(ConfiguredMediaQuery, MusicOnlyAndDownloadsOnlyWhenTheSettingIsOn) {
  struct Case {
    const char* defaultsFile;  // nullptr: no file at all
    Titles expected;
  };
  // Only a JSON true hides the streamed song; a missing file, an empty object, false, the number 1
  // and the string "true" all leave it in.
  const Case cases[] = {
      {nullptr, {"Downloaded", "Streamed"}},
      {"{}", {"Downloaded", "Streamed"}},
      {R"({"ShowDownloadsOnly": false})", {"Downloaded", "Streamed"}},
      {R"({"ShowDownloadsOnly": true})", {"Downloaded"}},
      // Not a boolean: off, as if absent.
      {R"({"ShowDownloadsOnly": 1})", {"Downloaded", "Streamed"}},
      {R"({"ShowDownloadsOnly": "true"})", {"Downloaded", "Streamed"}},
  };
  const auto library = mixedLibrary();
  for (const auto& c : cases) {
    // A fresh folder for each case keeps one case's file from being read by the next, and lets the
    // no-file case really have no file.
    TemporaryFolder folder;
    if (c.defaultsFile != nullptr) writeFile(folder / "defaults.json", c.defaultsFile);
    const Defaults defaults(folder / "defaults.json");
    const auto query = configuredMediaQuery(defaults, library);
    EXPECT_EQ(titles(query.items()), c.expected) << (c.defaultsFile ? c.defaultsFile : "no file");
  }
}

TEST(ConfiguredMediaQuery, WithoutALibraryAnswersNothing) {
  TemporaryFolder folder;
  const Defaults defaults(folder / "defaults.json");
  // A null source is accepted and yields an empty query, both as a flat item list and as sections.
  const auto query = configuredMediaQuery(defaults, nullptr);
  EXPECT_TRUE(query.items().empty());
  EXPECT_TRUE(query.itemSections().empty());
}

class StandardConfiguredMediaQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(folder_ / "defaults.json", R"({"ShowDownloadsOnly": true})");
    auto directories = StandardDirectories::current();
    directories.config = folder_.path();
    StandardDirectories::setCurrent(directories);
    // The no-argument configuredMediaQuery reads this default source, so it is installed here and
    // reset to null in TearDown.
    SnapshotSource::setDefaultSource(mixedLibrary());
  }
  void TearDown() override {
    SnapshotSource::setDefaultSource(nullptr);
    // Defaults::standard() is shared by the whole process, so the key is removed to leave later
    // tests with the setting unset.
    Defaults::standard().remove(SettingsRegistry::kShowDownloadsOnly);
  }

  TemporaryFolder folder_;
};

TEST_F(StandardConfiguredMediaQuery, ReadsTheSettingFromTheConfigFolder) {
  // The standard store keeps the path it was first loaded from; if that is not this fixture's
  // file, the setting written in SetUp is never read, so the test skips rather than fails.
  if (Defaults::standard().path() != folder_ / "defaults.json") {
    GTEST_SKIP() << "an earlier test of this process loaded the standard store from "
                 << Defaults::standard().path() << "; ctest runs this test on its own";
  }
  EXPECT_EQ(titles(configuredMediaQuery().items()), Titles{"Downloaded"});
}

TEST_F(StandardConfiguredMediaQuery, FollowsTheSettingAsItChanges) {
  Defaults& defaults = Defaults::standard();
  // Each change through the shared store shows in the very next query, and removing the key acts
  // like false.
  defaults.set(std::string(SettingsRegistry::kShowDownloadsOnly), false);
  EXPECT_EQ(titles(configuredMediaQuery().items()), (Titles{"Downloaded", "Streamed"}));
  defaults.set(std::string(SettingsRegistry::kShowDownloadsOnly), true);
  EXPECT_EQ(titles(configuredMediaQuery().items()), Titles{"Downloaded"});
  defaults.remove(SettingsRegistry::kShowDownloadsOnly);
  EXPECT_EQ(titles(configuredMediaQuery().items()), (Titles{"Downloaded", "Streamed"}));
}

}  // namespace
}  // namespace orvane

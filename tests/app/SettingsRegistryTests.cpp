/*
 * Tests SettingsRegistry, a table of known keys with type, default and settings-screen flag, plus
 * typed accessors over a Defaults store. Each test gets a Defaults store backed by a JSON file in
 * a fresh temporary folder. Reads fall back to the table default when a key is absent or holds the
 * wrong type. Typed writes to table keys must match the declared type, while other keys take any
 * type. A second family of per-screen keys is built from a stem and a suffix, with their own
 * fallbacks for grouping, sort, layout and reverse. The tests also cover the first-launch step,
 * persistence through synchronize, and the names of the two change notifications.
 */
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/store/SettingsRegistry.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

using platform::foundation::Defaults;
using platform::foundation::DefaultsValue;
using platform::foundation::Notification;
using platform::foundation::NotificationCenter;
using testsupport::TemporaryFolder;

class SettingsRegistryTest : public ::testing::Test {
 protected:
  // A fresh folder per test means the defaults file always starts empty.
  TemporaryFolder folder_{"orvane-settings"};
  // folder_ is declared first, so it is built before defaults_ takes a path inside it.
  Defaults defaults_{folder_ / "defaults.json"};
};

// The documented type and default of every key, so that a slip in the table shows here.
TEST_F(SettingsRegistryTest, TableHoldsEveryKeyWithItsTypeAndDefault) {
  // For booleans defaultValue holds 0 or 1; every other type in the table expects 0 here.
  struct Expected {
    const char* key;
    SettingType type;
    std::int64_t defaultValue;
    bool onSettingsScreen;
  };
  const std::vector<Expected> expected = {
      {"AppearanceOverride", SettingType::Integer, 0, true},
      {"setting.theme.color", SettingType::Data, 0, true},
      {"ArtistImageSourceMode", SettingType::Integer, 0, true},
      {"SwipeToSkipEnabled", SettingType::Boolean, 1, true},
      {"SettingsUseNowPlayingArtworkTheme", SettingType::Boolean, 1, true},
      {"setting.show.ratings", SettingType::Boolean, 0, true},
      {"setting.disableAutoLock", SettingType::Boolean, 0, true},
      {"setting.show.automatically", SettingType::Boolean, 0, true},
      {"ShowDownloadsOnly", SettingType::Boolean, 0, true},
      {"ShowCloudIndicators", SettingType::Boolean, 0, true},
      {"ShowExplicitIndicators", SettingType::Boolean, 1, true},
      {"setting.show.releaseDate", SettingType::Boolean, 0, true},
      {"setting.tabOrder", SettingType::Array, 0, false},
      {"RecentlySearchedEntities", SettingType::Array, 0, false},
      {"ONBOARDING_VIEWOPTIONS", SettingType::Integer, 0, false},
      {"QualifiedEventCount", SettingType::Integer, 0, false},
      {"LastPromptedVersion", SettingType::String, 0, false},
  };
  // Checking the size first means the per-key loop below also proves that the table has no extra
  // keys.
  ASSERT_EQ(SettingsRegistry::definitions().size(), expected.size());
  for (const Expected& entry : expected) {
    SCOPED_TRACE(entry.key);
    const SettingDefinition* found = SettingsRegistry::definition(entry.key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, entry.type);
    EXPECT_EQ(found->defaultValue, entry.defaultValue);
    EXPECT_EQ(found->onSettingsScreen, entry.onSettingsScreen);
    // Every entry must carry a non-empty meaning text.
    EXPECT_FALSE(found->meaning.empty());
  }
  // Per-screen preference keys are not part of the table.
  EXPECT_EQ(SettingsRegistry::definition("HVPreferenceKeyAlbumsSortType"), nullptr);
}

// Before and after the first-launch step, every key of the table reads as documented.
TEST_F(SettingsRegistryTest, FreshInstallReadsTheDefaults) {
  // Two passes: one on the untouched store and one after the first-launch step. Both must read the
  // same, so that step writes only values the fallback already returns.
  for (const bool afterFirstLaunch : {false, true}) {
    SCOPED_TRACE(afterFirstLaunch ? "after first launch" : "empty store");
    if (afterFirstLaunch) SettingsRegistry::registerFirstLaunchDefaults(defaults_);
    for (const SettingDefinition& entry : SettingsRegistry::definitions()) {
      SCOPED_TRACE(std::string(entry.key));
      switch (entry.type) {
        case SettingType::Boolean:
          // A boolean reads true exactly when its default is nonzero, for example
          // SwipeToSkipEnabled with default 1.
          EXPECT_EQ(SettingsRegistry::boolValue(entry.key, defaults_), entry.defaultValue != 0);
          break;
        case SettingType::Integer:
          // Every integer key in the table reads 0 here, matching its default of 0.
          EXPECT_EQ(SettingsRegistry::integerValue(entry.key, defaults_), 0);
          break;
        case SettingType::Data:
          // Data, array and string keys have no default value and read as nothing when unset.
          EXPECT_FALSE(SettingsRegistry::dataValue(entry.key, defaults_));
          break;
        case SettingType::Array:
          EXPECT_FALSE(SettingsRegistry::arrayValue(entry.key, defaults_));
          break;
        case SettingType::String:
          EXPECT_FALSE(SettingsRegistry::stringValue(entry.key, defaults_));
          break;
      }
    }
  }
  // These three keys are the table's only default-true booleans.
  EXPECT_TRUE(SettingsRegistry::boolValue("SwipeToSkipEnabled", defaults_));
  EXPECT_TRUE(SettingsRegistry::boolValue("SettingsUseNowPlayingArtworkTheme", defaults_));
  EXPECT_TRUE(SettingsRegistry::boolValue("ShowExplicitIndicators", defaults_));
}

TEST_F(SettingsRegistryTest, FirstLaunchWritesOnlyAbsentDefaultTrueKeys) {
  // An explicit false goes in through the registry. A string goes in under a boolean key through
  // raw Defaults, which skips the registry's type check.
  SettingsRegistry::setBool(SettingsRegistry::kSwipeToSkipEnabled, false, defaults_);
  defaults_.set(std::string(SettingsRegistry::kShowExplicitIndicators), "yes");
  SettingsRegistry::registerFirstLaunchDefaults(defaults_);

  // allValues lists every stored key, so the set comparison proves nothing else was written,
  // neither default-false booleans nor any other type.
  const auto written = defaults_.allValues();
  const std::set<std::string> keys = [&] {
    std::set<std::string> result;
    for (const auto& [key, value] : written)
      result.insert(key);
    return result;
  }();
  EXPECT_EQ(keys, (std::set<std::string>{"SettingsUseNowPlayingArtworkTheme",
                                         "ShowExplicitIndicators", "SwipeToSkipEnabled"}));
  // The user's own choice and an unreadable value are left as they are.
  EXPECT_EQ(defaults_.boolValue("SwipeToSkipEnabled"), false);
  EXPECT_EQ(defaults_.stringValue("ShowExplicitIndicators"), "yes");
  // This key was absent, so the first-launch step wrote its default of true.
  EXPECT_EQ(defaults_.boolValue("SettingsUseNowPlayingArtworkTheme"), true);
}

TEST_F(SettingsRegistryTest, WrongTypedValuesReadAsTheDefault) {
  // Each value is stored through raw Defaults with a type other than the table's: integers for
  // booleans, a double and a boolean for integers, a string for data, data for an array, and an
  // integer for a string.
  defaults_.set("SwipeToSkipEnabled", std::int64_t{0});
  defaults_.set("setting.show.ratings", std::int64_t{1});
  defaults_.set("AppearanceOverride", 2.0);
  defaults_.set("ArtistImageSourceMode", true);
  defaults_.set("setting.theme.color", "red");
  defaults_.set("setting.tabOrder", DefaultsValue::Data{1, 2});
  defaults_.set("LastPromptedVersion", std::int64_t{3});

  // SwipeToSkipEnabled defaults to true, so the stored integer 0 is ignored rather than read as
  // false; likewise the integer 1 below does not read as true.
  EXPECT_TRUE(SettingsRegistry::boolValue("SwipeToSkipEnabled", defaults_));
  EXPECT_FALSE(SettingsRegistry::boolValue("setting.show.ratings", defaults_));
  EXPECT_EQ(SettingsRegistry::integerValue("AppearanceOverride", defaults_), 0);
  EXPECT_EQ(SettingsRegistry::integerValue("ArtistImageSourceMode", defaults_), 0);
  EXPECT_FALSE(SettingsRegistry::dataValue("setting.theme.color", defaults_));
  EXPECT_FALSE(SettingsRegistry::arrayValue("setting.tabOrder", defaults_));
  EXPECT_FALSE(SettingsRegistry::stringValue("LastPromptedVersion", defaults_));
  // Nothing the user stored is rewritten by reading.
  EXPECT_EQ(defaults_.doubleValue("AppearanceOverride"), 2.0);
}

TEST_F(SettingsRegistryTest, WritesAreReadBackAndRemovalRestoresTheDefault) {
  // One write of each table type through the typed setters, each matching its key's declared type.
  SettingsRegistry::setBool(SettingsRegistry::kShowExplicitIndicators, false, defaults_);
  SettingsRegistry::setInteger(SettingsRegistry::kAppearanceOverride, 2, defaults_);
  SettingsRegistry::setData(SettingsRegistry::kThemeColor, {9, 8, 7}, defaults_);
  SettingsRegistry::setArray(SettingsRegistry::kTabOrder, {DefaultsValue("Songs")}, defaults_);
  SettingsRegistry::setString(SettingsRegistry::kLastPromptedVersion, "1.2", defaults_);

  EXPECT_FALSE(SettingsRegistry::boolValue("ShowExplicitIndicators", defaults_));
  EXPECT_EQ(SettingsRegistry::integerValue("AppearanceOverride", defaults_), 2);
  EXPECT_EQ(SettingsRegistry::dataValue("setting.theme.color", defaults_),
            (DefaultsValue::Data{9, 8, 7}));
  EXPECT_EQ(SettingsRegistry::arrayValue("setting.tabOrder", defaults_),
            (DefaultsValue::Array{DefaultsValue("Songs")}));
  EXPECT_EQ(SettingsRegistry::stringValue("LastPromptedVersion", defaults_), "1.2");

  // Removing the stored value brings back the table default of true.
  SettingsRegistry::remove(SettingsRegistry::kShowExplicitIndicators, defaults_);
  EXPECT_TRUE(SettingsRegistry::boolValue("ShowExplicitIndicators", defaults_));
}

TEST_F(SettingsRegistryTest, WritingAnotherTypeUnderATableKeyThrows) {
  // A write whose type differs from the key's table entry throws invalid_argument, and the empty
  // allValues below shows nothing was stored first.
  EXPECT_THROW(SettingsRegistry::setInteger("SwipeToSkipEnabled", 1, defaults_),
               std::invalid_argument);
  EXPECT_THROW(SettingsRegistry::setBool("AppearanceOverride", true, defaults_),
               std::invalid_argument);
  EXPECT_THROW(SettingsRegistry::setString("setting.theme.color", "red", defaults_),
               std::invalid_argument);
  EXPECT_TRUE(defaults_.allValues().empty());
  // Keys outside the table take any type.
  SettingsRegistry::setInteger("SomethingElse", 4, defaults_);
  // A key outside the table reads back the type it was written with.
  EXPECT_EQ(SettingsRegistry::integerValue("SomethingElse", defaults_), 4);
  // An unknown key with no stored value reads false.
  EXPECT_FALSE(SettingsRegistry::boolValue("Unknown", defaults_));
}

TEST(SettingsRegistryKeys, StemsAndSuffixesJoinDirectly) {
  struct Case {
    PreferenceScreen screen;
    const char* stem;
  };
  // Each screen maps to a fixed stem. Keys join stem and suffix with no separator, for example
  // "HVPreferenceKeyAlbums" plus "SortType".
  const Case cases[] = {
      {PreferenceScreen::Albums, "HVPreferenceKeyAlbums"},
      {PreferenceScreen::Artists, "HVPreferenceKeyArtists"},
      {PreferenceScreen::Songs, "HVPreferenceKeySongs"},
      {PreferenceScreen::Genres, "HVPreferenceKeyGenres"},
      {PreferenceScreen::Composers, "HVPreferenceKeyComposers"},
      {PreferenceScreen::Playlists, "HVPreferenceKeyPlaylists"},
      {PreferenceScreen::Artist, "HVPreferenceKeyArtist"},
      {PreferenceScreen::Composer, "HVPreferenceKeyComposer"},
      {PreferenceScreen::Genre, "HVPreferenceKeyGenre"},
  };
  for (const Case& entry : cases) {
    EXPECT_EQ(SettingsRegistry::stem(entry.screen), entry.stem);
  }
  EXPECT_EQ(SettingsRegistry::preferenceKey(PreferenceScreen::Albums, PreferenceSuffix::SortType),
            "HVPreferenceKeyAlbumsSortType");
  // preferenceKey also accepts a raw stem string in place of a screen.
  EXPECT_EQ(SettingsRegistry::preferenceKey("HVPreferenceKeyGenre", PreferenceSuffix::LayoutType),
            "HVPreferenceKeyGenreLayoutType");
  EXPECT_EQ(
      SettingsRegistry::preferenceKey(PreferenceScreen::Artist, PreferenceSuffix::SortReverse),
      "HVPreferenceKeyArtistSortReverse");
  EXPECT_EQ(
      SettingsRegistry::preferenceKey(PreferenceScreen::Songs, PreferenceSuffix::GroupingType),
      "HVPreferenceKeySongsGroupingType");
}

// Absent per-screen keys read grouping 1, sort 0, layout 0 and reverse false.
TEST_F(SettingsRegistryTest, AbsentScreenChoicesReadGroupingOneAndSortZero) {
  const std::string_view albums = SettingsRegistry::stem(PreferenceScreen::Albums);
  EXPECT_EQ(SettingsRegistry::groupingType(albums, defaults_), 1);
  EXPECT_EQ(SettingsRegistry::sortType(albums, defaults_), 0);
  EXPECT_EQ(SettingsRegistry::layoutType(albums, defaults_), 0);
  EXPECT_FALSE(SettingsRegistry::sortReverse(albums, defaults_));

  // Grouping 0 is a real choice, not the same as absent.
  SettingsRegistry::setGroupingType(albums, 0, defaults_);
  SettingsRegistry::setSortType(albums, 5, defaults_);
  SettingsRegistry::setLayoutType(albums, 2, defaults_);
  SettingsRegistry::setSortReverse(albums, true, defaults_);
  // Reads the raw key name directly, tying setSortType to the stem-plus-suffix key.
  EXPECT_EQ(defaults_.integerValue("HVPreferenceKeyAlbumsSortType"), 5);
  EXPECT_EQ(SettingsRegistry::groupingType(albums, defaults_), 0);
  EXPECT_EQ(SettingsRegistry::sortType(albums, defaults_), 5);
  EXPECT_EQ(SettingsRegistry::layoutType(albums, defaults_), 2);
  EXPECT_TRUE(SettingsRegistry::sortReverse(albums, defaults_));
  // Another screen keeps its own choices.
  EXPECT_EQ(SettingsRegistry::groupingType("HVPreferenceKeyAlbum", defaults_), 1);
}

TEST_F(SettingsRegistryTest, DamagedScreenChoicesReadTheDefaults) {
  const std::string_view songs = SettingsRegistry::stem(PreferenceScreen::Songs);
  // A string, a negative integer, a double, and an integer under the boolean key. All read as the
  // fallbacks. -3 has the right type yet still reads 0, so negative values are refused as well as
  // wrong types.
  defaults_.set("HVPreferenceKeySongsGroupingType", "2");
  defaults_.set("HVPreferenceKeySongsSortType", std::int64_t{-3});
  defaults_.set("HVPreferenceKeySongsLayoutType", 1.5);
  defaults_.set("HVPreferenceKeySongsSortReverse", std::int64_t{1});
  EXPECT_EQ(SettingsRegistry::groupingType(songs, defaults_), 1);
  EXPECT_EQ(SettingsRegistry::sortType(songs, defaults_), 0);
  EXPECT_EQ(SettingsRegistry::layoutType(songs, defaults_), 0);
  EXPECT_FALSE(SettingsRegistry::sortReverse(songs, defaults_));
}

TEST_F(SettingsRegistryTest, ChoicesSurviveASaveAndReload) {
  SettingsRegistry::registerFirstLaunchDefaults(defaults_);
  SettingsRegistry::setBool(SettingsRegistry::kShowReleaseDate, true, defaults_);
  SettingsRegistry::setGroupingType("HVPreferenceKeyArtists", 0, defaults_);
  // synchronize writes the file and reports success. The reload opens a new Defaults on the same
  // path, so only what reached the file is seen.
  ASSERT_TRUE(defaults_.synchronize());

  Defaults reloaded(folder_ / "defaults.json");
  EXPECT_TRUE(SettingsRegistry::boolValue("setting.show.releaseDate", reloaded));
  // The value written by the first-launch step was saved as well.
  EXPECT_TRUE(SettingsRegistry::boolValue("SwipeToSkipEnabled", reloaded));
  // Grouping 0 survives the reload as a value of its own, distinct from absent, which would read
  // 1.
  EXPECT_EQ(SettingsRegistry::groupingType("HVPreferenceKeyArtists", reloaded), 0);
}

TEST(SettingsRegistryNotifications, PostedByNameWithNoObject) {
  // A private center keeps these posts apart from the default center that other tests observe.
  NotificationCenter center;
  std::vector<Notification> received;
  // An empty name observes every notification on this center, so received lists both posts in the
  // order they were made.
  auto observer = center.observe("", [&](const Notification& note) { received.push_back(note); });

  SettingsRegistry::postReloadVisible(center);
  SettingsRegistry::postUpdateData(center);

  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].name, "HVSettingDidChangeReloadVisibleNotification");
  EXPECT_EQ(received[1].name, "HVSettingDidChangeUpdateDataNotification");
  // Both are posted with no object attached.
  EXPECT_TRUE(received[0].object.isEmpty());
  EXPECT_TRUE(received[1].object.isEmpty());
}

}  // namespace
}  // namespace orvane

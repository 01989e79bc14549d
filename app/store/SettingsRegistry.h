#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Defaults.h"
#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/NotificationCenter.h"

namespace orvane {

// The kind of value a setting holds in the defaults store.
enum class SettingType { Boolean, Integer, Data, Array, String };

// One stored setting: its key, kind, what an absent key reads as, and what it means.
struct SettingDefinition {
  std::string_view key;
  SettingType type;
  // For booleans (0 or 1) and integers, the value an absent or wrong-typed key reads as;
  // data, array and string settings read as absent instead and leave this 0.
  std::int64_t defaultValue = 0;
  // True for the settings that the settings screen shows.
  bool onSettingsScreen = false;
  std::string_view meaning;
};

// The browse screens that keep their own layout, sort and grouping choices.
enum class PreferenceScreen {
  Albums,
  Artists,
  Songs,
  Genres,
  Composers,
  Playlists,
  // The nested screens under one artist, composer or genre.
  Artist,
  Composer,
  Genre,
};

// What a browse screen stores under its stem.
enum class PreferenceSuffix { LayoutType, SortType, SortReverse, GroupingType };

// Every key that the program stores in the user's settings, with its type and default, the
// keys of the browse screens' choices, and the two notifications that tell screens that a
// setting changed. Readers apply the defaults of the table; nothing is cached, so a write is
// seen by the next read. Reads are safe from any thread (the defaults store is); writes and
// posts belong on the main thread. Every operation takes the store to use, the standard one
// when omitted.
class SettingsRegistry {
 public:
  using Defaults = platform::foundation::Defaults;
  using DefaultsValue = platform::foundation::DefaultsValue;

  // Settings shown on the settings screen.
  static constexpr std::string_view kAppearanceOverride = "AppearanceOverride";
  static constexpr std::string_view kThemeColor = "setting.theme.color";
  static constexpr std::string_view kArtistImageSourceMode = "ArtistImageSourceMode";
  static constexpr std::string_view kSwipeToSkipEnabled = "SwipeToSkipEnabled";
  static constexpr std::string_view kUseNowPlayingArtworkTheme =
      "SettingsUseNowPlayingArtworkTheme";
  static constexpr std::string_view kShowRatings = "setting.show.ratings";
  static constexpr std::string_view kDisableAutoLock = "setting.disableAutoLock";
  static constexpr std::string_view kShowAutomatically = "setting.show.automatically";
  static constexpr std::string_view kShowDownloadsOnly = "ShowDownloadsOnly";
  static constexpr std::string_view kShowCloudIndicators = "ShowCloudIndicators";
  static constexpr std::string_view kShowExplicitIndicators = "ShowExplicitIndicators";
  static constexpr std::string_view kShowReleaseDate = "setting.show.releaseDate";
  // Other stored keys.
  static constexpr std::string_view kTabOrder = "setting.tabOrder";
  static constexpr std::string_view kRecentlySearchedEntities = "RecentlySearchedEntities";
  static constexpr std::string_view kOnboardingViewOptions = "ONBOARDING_VIEWOPTIONS";
  static constexpr std::string_view kQualifiedEventCount = "QualifiedEventCount";
  static constexpr std::string_view kLastPromptedVersion = "LastPromptedVersion";

  // Posted with no object after a display-only setting changed: redraw what is visible.
  static constexpr std::string_view kReloadVisibleNotification =
      "HVSettingDidChangeReloadVisibleNotification";
  // Posted with no object after a setting that changes which entities are listed changed,
  // or after the pins were reset: rebuild the data.
  static constexpr std::string_view kUpdateDataNotification =
      "HVSettingDidChangeUpdateDataNotification";

  // Grouping and sort type of a browse screen whose keys are absent.
  static constexpr std::int64_t kDefaultGroupingType = 1;
  static constexpr std::int64_t kDefaultSortType = 0;

  // Every setting above, in the order of the lists above. The browse screens' keys are not
  // in it: see preferenceKey.
  static std::span<const SettingDefinition> definitions() noexcept;
  // The definition of `key`, or null when the key is not in the table.
  static const SettingDefinition* definition(std::string_view key) noexcept;

  // "HVPreferenceKeyAlbums" … "HVPreferenceKeyGenre".
  static std::string_view stem(PreferenceScreen screen) noexcept;
  // "LayoutType", "SortType", "SortReverse", "GroupingType".
  static std::string_view suffix(PreferenceSuffix suffix) noexcept;
  // The stem followed directly by the suffix: "HVPreferenceKeyAlbumsSortType".
  static std::string preferenceKey(std::string_view stem, PreferenceSuffix suffix);
  static std::string preferenceKey(PreferenceScreen screen, PreferenceSuffix suffix);

  // Readers. A key whose stored value is absent or of another kind reads as the table's
  // default (a wrong kind is logged as a warning); a key not in the table reads as false, 0
  // or absent.
  static bool boolValue(std::string_view key, const Defaults& defaults = Defaults::standard());
  static std::int64_t integerValue(std::string_view key,
                                   const Defaults& defaults = Defaults::standard());
  static std::optional<std::string> stringValue(std::string_view key,
                                                const Defaults& defaults = Defaults::standard());
  static std::optional<DefaultsValue::Data> dataValue(
      std::string_view key, const Defaults& defaults = Defaults::standard());
  static std::optional<DefaultsValue::Array> arrayValue(
      std::string_view key, const Defaults& defaults = Defaults::standard());

  // A browse screen's choices under `stem`. Absent, wrong-typed and negative values read as
  // the defaults: layout 0, sort type 0, grouping 1, not reversed.
  static std::int64_t layoutType(std::string_view stem,
                                 const Defaults& defaults = Defaults::standard());
  static std::int64_t sortType(std::string_view stem,
                               const Defaults& defaults = Defaults::standard());
  static bool sortReverse(std::string_view stem, const Defaults& defaults = Defaults::standard());
  static std::int64_t groupingType(std::string_view stem,
                                   const Defaults& defaults = Defaults::standard());

  // Writers: a plain write, seen at once by readers; call Defaults::synchronize() where the
  // value must reach the disk now. Throw std::invalid_argument when `key` is in the table
  // with another type, which is a programming error.
  static void setBool(std::string_view key, bool value, Defaults& defaults = Defaults::standard());
  static void setInteger(std::string_view key, std::int64_t value,
                         Defaults& defaults = Defaults::standard());
  static void setString(std::string_view key, std::string value,
                        Defaults& defaults = Defaults::standard());
  static void setData(std::string_view key, DefaultsValue::Data value,
                      Defaults& defaults = Defaults::standard());
  static void setArray(std::string_view key, DefaultsValue::Array value,
                       Defaults& defaults = Defaults::standard());
  // Removes the key, so that it reads as its default again.
  static void remove(std::string_view key, Defaults& defaults = Defaults::standard());

  static void setLayoutType(std::string_view stem, std::int64_t value,
                            Defaults& defaults = Defaults::standard());
  static void setSortType(std::string_view stem, std::int64_t value,
                          Defaults& defaults = Defaults::standard());
  static void setSortReverse(std::string_view stem, bool value,
                             Defaults& defaults = Defaults::standard());
  static void setGroupingType(std::string_view stem, std::int64_t value,
                              Defaults& defaults = Defaults::standard());

  // The first-launch step: writes true under each boolean key whose default is true
  // ("SwipeToSkipEnabled", "SettingsUseNowPlayingArtworkTheme", "ShowExplicitIndicators")
  // when the key is absent. A stored value, even of another kind, is left as it is.
  static void registerFirstLaunchDefaults(Defaults& defaults = Defaults::standard());

  // Post the two notifications with no object, synchronously on the calling thread.
  static void postReloadVisible(const platform::foundation::NotificationCenter& center =
                                    platform::foundation::NotificationCenter::defaultCenter());
  static void postUpdateData(const platform::foundation::NotificationCenter& center =
                                 platform::foundation::NotificationCenter::defaultCenter());
};

}  // namespace orvane

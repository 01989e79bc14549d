/*
 * Implements the settings table and the typed reads and writes over a Defaults store. Every reader
 * goes through typedValue, which hands back the stored value only when its kind matches the
 * requested SettingType. Boolean and integer readers then fall back to the table's default through
 * tableDefault. Writers first check the key's registered type with requireType, so a throw leaves
 * the store untouched. Browse-screen keys are built from a stem and a suffix and are not in the
 * table. Their readers use their own fallbacks, through nonNegativeInteger, and their writers skip
 * the type check.
 */
#include "app/store/SettingsRegistry.h"

#include <array>
#include <stdexcept>

#include "platform/foundation/Log.h"

namespace orvane {

using platform::foundation::Defaults;
using platform::foundation::DefaultsValue;
using platform::foundation::Log;
using platform::foundation::NotificationCenter;

namespace {

using R = SettingsRegistry;

// Fields in order: key, type, default, whether the settings screen shows it, and meaning.
// definitions() returns these 17 entries in this order. Only the three booleans with default 1 are
// written at first launch by registerFirstLaunchDefaults.
constexpr std::array kDefinitions{
    SettingDefinition{R::kAppearanceOverride, SettingType::Integer, 0, true,
                      "interface style forced on the window: 0 system, 1 light, 2 dark"},
    SettingDefinition{R::kThemeColor, SettingType::Data, 0, true,
                      "the accent colour, archived; absent means the built-in accent"},
    SettingDefinition{R::kArtistImageSourceMode, SettingType::Integer, 0, true,
                      "where artist pictures come from: 0 Apple Music, 1 Default, 2 None"},
    SettingDefinition{R::kSwipeToSkipEnabled, SettingType::Boolean, 1, true,
                      "a horizontal swipe on the now-playing bar skips tracks"},
    SettingDefinition{R::kUseNowPlayingArtworkTheme, SettingType::Boolean, 1, true,
                      "the now-playing screen takes its colours from the artwork"},
    SettingDefinition{R::kShowRatings, SettingType::Boolean, 0, true,
                      "the now-playing page shows the star rating control"},
    SettingDefinition{R::kDisableAutoLock, SettingType::Boolean, 0, true,
                      "the device does not lock itself while the program is active"},
    SettingDefinition{R::kShowAutomatically, SettingType::Boolean, 0, true,
                      "the now-playing screen opens when playback starts from a list"},
    SettingDefinition{R::kShowDownloadsOnly, SettingType::Boolean, 0, true,
                      "lists leave out songs that are only streamed"},
    SettingDefinition{R::kShowCloudIndicators, SettingType::Boolean, 0, true,
                      "rows mark the songs stored on the device"},
    SettingDefinition{R::kShowExplicitIndicators, SettingType::Boolean, 1, true,
                      "titles of explicit songs carry a marker"},
    SettingDefinition{R::kShowReleaseDate, SettingType::Boolean, 0, true,
                      "dates are shown and sorted by full release date, else by year"},
    SettingDefinition{R::kTabOrder, SettingType::Array, 0, false, "the order of the tabs"},
    SettingDefinition{R::kRecentlySearchedEntities, SettingType::Array, 0, false,
                      "the recent searches"},
    SettingDefinition{R::kOnboardingViewOptions, SettingType::Integer, 0, false,
                      "how often the view options hint was shown"},
    SettingDefinition{R::kQualifiedEventCount, SettingType::Integer, 0, false,
                      "actions counted towards the review prompt"},
    SettingDefinition{R::kLastPromptedVersion, SettingType::String, 0, false,
                      "the program version that last asked for a review"},
};

// Used only to build the text of warnings and exceptions. "unknown" covers a value outside the
// enum.
std::string_view typeName(SettingType type) noexcept {
  switch (type) {
    case SettingType::Boolean:
      return "a boolean";
    case SettingType::Integer:
      return "an integer";
    case SettingType::Data:
      return "data";
    case SettingType::Array:
      return "an array";
    case SettingType::String:
      return "a string";
  }
  return "unknown";
}

// A strict one-to-one match of SettingType to DefaultsValue::Kind with no conversion. For example,
// an integer 1 stored under a boolean key does not match, and the key reads as its default.
bool hasType(const DefaultsValue& value, SettingType type) noexcept {
  switch (type) {
    case SettingType::Boolean:
      return value.kind() == DefaultsValue::Kind::Bool;
    case SettingType::Integer:
      return value.kind() == DefaultsValue::Kind::Integer;
    case SettingType::Data:
      return value.kind() == DefaultsValue::Kind::Data;
    case SettingType::Array:
      return value.kind() == DefaultsValue::Kind::Array;
    case SettingType::String:
      return value.kind() == DefaultsValue::Kind::String;
  }
  return false;
}

// The stored value when it has `type`; nullopt when absent, and after a warning when it has
// another kind (a hand-edited or damaged file), so that the caller applies its default.
std::optional<DefaultsValue> typedValue(const Defaults& defaults, std::string_view key,
                                        SettingType type) {
  std::optional<DefaultsValue> value = defaults.value(key);
  // An absent key and a value of the right kind both pass through unchanged. Only a value of the
  // wrong kind reaches the warning.
  if (!value || hasType(*value, type)) return value;
  Log::warning("settings", "\"" + std::string(key) + "\" is not " + std::string(typeName(type)) +
                               "; reading its default");
  return std::nullopt;
}

// A key missing from the table reads as 0, so boolValue gives false and integerValue gives 0 for
// it.
std::int64_t tableDefault(std::string_view key) noexcept {
  const SettingDefinition* found = SettingsRegistry::definition(key);
  return found != nullptr ? found->defaultValue : 0;
}

// Keys missing from the table pass, including the browse-screen keys. For example,
// setBool("AppearanceOverride", …) throws "setting "AppearanceOverride" is an integer, not a
// boolean".
void requireType(std::string_view key, SettingType type) {
  const SettingDefinition* found = SettingsRegistry::definition(key);
  if (found == nullptr || found->type == type) return;
  throw std::invalid_argument("setting \"" + std::string(key) + "\" is " +
                              std::string(typeName(found->type)) + ", not " +
                              std::string(typeName(type)));
}

// For the browse-screen integers: absent, wrong-kind and negative values all read as `fallback`.
// For example, -3 stored under "HVPreferenceKeyAlbumsSortType" is logged and reads as 0.
std::int64_t nonNegativeInteger(const Defaults& defaults, const std::string& key,
                                std::int64_t fallback) {
  const auto value = typedValue(defaults, key, SettingType::Integer);
  if (!value) return fallback;
  // The dereference relies on typedValue having already confirmed that the kind is Integer.
  const std::int64_t stored = *value->ifInteger();
  if (stored >= 0) return stored;
  Log::warning("settings", "\"" + key + "\" is negative; reading its default");
  return fallback;
}

}  // namespace

std::span<const SettingDefinition> SettingsRegistry::definitions() noexcept {
  return kDefinitions;
}

const SettingDefinition* SettingsRegistry::definition(std::string_view key) noexcept {
  // A linear scan; with 17 entries, no index is kept. The first entry whose key is equal wins.
  for (const SettingDefinition& entry : kDefinitions) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// Returns "" for a value outside the enum; preferenceKey would then yield the bare suffix.
std::string_view SettingsRegistry::stem(PreferenceScreen screen) noexcept {
  switch (screen) {
    case PreferenceScreen::Albums:
      return "HVPreferenceKeyAlbums";
    case PreferenceScreen::Artists:
      return "HVPreferenceKeyArtists";
    case PreferenceScreen::Songs:
      return "HVPreferenceKeySongs";
    case PreferenceScreen::Genres:
      return "HVPreferenceKeyGenres";
    case PreferenceScreen::Composers:
      return "HVPreferenceKeyComposers";
    case PreferenceScreen::Playlists:
      return "HVPreferenceKeyPlaylists";
    case PreferenceScreen::Artist:
      return "HVPreferenceKeyArtist";
    case PreferenceScreen::Composer:
      return "HVPreferenceKeyComposer";
    case PreferenceScreen::Genre:
      return "HVPreferenceKeyGenre";
  }
  return "";
}

std::string_view SettingsRegistry::suffix(PreferenceSuffix suffix) noexcept {
  switch (suffix) {
    case PreferenceSuffix::LayoutType:
      return "LayoutType";
    case PreferenceSuffix::SortType:
      return "SortType";
    case PreferenceSuffix::SortReverse:
      return "SortReverse";
    case PreferenceSuffix::GroupingType:
      return "GroupingType";
  }
  return "";
}

// Plain concatenation with no separator: Albums with SortType gives
// "HVPreferenceKeyAlbumsSortType".
std::string SettingsRegistry::preferenceKey(std::string_view stem, PreferenceSuffix suffix) {
  std::string key(stem);
  key += SettingsRegistry::suffix(suffix);
  return key;
}

std::string SettingsRegistry::preferenceKey(PreferenceScreen screen, PreferenceSuffix suffix) {
  return preferenceKey(stem(screen), suffix);
}

bool SettingsRegistry::boolValue(std::string_view key, const Defaults& defaults) {
  const auto value = typedValue(defaults, key, SettingType::Boolean);
  // Example: with "SwipeToSkipEnabled" absent, the table default 1 is read, so the result is true.
  return value ? *value->ifBool() : tableDefault(key) != 0;
}

std::int64_t SettingsRegistry::integerValue(std::string_view key, const Defaults& defaults) {
  const auto value = typedValue(defaults, key, SettingType::Integer);
  return value ? *value->ifInteger() : tableDefault(key);
}

std::optional<std::string> SettingsRegistry::stringValue(std::string_view key,
                                                         const Defaults& defaults) {
  // String, data and array readers ignore defaultValue. An absent value and a wrong kind both give
  // nullopt.
  const auto value = typedValue(defaults, key, SettingType::String);
  if (!value) return std::nullopt;
  return *value->ifString();
}

std::optional<DefaultsValue::Data> SettingsRegistry::dataValue(std::string_view key,
                                                               const Defaults& defaults) {
  const auto value = typedValue(defaults, key, SettingType::Data);
  if (!value) return std::nullopt;
  return *value->ifData();
}

std::optional<DefaultsValue::Array> SettingsRegistry::arrayValue(std::string_view key,
                                                                 const Defaults& defaults) {
  const auto value = typedValue(defaults, key, SettingType::Array);
  if (!value) return std::nullopt;
  return *value->ifArray();
}

std::int64_t SettingsRegistry::layoutType(std::string_view stem, const Defaults& defaults) {
  // The layout fallback is the literal 0, not a named constant.
  return nonNegativeInteger(defaults, preferenceKey(stem, PreferenceSuffix::LayoutType), 0);
}

std::int64_t SettingsRegistry::sortType(std::string_view stem, const Defaults& defaults) {
  return nonNegativeInteger(defaults, preferenceKey(stem, PreferenceSuffix::SortType),
                            kDefaultSortType);
}

bool SettingsRegistry::sortReverse(std::string_view stem, const Defaults& defaults) {
  // Read directly rather than through nonNegativeInteger. Absent or wrong-kind values give false.
  const auto value = typedValue(defaults, preferenceKey(stem, PreferenceSuffix::SortReverse),
                                SettingType::Boolean);
  return value && *value->ifBool();
}

std::int64_t SettingsRegistry::groupingType(std::string_view stem, const Defaults& defaults) {
  return nonNegativeInteger(defaults, preferenceKey(stem, PreferenceSuffix::GroupingType),
                            kDefaultGroupingType);
}

void SettingsRegistry::setBool(std::string_view key, bool value, Defaults& defaults) {
  // The check comes before the write, so a type mismatch throws without changing the store.
  requireType(key, SettingType::Boolean);
  defaults.set(std::string(key), value);
}

void SettingsRegistry::setInteger(std::string_view key, std::int64_t value, Defaults& defaults) {
  requireType(key, SettingType::Integer);
  defaults.set(std::string(key), value);
}

void SettingsRegistry::setString(std::string_view key, std::string value, Defaults& defaults) {
  requireType(key, SettingType::String);
  defaults.set(std::string(key), std::move(value));
}

void SettingsRegistry::setData(std::string_view key, DefaultsValue::Data value,
                               Defaults& defaults) {
  requireType(key, SettingType::Data);
  defaults.set(std::string(key), std::move(value));
}

void SettingsRegistry::setArray(std::string_view key, DefaultsValue::Array value,
                                Defaults& defaults) {
  requireType(key, SettingType::Array);
  defaults.set(std::string(key), std::move(value));
}

// No table check, so any key can be removed, browse-screen keys included.
void SettingsRegistry::remove(std::string_view key, Defaults& defaults) {
  defaults.remove(key);
}

void SettingsRegistry::setLayoutType(std::string_view stem, std::int64_t value,
                                     Defaults& defaults) {
  // No type or range check here. A negative value is stored, yet the layout, sort and grouping
  // readers turn it back into their defaults.
  defaults.set(preferenceKey(stem, PreferenceSuffix::LayoutType), value);
}

void SettingsRegistry::setSortType(std::string_view stem, std::int64_t value, Defaults& defaults) {
  defaults.set(preferenceKey(stem, PreferenceSuffix::SortType), value);
}

void SettingsRegistry::setSortReverse(std::string_view stem, bool value, Defaults& defaults) {
  defaults.set(preferenceKey(stem, PreferenceSuffix::SortReverse), value);
}

void SettingsRegistry::setGroupingType(std::string_view stem, std::int64_t value,
                                       Defaults& defaults) {
  defaults.set(preferenceKey(stem, PreferenceSuffix::GroupingType), value);
}

void SettingsRegistry::registerFirstLaunchDefaults(Defaults& defaults) {
  for (const SettingDefinition& entry : kDefinitions) {
    // Boolean keys whose default is false are skipped, because an absent key already reads as
    // false.
    if (entry.type != SettingType::Boolean || entry.defaultValue == 0) continue;
    // Only presence is tested, so a stored value of any kind, including a wrong one, is kept.
    if (!defaults.value(entry.key)) defaults.set(std::string(entry.key), true);
  }
}

void SettingsRegistry::postReloadVisible(const NotificationCenter& center) {
  // Only the notification name is posted, with no object or extra data.
  center.post(std::string(kReloadVisibleNotification));
}

void SettingsRegistry::postUpdateData(const NotificationCenter& center) {
  center.post(std::string(kUpdateDataNotification));
}

}  // namespace orvane

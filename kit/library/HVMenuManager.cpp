/*
 * Supplies localized menu titles for groupings and sort types, along with the arrow icon for a
 * sort type and direction. The titles are fixed resource keys, localized in array order each time
 * they are requested. The arrow turns around with `reverse`, but in opposite senses for the
 * alphabetical types and for the keyed types.
 */
#include "kit/library/HVMenuManager.h"

#include <array>
#include <string_view>

#include "kit/resources/HVKitResources.h"

namespace hvkit {

namespace {

constexpr std::array<std::string_view, 7> kGroupingTitles = {
    "Songs", "Albums", "Artists", "Album Artists", "Composers", "Genres", "Playlists",
};

// Each title stands at the index of its sort type number, so 7 and 9 both show "Random".
constexpr std::array<std::string_view, 11> kSortTitles = {
    "Default",      "Alphabetical", "Play Count", "Time Listened", "Last Played", "Date Added",
    "Release Date", "Random",       "Rating",     "Random",        "Duration",
};

template <std::size_t N>
std::vector<std::string> localized(const std::array<std::string_view, N>& keys) {
  std::vector<std::string> titles;
  titles.reserve(N);
  for (const std::string_view key : keys)
    titles.push_back(HVKitResources::localizedString(key));
  return titles;
}

}  // namespace

std::vector<std::string> HVMenuManager::groupingTitles() {
  return localized(kGroupingTitles);
}

std::vector<std::string> HVMenuManager::sortTitles() {
  return localized(kSortTitles);
}

std::optional<platform::ui::SymbolImage> HVMenuManager::iconForSortType(std::uint64_t sortType,
                                                                        bool reverse) {
  bool pointsUp = false;
  switch (sortType) {
    case 0:  // default
    case 1:  // alphabetical
      // The default and alphabetical orders run upward unless reversed.
      pointsUp = !reverse;
      break;
    case 2:  // play count
    case 3:  // time listened
    case 4:  // last played
    case 5:  // date added
    case 6:  // release date
    case 8:  // rating
      // The keyed types put the largest values first by default, so the arrow points down, and it
      // points up only when reversed.
      pointsUp = reverse;
      break;
    default:  // random (7, 9), duration (10), unknown
      return std::nullopt;
  }
  return platform::ui::SymbolImage{.name = pointsUp ? "chevron.up" : "chevron.down"};
}

}  // namespace hvkit

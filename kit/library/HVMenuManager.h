#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/SymbolImage.h"

namespace hvkit {

// Titles and icons of the groupings and sort types that menus offer. No state; any thread.
class HVMenuManager {
 public:
  // The titles of grouping types 0 to 6 ("Songs", "Albums", "Artists", "Album Artists",
  // "Composers", "Genres", "Playlists"), translated through HVKit's bundle; index by
  // grouping type.
  static std::vector<std::string> groupingTitles();

  // The titles of sort types 0 to 10 ("Default", "Alphabetical", "Play Count", "Time
  // Listened", "Last Played", "Date Added", "Release Date", "Random", "Rating", "Random",
  // "Duration"), translated through HVKit's bundle; index by sort type.
  static std::vector<std::string> sortTitles();

  // The direction symbol of a sort: "chevron.up" for the natural order of default and
  // alphabetical sorts, "chevron.down" for the keyed sorts that show the largest first,
  // each turned round when `reverse`. None for the random sorts (7, 9), duration (10) and
  // unknown sort types.
  static std::optional<platform::ui::SymbolImage> iconForSortType(std::uint64_t sortType,
                                                                  bool reverse);
};

}  // namespace hvkit

/*
 * Checks the static tables behind the library menu: the grouping and sort titles, read by
 * position, and the chevron each sort type shows in forward and reversed order. A sort type's
 * number is both its position in the title list and the argument to iconForSortType, so the two
 * tests together pin that pairing down.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/library/HVMenuManager.h"
#include "platform/ui/SymbolImage.h"

namespace hvkit {
namespace {

using Titles = std::vector<std::string>;

TEST(HVMenuManager, TitlesAreIndexedByGroupingAndSortType) {
  EXPECT_EQ(HVMenuManager::groupingTitles(), (Titles{"Songs", "Albums", "Artists", "Album Artists",
                                                     "Composers", "Genres", "Playlists"}));
  EXPECT_EQ(HVMenuManager::sortTitles(),
            (Titles{"Default", "Alphabetical", "Play Count", "Time Listened", "Last Played",
                    "Date Added", "Release Date", "Random", "Rating", "Random", "Duration"}));
}

TEST(HVMenuManager, IconShowsTheDirectionOfEachSortType) {
  struct Case {
    std::uint64_t sortType;
    std::optional<std::string> forward;
    std::optional<std::string> reversed;
  };
  // Types 0 and 1 point up when forward, while 2 to 6 and 8 point down. Types 7, 9 and 10 show no
  // chevron, and neither does 11, one past the last of the eleven sort titles.
  const Case cases[] = {
      {0, "chevron.up", "chevron.down"}, {1, "chevron.up", "chevron.down"},
      {2, "chevron.down", "chevron.up"}, {3, "chevron.down", "chevron.up"},
      {4, "chevron.down", "chevron.up"}, {5, "chevron.down", "chevron.up"},
      {6, "chevron.down", "chevron.up"}, {7, std::nullopt, std::nullopt},
      {8, "chevron.down", "chevron.up"}, {9, std::nullopt, std::nullopt},
      {10, std::nullopt, std::nullopt},  {11, std::nullopt, std::nullopt},
  };
  const auto name = [](const std::optional<platform::ui::SymbolImage>& icon) {
    return icon ? std::optional<std::string>(icon->name) : std::nullopt;
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.sortType);
    EXPECT_EQ(name(HVMenuManager::iconForSortType(entry.sortType, false)), entry.forward);
    EXPECT_EQ(name(HVMenuManager::iconForSortType(entry.sortType, true)), entry.reversed);
  }
}

}  // namespace
}  // namespace hvkit

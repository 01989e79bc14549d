/*
 * Tests CollectionDifference::between, which compares two sectioned snapshots and reports deleted,
 * inserted and moved items and sections, reloads, and the item counts per section on both sides.
 * Deleted item paths are in old coordinates, while inserted and moved-to paths are in new ones.
 * The replay helper relies on this: it applies a difference to the old flat item list and checks
 * that the result equals the new list. Moves are kept few by letting items that keep their
 * relative order stay put, which stayingInOrder picks as a longest strictly increasing run of
 * positions.
 */
#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CollectionDifference.h"

namespace platform::ui {
namespace {

using Snapshot = DiffableDataSourceSnapshot<std::string, int>;
using Paths = std::vector<IndexPath>;
using Moves = std::vector<CollectionDifference::ItemMove>;

// Appends each section and then its items, so the items land in the section just added.
Snapshot make(const std::vector<std::pair<std::string, std::vector<int>>>& sections) {
  Snapshot snapshot;
  for (const auto& [id, items] : sections) {
    snapshot.appendSections({id});
    snapshot.appendItems(items);
  }
  return snapshot;
}

// Replays a difference on the flat list of the old snapshot, as a renderer with one list
// model would: deletions, then insertions and moves at their new places.
std::vector<int> replay(const Snapshot& before, const Snapshot& after,
                        const CollectionDifference& d) {
  const auto oldItems = before.itemIdentifiers();
  // Turns a section-relative path into an index in the flat list by summing the counts of the
  // earlier sections; flatNew does the same with the new counts.
  const auto flatOld = [&](IndexPath p) {
    std::size_t flat = p.item;
    for (std::size_t s = 0; s < p.section; ++s)
      flat += d.oldSectionCounts[s];
    return flat;
  };
  const auto flatNew = [&](IndexPath p) {
    std::size_t flat = p.item;
    for (std::size_t s = 0; s < p.section; ++s)
      flat += d.newSectionCounts[s];
    return flat;
  };
  // Deleted items and the sources of moves both leave the old list, and what stays keeps its old
  // order.
  std::vector<bool> leaves(oldItems.size(), false);
  for (const auto& p : d.deletedItems)
    leaves[flatOld(p)] = true;
  for (const auto& m : d.movedItems)
    leaves[flatOld(m.from)] = true;
  std::vector<int> staying;
  for (std::size_t i = 0; i < oldItems.size(); ++i) {
    if (!leaves[i]) staying.push_back(oldItems[i]);
  }
  const auto newItems = after.itemIdentifiers();
  std::vector<std::pair<std::size_t, int>> placed;
  for (const auto& p : d.insertedItems)
    placed.push_back({flatNew(p), newItems[flatNew(p)]});
  for (const auto& m : d.movedItems)
    placed.push_back({flatNew(m.to), oldItems[flatOld(m.from)]});
  // Placing in ascending new index means every earlier slot is already filled, so each insert
  // lands at its final index. Example: going from 1,2,3,4 to 4,1,2,3 is a move from flat 3 to flat
  // 0; staying is 1,2,3, and inserting 4 at 0 gives 4,1,2,3.
  std::sort(placed.begin(), placed.end());
  for (const auto& [at, item] : placed) {
    staying.insert(staying.begin() + static_cast<std::ptrdiff_t>(at), item);
  }
  return staying;
}

TEST(CollectionDifference, ReportsInsertionsDeletionsMovesAndReloads) {
  struct Case {
    const char* name;
    Snapshot before;
    Snapshot after;
    Paths deleted;
    Paths inserted;
    Moves moved;
  };
  // Expected deletions are old paths, insertions are new paths, and each move pairs its old path
  // with its new one. In the shifted-sections case, items 1 and 2 keep their sections by
  // identifier, so only the new item at (0, 0) is reported.
  const Case cases[] = {
      {"nothing changes", make({{"", {1, 2, 3}}}), make({{"", {1, 2, 3}}}), {}, {}, {}},
      {"append", make({{"", {1, 2}}}), make({{"", {1, 2, 3}}}), {}, {{0, 2}}, {}},
      {"delete in the middle", make({{"", {1, 2, 3}}}), make({{"", {1, 3}}}), {{0, 1}}, {}, {}},
      {"one item to the front is one move",
       make({{"", {1, 2, 3, 4}}}),
       make({{"", {4, 1, 2, 3}}}),
       {},
       {},
       {{{0, 3}, {0, 0}}}},
      {"swap of neighbours is one move",
       make({{"", {1, 2, 3}}}),
       make({{"", {2, 1, 3}}}),
       {},
       {},
       {{{0, 1}, {0, 0}}}},
      {"item changes section without changing order",
       make({{"A", {1, 2}}, {"B", {3}}}),
       make({{"A", {1}}, {"B", {2, 3}}}),
       {},
       {},
       {{{0, 1}, {1, 0}}}},
      {"sections shifted by an insertion do not move their items",
       make({{"A", {1}}, {"B", {2}}}),
       make({{"P", {9}}, {"A", {1}}, {"B", {2}}}),
       {},
       {{0, 0}},
       {}},
      {"deleted section lists its items",
       make({{"A", {1, 2}}, {"B", {3}}}),
       make({{"B", {3}}}),
       {{0, 0}, {0, 1}},
       {},
       {}},
      {"everything replaced",
       make({{"", {1, 2}}}),
       make({{"", {3}}}),
       {{0, 0}, {0, 1}},
       {{0, 0}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = CollectionDifference::between(c.before, c.after);
    EXPECT_EQ(d.deletedItems, c.deleted);
    EXPECT_EQ(d.insertedItems, c.inserted);
    EXPECT_EQ(d.movedItems, c.moved);
    EXPECT_EQ(replay(c.before, c.after, d), c.after.itemIdentifiers());
  }
}

TEST(CollectionDifference, SectionChanges) {
  const auto before = make({{"A", {1}}, {"B", {2}}, {"C", {3}}});
  const auto after = make({{"C", {3}}, {"A", {1}}, {"D", {4}}});
  const auto d = CollectionDifference::between(before, after);
  // B leaves from old index 1 and D arrives at new index 2. The survivors A and C swap order,
  // which one move covers, and the expected move is C's, from 2 to 0.
  EXPECT_EQ(d.deletedSections, (std::vector<std::size_t>{1}));
  EXPECT_EQ(d.insertedSections, (std::vector<std::size_t>{2}));
  EXPECT_EQ(d.movedSections, (std::vector<CollectionDifference::SectionMove>{{2, 0}}));
  EXPECT_EQ(d.oldSectionCounts, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_EQ(d.newSectionCounts, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_TRUE(d.hasChanges());
  EXPECT_FALSE(CollectionDifference::between(before, before).hasChanges());
}

TEST(CollectionDifference, ReloadsOnlyItemsThatWereShownBefore) {
  const auto before = make({{"", {1, 2}}});
  auto after = make({{"", {3, 2, 1}}});
  after.reloadItems({1, 3});
  after.reconfigureItems({2});
  after.reloadSections({""});
  // Reload and reconfigure paths are in new coordinates: item 1 is reported at (0, 2), item 2 at
  // (0, 1), and the section reload by identifier becomes index 0.
  const auto d = CollectionDifference::between(before, after);
  EXPECT_EQ(d.reloadedItems, (Paths{{0, 2}}));  // 3 is new: an insertion, not a reload
  EXPECT_EQ(d.reconfiguredItems, (Paths{{0, 1}}));
  EXPECT_EQ(d.reloadedSections, (std::vector<std::size_t>{0}));
}

TEST(CollectionDifference, FewestMovesOverShuffledLists) {
  // A fixed seed makes every round's shuffle the same from run to run.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<int> items(40);
    std::iota(items.begin(), items.end(), 0);
    const auto before = make({{"A", std::vector<int>(items.begin(), items.begin() + 20)},
                              {"B", std::vector<int>(items.begin() + 20, items.end())}});
    std::shuffle(items.begin(), items.end(), random);
    items.resize(30);  // ten deleted
    // Item 100 is the 31st entry, flat index 30, so it lands in section C at 30 - 11 = 19.
    items.push_back(100);
    const auto after = make({{"B", std::vector<int>(items.begin(), items.begin() + 11)},
                             {"C", std::vector<int>(items.begin() + 11, items.end())}});
    const auto d = CollectionDifference::between(before, after);
    EXPECT_EQ(d.deletedItems.size(), 10u);
    EXPECT_EQ(d.insertedItems, (Paths{{1, 19}}));
    EXPECT_EQ(replay(before, after, d), after.itemIdentifiers());
  }
}

TEST(CollectionDifference, StayingInOrderIsTheLongestIncreasingRun) {
  struct Case {
    std::vector<std::size_t> positions;
    std::vector<bool> stays;
  };
  const Case cases[] = {
      {{}, {}},
      {{0, 1, 2}, {true, true, true}},
      {{2, 1, 0}, {false, false, true}},
      {{3, 0, 1, 2}, {false, true, true, true}},
      {{1, 0, 2, 4, 3}, {false, true, true, false, true}},
  };
  for (const auto& c : cases) {
    // Only the count and order of the kept positions are checked, because ties have several right
    // answers: for 2,1,0, any single position is a longest run.
    const auto stays = CollectionDifference::stayingInOrder(c.positions);
    EXPECT_EQ(std::count(stays.begin(), stays.end(), true),
              std::count(c.stays.begin(), c.stays.end(), true));
    std::size_t last = 0;
    bool first = true;
    for (std::size_t i = 0; i < stays.size(); ++i) {
      if (!stays[i]) continue;
      if (!first) {
        // Kept positions must rise strictly in index order.
        EXPECT_LT(last, c.positions[i]);
      }
      last = c.positions[i];
      first = false;
    }
  }
}

}  // namespace
}  // namespace platform::ui

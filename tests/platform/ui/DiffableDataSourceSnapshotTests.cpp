/*
 * Tests DiffableDataSourceSnapshot with string sections and int items, starting each time from
 * lettersAB: section A holds 1, 2, 3 and section B holds 4, 5. They check the read-only lookups,
 * then show that every edit keeps the section order, the per-section lists, the flat indexes and
 * the index paths in agreement. Misuse throws std::invalid_argument and leaves the snapshot and
 * its reload marks untouched. Reload and reconfigure marks follow their items. Custom hash and
 * equality types decide item identity.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/DiffableDataSourceSnapshot.h"

namespace platform::ui {
namespace {

using Snapshot = DiffableDataSourceSnapshot<std::string, int>;
using Items = std::vector<int>;
using Sections = std::vector<std::string>;

Snapshot lettersAB() {
  Snapshot snapshot;
  snapshot.appendSections({"A", "B"});
  snapshot.appendItems({1, 2, 3}, "A");
  // With no section named, items go into the last section, which here is B.
  snapshot.appendItems({4, 5});
  return snapshot;
}

TEST(DiffableDataSourceSnapshot, ReadsSectionsItemsAndPositions) {
  const Snapshot snapshot = lettersAB();
  EXPECT_EQ(snapshot.numberOfSections(), 2u);
  EXPECT_EQ(snapshot.numberOfItems(), 5u);
  EXPECT_EQ(snapshot.numberOfItemsInSection("B"), 2u);
  EXPECT_EQ(snapshot.sectionIdentifiers(), (Sections{"A", "B"}));
  EXPECT_EQ(snapshot.itemIdentifiers(), (Items{1, 2, 3, 4, 5}));
  EXPECT_EQ(snapshot.itemIdentifiersInSection("A"), (Items{1, 2, 3}));
  // Flat indexes run across sections: A holds three items and 5 is second in B, so its index is 3
  // + 1 = 4.
  EXPECT_EQ(snapshot.indexOfItem(5), 4u);
  EXPECT_EQ(snapshot.indexOfItem(9), std::nullopt);
  EXPECT_EQ(snapshot.indexOfSection("B"), 1u);
  EXPECT_EQ(snapshot.indexOfSection("Z"), std::nullopt);
  // IndexPath holds the section and then the position in it; 4 is first in the second section, so
  // its path is {1, 0}.
  EXPECT_EQ(snapshot.indexPathForItem(4), (IndexPath{1, 0}));
  EXPECT_EQ(snapshot.sectionIdentifierForSectionContainingItem(2), "A");
  EXPECT_EQ(snapshot.sectionIdentifierForSectionContainingItem(9), std::nullopt);
  ASSERT_NE(snapshot.itemIdentifierForIndexPath({1, 1}), nullptr);
  EXPECT_EQ(*snapshot.itemIdentifierForIndexPath({1, 1}), 5);
  // A position past the end of a section, or a section past the last one, gives null instead of
  // throwing.
  EXPECT_EQ(snapshot.itemIdentifierForIndexPath({1, 2}), nullptr);
  EXPECT_EQ(snapshot.itemIdentifierForIndexPath({2, 0}), nullptr);
}

TEST(DiffableDataSourceSnapshot, EditsKeepEveryIndexConsistent) {
  struct Case {
    const char* name;
    std::function<void(Snapshot&)> edit;
    Sections sections;
    std::vector<Items> items;
  };
  const Case cases[] = {
      {"insert before an item",
       [](Snapshot& s) {
         // Both new items go into A, before item 1, and keep the order they were given in.
         s.insertItemsBeforeItem({7, 8}, 1);
       },
       {"A", "B"},
       {{7, 8, 1, 2, 3}, {4, 5}}},
      {"insert after the last item",
       [](Snapshot& s) { s.insertItemsAfterItem({7}, 5); },
       {"A", "B"},
       {{1, 2, 3}, {4, 5, 7}}},
      {"delete items across sections",
       [](Snapshot& s) {
         // One call deletes an item from each section.
         s.deleteItems({2, 4});
       },
       {"A", "B"},
       {{1, 3}, {5}}},
      {"move an item into another section",
       [](Snapshot& s) { s.moveItemAfterItem(1, 5); },
       {"A", "B"},
       {{2, 3}, {4, 5, 1}}},
      {"move an item before its neighbour",
       [](Snapshot& s) { s.moveItemBeforeItem(3, 2); },
       {"A", "B"},
       {{1, 3, 2}, {4, 5}}},
      {"move an item onto itself",
       [](Snapshot& s) { s.moveItemBeforeItem(2, 2); },
       {"A", "B"},
       {{1, 2, 3}, {4, 5}}},
      {"insert a section before",
       [](Snapshot& s) { s.insertSectionsBeforeSection({"P"}, "A"); },
       {"P", "A", "B"},
       {{}, {1, 2, 3}, {4, 5}}},
      {"insert sections after",
       [](Snapshot& s) {
         // Several sections inserted after A keep their given order and start out empty.
         s.insertSectionsAfterSection({"X", "Y"}, "A");
       },
       {"A", "X", "Y", "B"},
       {{1, 2, 3}, {}, {}, {4, 5}}},
      {"move a section with its items",
       [](Snapshot& s) { s.moveSectionBeforeSection("B", "A"); },
       {"B", "A"},
       {{4, 5}, {1, 2, 3}}},
      {"move a section after",
       [](Snapshot& s) { s.moveSectionAfterSection("A", "B"); },
       {"B", "A"},
       {{4, 5}, {1, 2, 3}}},
      {"delete a section with its items",
       [](Snapshot& s) { s.deleteSections({"A"}); },
       {"B"},
       {{4, 5}}},
      {"delete everything", [](Snapshot& s) { s.deleteAllItems(); }, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Snapshot snapshot = lettersAB();
    c.edit(snapshot);
    ASSERT_EQ(snapshot.sectionIdentifiers(), c.sections);
    // total adds up the per-section counts; flat runs across sections, so every item's indexOfItem
    // must equal its place in the joined order.
    std::size_t total = 0;
    std::size_t flat = 0;
    for (std::size_t s = 0; s < c.sections.size(); ++s) {
      EXPECT_EQ(snapshot.itemIdentifiersInSection(c.sections[s]), c.items[s]);
      total += c.items[s].size();
      for (std::size_t i = 0; i < c.items[s].size(); ++i) {
        const int item = c.items[s][i];
        EXPECT_EQ(snapshot.indexPathForItem(item), (IndexPath{s, i})) << item;
        EXPECT_EQ(snapshot.indexOfItem(item), flat++) << item;
        EXPECT_EQ(snapshot.sectionIdentifierForSectionContainingItem(item), c.sections[s]);
      }
    }
    EXPECT_EQ(snapshot.numberOfItems(), total);
    // For each identifier the edit removed, the snapshot must forget it and accept it again.
    for (int gone : {1, 2, 3, 4, 5}) {
      if (snapshot.indexOfItem(gone)) continue;
      EXPECT_FALSE(snapshot.containsItem(gone));
      // A deleted identifier can come back.
      Snapshot again = snapshot;
      if (again.numberOfSections() == 0) again.appendSections({"Z"});
      EXPECT_NO_THROW(again.appendItems({gone}));
    }
  }
}

TEST(DiffableDataSourceSnapshot, MisuseThrowsAndLeavesTheSnapshotUnchanged) {
  struct Case {
    const char* name;
    std::function<void(Snapshot&)> edit;
  };
  const Case cases[] = {
      {"duplicate section",
       [](Snapshot& s) {
         // C is new but A already exists, so the whole call is refused and C is not added either.
         s.appendSections({"C", "A"});
       }},
      {"section repeated in one call",
       [](Snapshot& s) {
         s.appendSections({"C", "C"});
       }},
      {"duplicate item in another section",
       [](Snapshot& s) {
         // Item 6 is new but item 1 already sits in A, so neither is added.
         s.appendItems({6, 1}, "B");
       }},
      {"item repeated in one call",
       [](Snapshot& s) {
         s.appendItems({6, 6});
       }},
      {"insert a present item", [](Snapshot& s) { s.insertItemsAfterItem({4}, 1); }},
      {"insert next to a missing item", [](Snapshot& s) { s.insertItemsBeforeItem({6}, 9); }},
      {"append into a missing section", [](Snapshot& s) { s.appendItems({6}, "Z"); }},
      {"delete a missing item among present ones",
       [](Snapshot& s) {
         // Item 1 is present but 9 is not, so nothing is deleted.
         s.deleteItems({1, 9});
       }},
      {"delete a missing section",
       [](Snapshot& s) {
         s.deleteSections({"A", "Z"});
       }},
      {"move a missing item", [](Snapshot& s) { s.moveItemBeforeItem(9, 1); }},
      {"move before a missing item", [](Snapshot& s) { s.moveItemBeforeItem(1, 9); }},
      {"move a missing section", [](Snapshot& s) { s.moveSectionAfterSection("Z", "A"); }},
      {"reload a missing item",
       [](Snapshot& s) {
         s.reloadItems({1, 9});
       }},
      {"reconfigure a missing item", [](Snapshot& s) { s.reconfigureItems({9}); }},
      {"insert a duplicate section",
       [](Snapshot& s) { s.insertSectionsBeforeSection({"B"}, "A"); }},
      {"count a missing section", [](Snapshot& s) { (void)s.numberOfItemsInSection("Z"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Snapshot snapshot = lettersAB();
    EXPECT_THROW(c.edit(snapshot), std::invalid_argument);
    EXPECT_EQ(snapshot.sectionIdentifiers(), (Sections{"A", "B"}));
    EXPECT_EQ(snapshot.itemIdentifiers(), (Items{1, 2, 3, 4, 5}));
    // Nothing of a refused call stays recorded either.
    EXPECT_EQ(snapshot.numberOfItems(), 5u);
    EXPECT_FALSE(snapshot.containsItem(6));
    EXPECT_TRUE(snapshot.reloadedItemIdentifiers().empty());
  }
  Snapshot empty;
  // An append with no section on an empty snapshot has nowhere to go, so it throws.
  EXPECT_THROW(empty.appendItems({1}), std::invalid_argument);
}

TEST(DiffableDataSourceSnapshot, ErrorsNameTheIdentifier) {
  Snapshot snapshot = lettersAB();
  try {
    snapshot.appendItems({3});
    FAIL() << "no exception";
  } catch (const std::invalid_argument& error) {
    // The message must contain the offending value in parentheses.
    EXPECT_NE(std::string(error.what()).find("duplicate item identifier (3)"), std::string::npos)
        << error.what();
  }
}

TEST(DiffableDataSourceSnapshot, ReloadMarksFollowTheItems) {
  Snapshot snapshot = lettersAB();
  snapshot.reloadItems({4, 2});
  snapshot.reconfigureItems({5});
  snapshot.reloadSections({"B"});
  // Reloaded items come back in snapshot order, not call order; reconfigured items and reloaded
  // sections are kept in separate lists.
  EXPECT_EQ(snapshot.reloadedItemIdentifiers(), (Items{2, 4}));  // snapshot order
  EXPECT_EQ(snapshot.reconfiguredItemIdentifiers(), (Items{5}));
  EXPECT_EQ(snapshot.reloadedSectionIdentifiers(), (Sections{"B"}));

  snapshot.moveItemBeforeItem(4, 1);
  // After 4 moves before 1, it comes first in the snapshot, so the list now reads 4, 2.
  EXPECT_EQ(snapshot.reloadedItemIdentifiers(), (Items{4, 2}));
  snapshot.deleteItems({4});
  // Deleting an item also drops its reload mark.
  EXPECT_EQ(snapshot.reloadedItemIdentifiers(), (Items{2}));
  // An item deleted and added again is a new appearance, not a reload.
  snapshot.deleteItems({2});
  snapshot.appendItems({2});
  EXPECT_TRUE(snapshot.reloadedItemIdentifiers().empty());
}

// Items compared by identity rather than by value: a copy after a rescan is the same item.
struct Entity {
  unsigned long long persistentID;
  std::string title;
};
struct SameEntity {
  bool operator()(const Entity& a, const Entity& b) const {
    // Only persistentID takes part and the title is ignored; EntityHash hashes the same field, so
    // equal entities hash alike.
    return a.persistentID == b.persistentID;
  }
};
struct EntityHash {
  std::size_t operator()(const Entity& e) const {
    return std::hash<unsigned long long>{}(e.persistentID);
  }
};

TEST(DiffableDataSourceSnapshot, ItemsAreComparedByTheGivenIdentity) {
  DiffableDataSourceSnapshot<std::string, Entity, EntityHash, SameEntity> snapshot;
  snapshot.appendSections({""});
  snapshot.appendItems({{7, "Abbey Road"}, {9, "Help!"}});
  const Entity rescanned{7, "Abbey Road (Remastered)"};
  EXPECT_TRUE(snapshot.containsItem(rescanned));
  // The title plays no part, so an entity with an empty title still finds item 9 at index 1.
  EXPECT_EQ(snapshot.indexOfItem(Entity{9, ""}), 1u);
  // A renamed copy counts as the same item, so appending it is a duplicate.
  EXPECT_THROW(snapshot.appendItems({rescanned}), std::invalid_argument);
}

}  // namespace
}  // namespace platform::ui

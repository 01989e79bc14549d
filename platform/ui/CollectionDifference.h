#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/ui/DiffableDataSourceSnapshot.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

// How one snapshot becomes the next, by position, for the renderer to animate. Old positions
// refer to the snapshot before, new positions to the one after. Items of deleted or inserted
// sections are listed among the deleted or inserted items as well, so a renderer that keeps
// one flat list can use the item lists alone.
//
// A move is an item (or section) kept in both snapshots that changed its order relative to
// the others, or an item that changed its section; the fewest moves are reported (the
// longest run of kept entries that stay in order does not move).
struct CollectionDifference {
  struct SectionMove {
    std::size_t from = 0;
    std::size_t to = 0;
    bool operator==(const SectionMove&) const = default;
  };
  struct ItemMove {
    IndexPath from;
    IndexPath to;
    bool operator==(const ItemMove&) const = default;
  };

  std::vector<std::size_t> deletedSections;   // old indexes, ascending
  std::vector<std::size_t> insertedSections;  // new indexes, ascending
  std::vector<SectionMove> movedSections;
  std::vector<std::size_t> reloadedSections;  // new indexes
  std::vector<IndexPath> deletedItems;        // old positions, ascending
  std::vector<IndexPath> insertedItems;       // new positions, ascending
  std::vector<ItemMove> movedItems;           // in new order
  std::vector<IndexPath> reloadedItems;       // new positions of kept items marked for reload
  std::vector<IndexPath> reconfiguredItems;   // new positions of kept items to refill
  // Items per section before and after.
  std::vector<std::size_t> oldSectionCounts;
  std::vector<std::size_t> newSectionCounts;

  bool hasChanges() const noexcept {
    return !deletedSections.empty() || !insertedSections.empty() || !movedSections.empty() ||
           !reloadedSections.empty() || !deletedItems.empty() || !insertedItems.empty() ||
           !movedItems.empty() || !reloadedItems.empty() || !reconfiguredItems.empty();
  }

  // Positions of `oldPositions` (a permutation's images, in new order) that keep their
  // relative order: the longest increasing run. true marks an entry that stays.
  static std::vector<bool> stayingInOrder(const std::vector<std::size_t>& oldPositions);

  template <class S, class I, class H, class E>
  static CollectionDifference between(const DiffableDataSourceSnapshot<S, I, H, E>& before,
                                      const DiffableDataSourceSnapshot<S, I, H, E>& after);
};

template <class S, class I, class H, class E>
CollectionDifference CollectionDifference::between(
    const DiffableDataSourceSnapshot<S, I, H, E>& before,
    const DiffableDataSourceSnapshot<S, I, H, E>& after) {
  CollectionDifference result;
  const auto oldSections = before.sectionIdentifiers();
  const auto newSections = after.sectionIdentifiers();
  for (const auto& id : oldSections)
    result.oldSectionCounts.push_back(before.numberOfItemsInSection(id));
  for (const auto& id : newSections)
    result.newSectionCounts.push_back(after.numberOfItemsInSection(id));

  // Sections.
  for (std::size_t i = 0; i < oldSections.size(); ++i) {
    if (!after.containsSection(oldSections[i])) result.deletedSections.push_back(i);
  }
  std::vector<std::size_t> keptSectionOld;
  std::vector<std::size_t> keptSectionNew;
  for (std::size_t i = 0; i < newSections.size(); ++i) {
    const auto old = before.indexOfSection(newSections[i]);
    if (!old) {
      result.insertedSections.push_back(i);
      continue;
    }
    keptSectionOld.push_back(*old);
    keptSectionNew.push_back(i);
  }
  const auto sectionsStay = stayingInOrder(keptSectionOld);
  for (std::size_t k = 0; k < keptSectionOld.size(); ++k) {
    if (!sectionsStay[k]) result.movedSections.push_back({keptSectionOld[k], keptSectionNew[k]});
  }
  for (const auto& id : after.reloadedSectionIdentifiers()) {
    if (before.containsSection(id)) result.reloadedSections.push_back(*after.indexOfSection(id));
  }

  // Items, by flat position so that order across sections counts. Positions are looked up
  // in maps made once, so a difference of long lists stays linear.
  struct Place {
    IndexPath path;
    std::size_t flat = 0;
  };
  const auto places = [](const DiffableDataSourceSnapshot<S, I, H, E>& snapshot,
                         const std::vector<S>& sections) {
    std::unordered_map<I, Place, H, E> found;
    found.reserve(snapshot.numberOfItems());
    std::size_t flat = 0;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      const auto& items = snapshot.itemIdentifiersInSection(sections[s]);
      for (std::size_t i = 0; i < items.size(); ++i)
        found.emplace(items[i], Place{{s, i}, flat++});
    }
    return found;
  };
  const auto oldPlaces = places(before, oldSections);
  // New positions are asked only about old items: a first fill of a long list skips them.
  const auto newPlaces = oldPlaces.empty() ? decltype(oldPlaces){} : places(after, newSections);

  for (std::size_t s = 0; s < oldSections.size(); ++s) {
    const auto& items = before.itemIdentifiersInSection(oldSections[s]);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!newPlaces.contains(items[i])) result.deletedItems.push_back({s, i});
    }
  }
  std::vector<std::size_t> keptOldFlat;
  std::vector<IndexPath> keptOldPath;
  std::vector<IndexPath> keptNewPath;
  std::vector<bool> changedSection;
  for (std::size_t s = 0; s < newSections.size(); ++s) {
    const auto& items = after.itemIdentifiersInSection(newSections[s]);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto old = oldPlaces.find(items[i]);
      if (old == oldPlaces.end()) {
        result.insertedItems.push_back({s, i});
        continue;
      }
      keptOldFlat.push_back(old->second.flat);
      keptOldPath.push_back(old->second.path);
      keptNewPath.push_back({s, i});
      changedSection.push_back(!(oldSections[old->second.path.section] == newSections[s]));
    }
  }
  const auto itemsStay = stayingInOrder(keptOldFlat);
  for (std::size_t k = 0; k < keptOldFlat.size(); ++k) {
    if (!itemsStay[k] || changedSection[k]) {
      result.movedItems.push_back({keptOldPath[k], keptNewPath[k]});
    }
  }
  for (const auto& item : after.reloadedItemIdentifiers()) {
    if (oldPlaces.contains(item)) result.reloadedItems.push_back(newPlaces.at(item).path);
  }
  for (const auto& item : after.reconfiguredItemIdentifiers()) {
    if (oldPlaces.contains(item)) result.reconfiguredItems.push_back(newPlaces.at(item).path);
  }
  return result;
}

}  // namespace platform::ui

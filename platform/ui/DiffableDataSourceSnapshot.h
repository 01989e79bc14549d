#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

namespace snapshot_detail {

// The value in an error message when it can be printed, else only the complaint.
template <class T>
std::string describe(const T& value) {
  if constexpr (requires(std::ostream & out, const T& v) { out << v; }) {
    std::ostringstream out;
    out << " (" << value << ")";
    return out.str();
  } else {
    return {};
  }
}

}  // namespace snapshot_detail

// What a collection view shows: sections in order, each with its items in order. Sections
// are named by identifiers compared with ==; items are compared by identity through
// `ItemHash` and `ItemEqual`, so screens can use entities whose equality is their identity
// (an entity and its copy after a rescan are the same item) by passing their own functors.
//
// Each section and each item appears at most once. Adding an identifier that is already in
// the snapshot, or naming one that is not, is a programming error: the call throws
// std::invalid_argument and leaves the snapshot unchanged.
//
// A plain value: copy it to change it without touching the one a data source shows.
template <class SectionID, class ItemID, class ItemHash = std::hash<ItemID>,
          class ItemEqual = std::equal_to<ItemID>>
class DiffableDataSourceSnapshot {
 public:
  using SectionIdentifier = SectionID;
  using ItemIdentifier = ItemID;

  // --- Reading

  std::size_t numberOfSections() const noexcept { return sections_.size(); }
  std::size_t numberOfItems() const noexcept { return where_.size(); }
  // Throws for a section that is not in the snapshot.
  std::size_t numberOfItemsInSection(const SectionID& section) const {
    return sectionNamed(section, "numberOfItemsInSection").items.size();
  }

  std::vector<SectionID> sectionIdentifiers() const {
    std::vector<SectionID> result;
    result.reserve(sections_.size());
    for (const auto& section : sections_)
      result.push_back(section.id);
    return result;
  }
  // Every item, section after section.
  std::vector<ItemID> itemIdentifiers() const {
    std::vector<ItemID> result;
    result.reserve(where_.size());
    for (const auto& section : sections_) {
      result.insert(result.end(), section.items.begin(), section.items.end());
    }
    return result;
  }
  // Throws for a section that is not in the snapshot.
  const std::vector<ItemID>& itemIdentifiersInSection(const SectionID& section) const {
    return sectionNamed(section, "itemIdentifiersInSection").items;
  }

  bool containsSection(const SectionID& section) const { return findSection(section) >= 0; }
  bool containsItem(const ItemID& item) const { return where_.contains(item); }

  std::optional<std::size_t> indexOfSection(const SectionID& section) const {
    const auto index = findSection(section);
    if (index < 0) return std::nullopt;
    return static_cast<std::size_t>(index);
  }
  // The item's position counted over all sections in order.
  std::optional<std::size_t> indexOfItem(const ItemID& item) const {
    const auto path = indexPathForItem(item);
    if (!path) return std::nullopt;
    std::size_t flat = path->item;
    for (std::size_t s = 0; s < path->section; ++s)
      flat += sections_[s].items.size();
    return flat;
  }
  std::optional<IndexPath> indexPathForItem(const ItemID& item) const {
    const auto found = where_.find(item);
    if (found == where_.end()) return std::nullopt;
    const auto section = sectionWithSerial(found->second);
    const auto& items = sections_[section].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (ItemEqual{}(items[i], item)) return IndexPath{section, i};
    }
    return std::nullopt;  // unreachable while the index is consistent
  }
  std::optional<SectionID> sectionIdentifierForSectionContainingItem(const ItemID& item) const {
    const auto found = where_.find(item);
    if (found == where_.end()) return std::nullopt;
    return sections_[sectionWithSerial(found->second)].id;
  }
  // nullptr for a position outside the snapshot.
  const ItemID* itemIdentifierForIndexPath(IndexPath path) const noexcept {
    if (path.section >= sections_.size()) return nullptr;
    const auto& items = sections_[path.section].items;
    if (path.item >= items.size()) return nullptr;
    return &items[path.item];
  }

  // Items marked for reload or reconfiguration since the snapshot was made, in snapshot order.
  std::vector<ItemID> reloadedItemIdentifiers() const { return marked(reloaded_); }
  std::vector<ItemID> reconfiguredItemIdentifiers() const { return marked(reconfigured_); }
  std::vector<SectionID> reloadedSectionIdentifiers() const {
    std::vector<SectionID> result;
    for (const auto& section : sections_) {
      if (section.reloaded) result.push_back(section.id);
    }
    return result;
  }

  // Drops the reload and reconfigure marks: a data source does so once it has shown them.
  void clearReloadMarks() {
    reloaded_.clear();
    reconfigured_.clear();
    for (auto& section : sections_)
      section.reloaded = false;
  }

  // --- Sections

  void appendSections(const std::vector<SectionID>& sections) {
    checkNewSections(sections, "appendSections");
    for (const auto& id : sections)
      sections_.push_back(Section{id, nextSerial_++, {}, false});
  }
  void insertSectionsBeforeSection(const std::vector<SectionID>& sections,
                                   const SectionID& before) {
    insertSectionsAt(sections, existingSection(before, "insertSectionsBeforeSection"),
                     "insertSectionsBeforeSection");
  }
  void insertSectionsAfterSection(const std::vector<SectionID>& sections, const SectionID& after) {
    insertSectionsAt(sections, existingSection(after, "insertSectionsAfterSection") + 1,
                     "insertSectionsAfterSection");
  }
  // Removes the sections with their items.
  void deleteSections(const std::vector<SectionID>& sections) {
    for (const auto& id : sections)
      existingSection(id, "deleteSections");
    for (const auto& id : sections) {
      const auto index = existingSection(id, "deleteSections");
      for (const auto& item : sections_[index].items)
        forget(item);
      sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  void moveSectionBeforeSection(const SectionID& section, const SectionID& before) {
    moveSection(section, before, false, "moveSectionBeforeSection");
  }
  void moveSectionAfterSection(const SectionID& section, const SectionID& after) {
    moveSection(section, after, true, "moveSectionAfterSection");
  }
  void reloadSections(const std::vector<SectionID>& sections) {
    for (const auto& id : sections)
      existingSection(id, "reloadSections");
    for (const auto& id : sections)
      sections_[existingSection(id, "reloadSections")].reloaded = true;
  }

  // --- Items

  // Into the last section; throws when there is none.
  void appendItems(const std::vector<ItemID>& items) {
    if (sections_.empty()) fail("appendItems", "there is no section to append to");
    appendInto(items, sections_.size() - 1, "appendItems");
  }
  void appendItems(const std::vector<ItemID>& items, const SectionID& section) {
    appendInto(items, existingSection(section, "appendItems"), "appendItems");
  }
  void insertItemsBeforeItem(const std::vector<ItemID>& items, const ItemID& before) {
    insertItemsNextTo(items, before, 0, "insertItemsBeforeItem");
  }
  void insertItemsAfterItem(const std::vector<ItemID>& items, const ItemID& after) {
    insertItemsNextTo(items, after, 1, "insertItemsAfterItem");
  }
  void deleteItems(const std::vector<ItemID>& items) {
    for (const auto& item : items)
      existingItem(item, "deleteItems");
    // One pass over the sections, so deleting many items stays linear.
    const ItemSet doomed(items.begin(), items.end());
    for (auto& section : sections_) {
      std::erase_if(section.items, [&](const ItemID& item) { return doomed.contains(item); });
    }
    for (const auto& item : doomed)
      forget(item);
  }
  // Removes every item and every section.
  void deleteAllItems() {
    sections_.clear();
    where_.clear();
    reloaded_.clear();
    reconfigured_.clear();
  }
  void moveItemBeforeItem(const ItemID& item, const ItemID& before) {
    moveItem(item, before, 0, "moveItemBeforeItem");
  }
  void moveItemAfterItem(const ItemID& item, const ItemID& after) {
    moveItem(item, after, 1, "moveItemAfterItem");
  }
  // Marks items whose cells are to be made again when the snapshot is applied.
  void reloadItems(const std::vector<ItemID>& items) {
    for (const auto& item : items)
      existingItem(item, "reloadItems");
    reloaded_.insert(items.begin(), items.end());
  }
  // Marks items whose existing cells are to be filled again, keeping the cells.
  void reconfigureItems(const std::vector<ItemID>& items) {
    for (const auto& item : items)
      existingItem(item, "reconfigureItems");
    reconfigured_.insert(items.begin(), items.end());
  }

 private:
  struct Section {
    SectionID id;
    std::uint64_t serial = 0;  // stable while sections move, unlike the index
    std::vector<ItemID> items;
    bool reloaded = false;
  };
  using ItemSet = std::unordered_set<ItemID, ItemHash, ItemEqual>;

  [[noreturn]] static void fail(const char* operation, const std::string& complaint) {
    throw std::invalid_argument(std::string("DiffableDataSourceSnapshot::") + operation + ": " +
                                complaint);
  }

  std::ptrdiff_t findSection(const SectionID& id) const {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      if (sections_[i].id == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  std::size_t existingSection(const SectionID& id, const char* operation) const {
    const auto index = findSection(id);
    if (index < 0) fail(operation, "no such section" + snapshot_detail::describe(id));
    return static_cast<std::size_t>(index);
  }
  const Section& sectionNamed(const SectionID& id, const char* operation) const {
    return sections_[existingSection(id, operation)];
  }
  std::size_t sectionWithSerial(std::uint64_t serial) const {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      if (sections_[i].serial == serial) return i;
    }
    return 0;  // unreachable while the index is consistent
  }
  void existingItem(const ItemID& item, const char* operation) const {
    if (!where_.contains(item)) fail(operation, "no such item" + snapshot_detail::describe(item));
  }

  void checkNewSections(const std::vector<SectionID>& sections, const char* operation) const {
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const bool repeated =
          findSection(sections[i]) >= 0 ||
          std::find(sections.begin(), sections.begin() + static_cast<std::ptrdiff_t>(i),
                    sections[i]) != sections.begin() + static_cast<std::ptrdiff_t>(i);
      if (repeated) {
        fail(operation, "duplicate section identifier" + snapshot_detail::describe(sections[i]));
      }
    }
  }
  void checkNewItems(const std::vector<ItemID>& items, const char* operation) const {
    ItemSet seen;
    seen.reserve(items.size());
    for (const auto& item : items) {
      if (where_.contains(item) || !seen.insert(item).second) {
        fail(operation, "duplicate item identifier" + snapshot_detail::describe(item));
      }
    }
  }

  void insertSectionsAt(const std::vector<SectionID>& sections, std::size_t index,
                        const char* operation) {
    checkNewSections(sections, operation);
    std::vector<Section> made;
    for (const auto& id : sections)
      made.push_back(Section{id, nextSerial_++, {}, false});
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(index), made.begin(),
                     made.end());
  }
  void moveSection(const SectionID& id, const SectionID& anchor, bool after,
                   const char* operation) {
    const auto from = existingSection(id, operation);
    existingSection(anchor, operation);
    if (id == anchor) return;
    Section moving = std::move(sections_[from]);
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(from));
    const auto to = existingSection(anchor, operation) + (after ? 1 : 0);
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
  }

  void appendInto(const std::vector<ItemID>& items, std::size_t section, const char* operation) {
    auto& target = sections_[section];
    // Recording each item is also the duplicate check, so a first fill of a long list hashes
    // every item once; a duplicate undoes what this call recorded.
    where_.reserve(where_.size() + items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (where_.emplace(items[i], target.serial).second) continue;
      for (std::size_t j = 0; j < i; ++j)
        where_.erase(items[j]);
      fail(operation, "duplicate item identifier" + snapshot_detail::describe(items[i]));
    }
    target.items.insert(target.items.end(), items.begin(), items.end());
  }
  void insertItemsNextTo(const std::vector<ItemID>& items, const ItemID& anchor, std::size_t offset,
                         const char* operation) {
    existingItem(anchor, operation);
    checkNewItems(items, operation);
    const auto path = *indexPathForItem(anchor);
    auto& target = sections_[path.section];
    target.items.insert(target.items.begin() + static_cast<std::ptrdiff_t>(path.item + offset),
                        items.begin(), items.end());
    for (const auto& item : items)
      where_.emplace(item, target.serial);
  }
  void moveItem(const ItemID& item, const ItemID& anchor, std::size_t offset,
                const char* operation) {
    existingItem(item, operation);
    existingItem(anchor, operation);
    if (ItemEqual{}(item, anchor)) return;
    const auto from = *indexPathForItem(item);
    ItemID moving = std::move(sections_[from.section].items[from.item]);
    sections_[from.section].items.erase(sections_[from.section].items.begin() +
                                        static_cast<std::ptrdiff_t>(from.item));
    const auto to = *indexPathForItem(anchor);
    auto& target = sections_[to.section];
    target.items.insert(target.items.begin() + static_cast<std::ptrdiff_t>(to.item + offset),
                        moving);
    where_.find(item)->second = target.serial;
  }
  void forget(const ItemID& item) {
    where_.erase(item);
    reloaded_.erase(item);
    reconfigured_.erase(item);
  }
  std::vector<ItemID> marked(const ItemSet& set) const {
    std::vector<ItemID> result;
    if (set.empty()) return result;
    for (const auto& section : sections_) {
      for (const auto& item : section.items) {
        if (set.contains(item)) result.push_back(item);
      }
    }
    return result;
  }

  std::vector<Section> sections_;
  std::unordered_map<ItemID, std::uint64_t, ItemHash, ItemEqual> where_;
  ItemSet reloaded_;
  ItemSet reconfigured_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace platform::ui

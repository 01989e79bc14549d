#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/foundation/RandomSource.h"
#include "platform/media/Item.h"

namespace platform::media {

// The player's queue as data: entries in queue order, each with an id that stays while the
// entry is in the queue, and a separate play order (play index → queue position) that
// shuffling rewrites without moving entries.
class PlayerQueue {
 public:
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

  struct Entry {
    std::uint64_t id = 0;  // never 0; unique over the life of the queue object
    ItemPtr item;
  };

  std::size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  // The entry at `playIndex` (below size()).
  const Entry& at(std::size_t playIndex) const { return entries_[order_[playIndex]]; }
  const std::vector<Entry>& entries() const noexcept { return entries_; }
  // Play index → queue position.
  const std::vector<std::size_t>& order() const noexcept { return order_; }

  // The play index of the entry `id`, trying `hint` first; npos when it is not queued.
  std::size_t playIndexOf(std::uint64_t id, std::size_t hint = npos) const noexcept;

  // Replaces everything; play order is queue order.
  void assign(std::vector<ItemPtr> items);
  // Replaces the play order; false, changing nothing, unless it is a permutation of the
  // queue positions.
  bool setOrder(std::vector<std::size_t> order);
  // Inserts `items` right after the entry at `playIndex`, both in queue order and in play
  // order; at the start of both when `playIndex` is npos.
  void insertAfter(std::size_t playIndex, const std::vector<ItemPtr>& items);
  // Adds `items` at the end of both orders.
  void append(const std::vector<ItemPtr>& items);

  // Each of these rewrites the play order and returns the new play index of the entry that
  // was at `keep` (npos when `keep` is npos).
  // Songs: the kept entry first, every other entry in random order.
  std::size_t shuffleSongs(std::size_t keep, foundation::RandomSource& random);
  // Albums: each album's entries together in queue order, the albums in random order with the
  // kept entry's album first. Entries without an album are albums of their own.
  std::size_t shuffleAlbums(std::size_t keep, foundation::RandomSource& random);
  // Queue order again.
  std::size_t restoreQueueOrder(std::size_t keep);

 private:
  std::vector<Entry> makeEntries(const std::vector<ItemPtr>& items);

  std::vector<Entry> entries_;      // queue order
  std::vector<std::size_t> order_;  // play index → queue position
  std::uint64_t nextId_ = 1;
};

}  // namespace platform::media

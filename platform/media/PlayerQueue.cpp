/*
 * Keeps entries in queue order and, separately, the play order as indices into them, so shuffling
 * rewrites only order_ while insertions must renumber it. Each entry gets its id from nextId_ in
 * makeEntries, so ids keep growing across assign, insertAfter and append. The shuffle methods
 * rebuild order_ from queue order and report where the entry at `keep` ended up, which lets a
 * caller keep the current item playing across a mode change.
 */
#include "platform/media/PlayerQueue.h"

#include <numeric>
#include <unordered_map>
#include <utility>

namespace platform::media {

namespace {

// Fisher-Yates over [from, size): each step swaps the last unshuffled slot with one chosen from
// the i - from slots at or before it; with from = 1, slot 0 never moves.
template <class T>
void shuffleRange(std::vector<T>& values, std::size_t from, foundation::RandomSource& random) {
  for (std::size_t i = values.size(); i > from + 1; --i) {
    const std::size_t j = from + random.uniformBelow(i - from);
    std::swap(values[i - 1], values[j]);
  }
}

}  // namespace

std::size_t PlayerQueue::playIndexOf(std::uint64_t id, std::size_t hint) const noexcept {
  // The hint is checked in constant time; only when it misses is every play index scanned.
  if (hint < order_.size() && entries_[order_[hint]].id == id) return hint;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (entries_[order_[i]].id == id) return i;
  }
  return npos;
}

std::vector<PlayerQueue::Entry> PlayerQueue::makeEntries(const std::vector<ItemPtr>& items) {
  std::vector<Entry> made;
  made.reserve(items.size());
  // nextId_ is never reset, so an id is not reused even after assign replaces the whole queue.
  for (const auto& item : items)
    made.push_back({.id = nextId_++, .item = item});
  return made;
}

void PlayerQueue::assign(std::vector<ItemPtr> items) {
  entries_ = makeEntries(items);
  order_.resize(entries_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
}

bool PlayerQueue::setOrder(std::vector<std::size_t> order) {
  if (order.size() != entries_.size()) return false;
  std::vector<bool> seen(order.size(), false);
  for (const std::size_t position : order) {
    if (position >= seen.size() || seen[position]) return false;
    seen[position] = true;
  }
  order_ = std::move(order);
  return true;
}

void PlayerQueue::insertAfter(std::size_t playIndex, const std::vector<ItemPtr>& items) {
  if (items.empty()) return;
  const bool atStart = playIndex >= order_.size();
  // The queue position just after the entry at playIndex; with order_ = [2, 0, 1] and playIndex 0
  // it is 3.
  const std::size_t position = atStart ? 0 : order_[playIndex] + 1;
  const std::size_t count = items.size();
  auto made = makeEntries(items);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position),
                  std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  // Positions at or after the insertion shift by count so that every old play index still names
  // the same entry; inserting 2 items at position 1 turns 1 into 3 and 2 into 4.
  for (auto& queuePosition : order_) {
    if (queuePosition >= position) queuePosition += count;
  }
  std::vector<std::size_t> inserted(count);
  std::iota(inserted.begin(), inserted.end(), position);
  // The new entries follow playIndex in play order too, in the order given.
  const std::size_t at = atStart ? 0 : playIndex + 1;
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
}

void PlayerQueue::append(const std::vector<ItemPtr>& items) {
  const std::size_t first = entries_.size();
  auto made = makeEntries(items);
  entries_.insert(entries_.end(), std::make_move_iterator(made.begin()),
                  std::make_move_iterator(made.end()));
  for (std::size_t position = first; position < entries_.size(); ++position)
    order_.push_back(position);
}

std::size_t PlayerQueue::shuffleSongs(std::size_t keep, foundation::RandomSource& random) {
  const bool keeping = keep < order_.size();
  const std::size_t kept = keeping ? order_[keep] : npos;
  // Starting from queue order discards any earlier shuffle.
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  // After iota order_[kept] equals kept, so this swap puts the kept entry at play index 0.
  if (keeping) std::swap(order_[0], order_[kept]);
  shuffleRange(order_, keeping ? 1 : 0, random);
  return keeping ? 0 : npos;
}

std::size_t PlayerQueue::shuffleAlbums(std::size_t keep, foundation::RandomSource& random) {
  const bool keeping = keep < order_.size();
  const std::size_t kept = keeping ? order_[keep] : npos;
  // Albums in the order they first appear in the queue, each with its positions in order.
  std::vector<std::vector<std::size_t>> albums;
  std::unordered_map<std::uint64_t, std::size_t> albumIndex;
  std::size_t keptAlbum = npos;
  for (std::size_t position = 0; position < entries_.size(); ++position) {
    // albumPersistentID 0 means no album, so such an entry never joins an existing group.
    const std::uint64_t album = entries_[position].item->data().albumPersistentID;
    std::size_t index = albums.size();
    if (album != 0) {
      const auto [found, added] = albumIndex.try_emplace(album, albums.size());
      index = found->second;
    }
    // A new group is made only when try_emplace added the album or the entry has no album.
    if (index == albums.size()) albums.emplace_back();
    albums[index].push_back(position);
    if (position == kept) keptAlbum = index;
  }
  std::vector<std::size_t> albumOrder(albums.size());
  std::iota(albumOrder.begin(), albumOrder.end(), std::size_t{0});
  // keptAlbum is always set here, because kept is a real queue position when keeping.
  if (keeping) std::swap(albumOrder[0], albumOrder[keptAlbum]);
  shuffleRange(albumOrder, keeping ? 1 : 0, random);

  order_.clear();
  std::size_t keptIndex = npos;
  for (const std::size_t album : albumOrder) {
    for (const std::size_t position : albums[album]) {
      // The kept entry's album comes first, but the entry keeps its place inside the album: with
      // album positions [4, 5, 6] and kept 5 the result is 1.
      if (position == kept) keptIndex = order_.size();
      order_.push_back(position);
    }
  }
  return keptIndex;
}

std::size_t PlayerQueue::restoreQueueOrder(std::size_t keep) {
  const std::size_t kept = keep < order_.size() ? order_[keep] : npos;
  // In queue order the play index equals the queue position, so the old queue position is the new
  // index.
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  return kept;
}

}  // namespace platform::media

#include "platform/media/LibrarySnapshot.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace platform::media {
namespace {

const std::string& orFallback(const std::string& preferred, const std::string& fallback) {
  return preferred.empty() ? fallback : preferred;
}

// The name a song is filed under in a grouping: its sort name, else its name.
const std::string& groupName(const SongTags& t, Grouping grouping) {
  switch (grouping) {
    case Grouping::Album:
      return orFallback(t.sortAlbum, t.album);
    case Grouping::Artist:
      return orFallback(t.sortArtist, t.artist);
    case Grouping::AlbumArtist:
      return orFallback(t.sortAlbumArtist, t.albumArtist);
    case Grouping::Composer:
      return orFallback(t.sortComposer, t.composer);
    case Grouping::Genre:
      return t.genre;
    default:
      return orFallback(t.sortTitle, t.title);
  }
}

std::uint64_t groupID(const ItemData& d, Grouping grouping) {
  switch (grouping) {
    case Grouping::Album:
      return d.albumPersistentID;
    case Grouping::Artist:
      return d.artistPersistentID;
    case Grouping::AlbumArtist:
      return d.albumArtistPersistentID;
    case Grouping::Composer:
      return d.composerPersistentID;
    case Grouping::Genre:
      return d.genrePersistentID;
    default:
      return d.persistentID;
  }
}

// One song's place in a grouping: its group, then its place inside the group.
struct Placement {
  std::uint64_t group;
  std::uint32_t albumRank;
  std::uint32_t disc;
  std::uint32_t track;
  std::uint32_t index;

  bool samePlace(const Placement& other) const noexcept {
    return group == other.group && albumRank == other.albumRank && disc == other.disc &&
           track == other.track;
  }
  bool operator<(const Placement& other) const noexcept {
    return std::tie(group, albumRank, disc, track, index) <
           std::tie(other.group, other.albumRank, other.disc, other.track, other.index);
  }
};

}  // namespace

LibrarySnapshot::LibrarySnapshot(Contents contents, std::shared_ptr<const TitleOrder> order)
    : items_(std::move(contents.items)),
      libraryCount_(items_.size()),
      playlists_(std::move(contents.playlists)),
      order_(std::move(order)) {
  items_.insert(items_.end(), contents.outsideItems.begin(), contents.outsideItems.end());
  if (contents.titleKeys.size() == libraryCount_) {
    titleKeys_ = std::move(contents.titleKeys);
    if (contents.titleOrder.size() == libraryCount_) titleOrder_ = std::move(contents.titleOrder);
  }
  indexOfID_.reserve(libraryCount_);
  for (std::uint32_t i = 0; i < libraryCount_; ++i) {
    indexOfID_.emplace(items_[i]->persistentID(), i);
  }
  for (std::size_t i = 0; i < playlists_.size(); ++i) {
    playlistOfID_.emplace(playlists_[i]->persistentID(), i);
  }
}

ItemPtr LibrarySnapshot::itemWithPersistentID(std::uint64_t persistentID) const {
  const auto found = indexOfID_.find(persistentID);
  return found == indexOfID_.end() ? nullptr : items_[found->second];
}

PlaylistPtr LibrarySnapshot::playlistWithPersistentID(std::uint64_t persistentID) const {
  const auto found = playlistOfID_.find(persistentID);
  return found == playlistOfID_.end() ? nullptr : playlists_[found->second];
}

void LibrarySnapshot::computeTitleOrder() const {
  // The library songs' keys, and perhaps their order, may have come with the contents.
  const std::size_t known = titleKeys_.size();
  const bool ordered = known > 0 && titleOrder_.size() == known;
  titleKeys_.resize(items_.size());
  for (std::size_t i = known; i < items_.size(); ++i)
    titleKeys_[i] = order_->keyFor(titleName(items_[i]->data().tags));
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    return titleKeys_[a] < titleKeys_[b];
  };
  if (ordered) {
    // Songs outside the library go after the equal keys before them, as a stable sort of
    // everything would place them.
    for (auto i = static_cast<std::uint32_t>(known); i < items_.size(); ++i)
      titleOrder_.insert(std::upper_bound(titleOrder_.begin(), titleOrder_.end(), i, before), i);
    return;
  }
  titleOrder_.resize(items_.size());
  std::iota(titleOrder_.begin(), titleOrder_.end(), 0U);
  std::stable_sort(titleOrder_.begin(), titleOrder_.end(), before);
}

const std::vector<std::uint32_t>& LibrarySnapshot::itemsInTitleOrder() const {
  std::call_once(titleOnce_, [this] { computeTitleOrder(); });
  return titleOrder_;
}

const TitleOrder::Key& LibrarySnapshot::itemTitleKey(std::uint32_t index) const {
  std::call_once(titleOnce_, [this] { computeTitleOrder(); });
  return titleKeys_[index];
}

void LibrarySnapshot::computeGroups(Grouping grouping, std::vector<Group>& out) const {
  // Songs inside a group: an album by disc and track; every other group album by album
  // (in the albums' title order), each by disc and track; songs alike in all that by title.
  std::vector<std::uint32_t> albumRank;
  if (grouping != Grouping::Album) {
    albumRank.assign(items_.size(), 0);
    std::uint32_t rank = 0;
    for (const Group& album : groups(Grouping::Album)) {
      for (const std::uint32_t item : album.items)
        albumRank[item] = rank;
      ++rank;
    }
  }
  // Sorted as one compact array, which keeps the sort off the items themselves; the index
  // last keeps songs alike in the order the library lists them, for the title order below.
  std::vector<Placement> placements(items_.size());
  for (std::uint32_t i = 0; i < items_.size(); ++i) {
    const ItemData& d = items_[i]->data();
    placements[i] = {groupID(d, grouping), albumRank.empty() ? 0 : albumRank[i], d.tags.discNumber,
                     d.tags.trackNumber, i};
  }
  std::sort(placements.begin(), placements.end());

  std::vector<std::pair<TitleOrder::Key, std::uint32_t>> alike;
  for (std::size_t start = 0; start < placements.size();) {
    Group group{placements[start].group, {}, {}};
    std::size_t end = start;
    while (end < placements.size() && placements[end].group == group.persistentID)
      ++end;
    group.items.reserve(end - start);
    for (std::size_t first = start; first < end;) {
      std::size_t last = first + 1;
      while (last < end && placements[last].samePlace(placements[first]))
        ++last;
      if (last - first == 1) {
        group.items.push_back(placements[first].index);
      } else {
        // Only songs that share a place need their titles' keys; the order of the whole
        // library's titles (by key, then index) would put them the same way.
        alike.clear();
        for (std::size_t i = first; i < last; ++i) {
          const std::uint32_t index = placements[i].index;
          alike.emplace_back(order_->keyFor(titleName(items_[index]->data().tags)), index);
        }
        std::sort(alike.begin(), alike.end());
        for (const auto& entry : alike)
          group.items.push_back(entry.second);
      }
      first = last;
    }
    group.key = order_->keyFor(groupName(items_[group.items.front()]->data().tags, grouping));
    out.push_back(std::move(group));
    start = end;
  }
  // Groups have distinct IDs, so this order is total.
  std::sort(out.begin(), out.end(), [](const Group& a, const Group& b) {
    if (a.key == b.key) return a.persistentID < b.persistentID;
    return a.key < b.key;
  });
}

const std::vector<LibrarySnapshot::Group>& LibrarySnapshot::groups(Grouping grouping) const {
  const auto slot = static_cast<std::size_t>(grouping);
  std::call_once(groupOnce_.at(slot), [&] { computeGroups(grouping, groups_[slot]); });
  return groups_[slot];
}

const std::vector<foundation::TextSearchKey>& LibrarySnapshot::searchKeys(
    const std::string& property) const {
  std::lock_guard lock(searchKeysMutex_);
  auto& slot = searchKeys_[property];
  if (!slot) {
    auto values = std::make_unique<std::vector<foundation::TextSearchKey>>();
    values->reserve(items_.size());
    for (const auto& item : items_) {
      values->emplace_back(item->valueForKey(property).stringValue());
    }
    slot = std::move(values);
  }
  return *slot;
}

}  // namespace platform::media

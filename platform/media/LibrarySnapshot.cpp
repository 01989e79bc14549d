#include "platform/media/LibrarySnapshot.h"

#include <algorithm>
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

}  // namespace

LibrarySnapshot::LibrarySnapshot(Contents contents, std::shared_ptr<const TitleOrder> order)
    : items_(std::move(contents.items)),
      libraryCount_(items_.size()),
      playlists_(std::move(contents.playlists)),
      order_(std::move(order)) {
  items_.insert(items_.end(), contents.outsideItems.begin(), contents.outsideItems.end());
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
  titleKeys_.resize(items_.size());
  titleOrder_.resize(items_.size());
  for (std::uint32_t i = 0; i < items_.size(); ++i) {
    titleKeys_[i] = order_->keyFor(groupName(items_[i]->data().tags, Grouping::Title));
    titleOrder_[i] = i;
  }
  std::stable_sort(titleOrder_.begin(), titleOrder_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return titleKeys_[a] < titleKeys_[b]; });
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
  // (in the albums' title order), each by disc and track.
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
  const auto& titleOrder = itemsInTitleOrder();
  std::unordered_map<std::uint64_t, std::size_t> groupOfID;
  for (const std::uint32_t index : titleOrder) {
    const ItemData& d = items_[index]->data();
    const std::uint64_t id = groupID(d, grouping);
    auto [slot, inserted] = groupOfID.emplace(id, out.size());
    if (inserted) out.push_back(Group{id, {}, {}});
    out[slot->second].items.push_back(index);
  }
  for (Group& group : out) {
    std::stable_sort(group.items.begin(), group.items.end(), [&](std::uint32_t a, std::uint32_t b) {
      const SongTags& ta = items_[a]->data().tags;
      const SongTags& tb = items_[b]->data().tags;
      const std::uint32_t ra = albumRank.empty() ? 0 : albumRank[a];
      const std::uint32_t rb = albumRank.empty() ? 0 : albumRank[b];
      return std::tie(ra, ta.discNumber, ta.trackNumber) <
             std::tie(rb, tb.discNumber, tb.trackNumber);
    });
    group.key = order_->keyFor(groupName(items_[group.items.front()]->data().tags, grouping));
  }
  std::stable_sort(out.begin(), out.end(), [](const Group& a, const Group& b) {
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

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/foundation/TextSearchKey.h"
#include "platform/media/Item.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/Playlist.h"
#include "platform/media/TitleOrder.h"

namespace platform::media {

// One immutable state of the library: every song, the songs known only from the user's
// listening (outside the library), and the playlists. Orders and groupings are computed on
// first use and kept. Safe to use from any thread.
class LibrarySnapshot {
 public:
  struct Contents {
    std::vector<ItemPtr> items;         // songs in the library
    std::vector<ItemPtr> outsideItems;  // songs outside the library that the user played or liked
    std::vector<PlaylistPtr> playlists;
    // The title keys of `items`, in their order, when the loader has made them already;
    // empty (or of another length): made on first use.
    std::vector<TitleOrder::Key> titleKeys;
    // With them, the positions of `items` stably sorted by those keys; else sorted on first
    // use.
    std::vector<std::uint32_t> titleOrder;
  };

  // The songs of one album, artist, album artist, composer or genre, in collection order.
  struct Group {
    std::uint64_t persistentID = 0;
    TitleOrder::Key key;
    std::vector<std::uint32_t> items;  // indices into allItems()
  };

  LibrarySnapshot(Contents contents, std::shared_ptr<const TitleOrder> order);
  LibrarySnapshot(const LibrarySnapshot&) = delete;
  LibrarySnapshot& operator=(const LibrarySnapshot&) = delete;

  // Library songs first, then outside songs; positions are stable for this snapshot.
  const std::vector<ItemPtr>& allItems() const noexcept { return items_; }
  std::size_t libraryItemCount() const noexcept { return libraryCount_; }
  bool isInLibrary(std::uint32_t index) const noexcept { return index < libraryCount_; }
  const std::vector<PlaylistPtr>& playlists() const noexcept { return playlists_; }
  const TitleOrder& titleOrder() const noexcept { return *order_; }

  // The library song with that ID, or null.
  ItemPtr itemWithPersistentID(std::uint64_t persistentID) const;
  // The playlist with that ID, or null.
  PlaylistPtr playlistWithPersistentID(std::uint64_t persistentID) const;

  // The name a song is filed under in title order: its sort title, else its title.
  static const std::string& titleName(const SongTags& tags) {
    return tags.sortTitle.empty() ? tags.title : tags.sortTitle;
  }

  // All songs (library and outside) in title order: sort title, else title.
  const std::vector<std::uint32_t>& itemsInTitleOrder() const;
  const TitleOrder::Key& itemTitleKey(std::uint32_t index) const;
  // Album, Artist, AlbumArtist, Composer or Genre groups in title order of their names.
  const std::vector<Group>& groups(Grouping grouping) const;
  // Search keys of a text property for every song (by allItems() index), for fast
  // "contains" filters. Only for properties that never change within a snapshot (tags).
  const std::vector<foundation::TextSearchKey>& searchKeys(const std::string& property) const;

 private:
  void computeTitleOrder() const;
  void computeGroups(Grouping grouping, std::vector<Group>& out) const;

  std::vector<ItemPtr> items_;
  std::size_t libraryCount_ = 0;
  std::vector<PlaylistPtr> playlists_;
  std::shared_ptr<const TitleOrder> order_;
  std::unordered_map<std::uint64_t, std::uint32_t> indexOfID_;
  std::unordered_map<std::uint64_t, std::size_t> playlistOfID_;

  mutable std::once_flag titleOnce_;
  // Given at construction for the library songs, or written once under titleOnce_.
  mutable std::vector<TitleOrder::Key> titleKeys_;
  mutable std::vector<std::uint32_t> titleOrder_;  // written once under titleOnce_
  mutable std::array<std::once_flag, 8> groupOnce_;
  mutable std::array<std::vector<Group>, 8> groups_;  // each written once under groupOnce_
  mutable std::mutex searchKeysMutex_;
  mutable std::map<std::string, std::unique_ptr<std::vector<foundation::TextSearchKey>>>
      searchKeys_;  // guarded by searchKeysMutex_; entries never change once made
};

}  // namespace platform::media

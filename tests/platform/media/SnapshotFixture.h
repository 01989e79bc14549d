/*
 * Builds LibrarySnapshot objects in memory from tags given one song at a time. Songs and outside
 * songs go into three parallel vectors: tags, an outside flag and a store URI. Playlists keep song
 * indices in call order, counting both kinds of song. build() turns every song into an Item with
 * its derived ids, then resolves the playlist indices against those items. So all song and
 * playlist calls must come before build(). FixedSnapshot returns one given snapshot through the
 * SnapshotSource interface, and titles() lists item titles in order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/LibrarySnapshot.h"
#include "platform/media/NameKey.h"
#include "platform/media/SnapshotSource.h"

namespace platform::media::testing {

// Builds small snapshots in memory, for query and entity tests that need no files.
class SnapshotBuilder {
 public:
  // Returns a reference into songs_. Use it before the next song or outsideSong call, since
  // emplace_back may reallocate the vector and leave the reference dangling.
  SongTags& song(std::string title, std::string artist = {}, std::string album = {}) {
    auto& tags = songs_.emplace_back();
    tags.title = std::move(title);
    tags.artist = std::move(artist);
    tags.album = std::move(album);
    // outside_ gets one entry per song, so index i in songs_ and outside_ always refers to the
    // same song.
    outside_.push_back(false);
    return tags;
  }
  SongTags& outsideSong(std::string title, std::string uri) {
    auto& tags = song(std::move(title));
    outside_.back() = true;
    // uris_ only grows here, so songs added earlier get empty URIs and only the last one gets uri.
    uris_.resize(songs_.size());
    uris_.back() = std::move(uri);
    return tags;
  }
  // The indices count every song and outside song in the order they were added; build() looks them
  // up with at().
  void playlist(PlaylistData data, std::vector<std::size_t> songIndices) {
    playlists_.push_back({std::move(data), std::move(songIndices)});
  }

  std::shared_ptr<const LibrarySnapshot> build() {
    LibrarySnapshot::Contents contents;
    std::vector<ItemPtr> all;
    // Songs added by song() after the last outsideSong have no URI slot yet; this gives them empty
    // strings so uris_[i] below is valid for every i.
    uris_.resize(songs_.size());
    for (std::size_t i = 0; i < songs_.size(); ++i) {
      auto data = std::make_shared<ItemData>();
      data->tags = songs_[i];
      // Library songs get 1000 plus their position, so the third song added gets 1002. Outside
      // songs all get 0 and are marked as not in the library.
      data->persistentID = outside_[i] ? 0 : 1000 + i;
      data->existsInLibrary = !outside_[i];
      data->playbackStoreID = uris_[i];
      const SongTags& t = songs_[i];
      // Songs with equal album artist, artist, album and compilation values get the same album id.
      // The artist, album artist, composer and genre ids below each come from a single name.
      data->albumPersistentID = albumHash(t.albumArtist, t.artist, t.album, t.compilation);
      data->artistPersistentID = nameHash(t.artist);
      data->albumArtistPersistentID = nameHash(t.albumArtist);
      data->composerPersistentID = nameHash(t.composer);
      data->genrePersistentID = nameHash(t.genre);
      auto item = std::make_shared<Item>(std::move(data), std::make_shared<UserState>());
      // all keeps every item in call order, inside or outside. The playlist indices resolve
      // against it, while contents splits the items into two lists.
      all.push_back(item);
      (outside_[i] ? contents.outsideItems : contents.items).push_back(item);
    }
    for (auto& [data, indices] : playlists_) {
      std::vector<ItemPtr> items;
      for (const std::size_t index : indices)
        items.push_back(all.at(index));
      contents.playlists.push_back(std::make_shared<Playlist>(
          std::make_shared<PlaylistData>(data), std::move(items), std::make_shared<UserState>()));
    }
    // Every snapshot gets a new TitleOrder for "en_US".
    return std::make_shared<LibrarySnapshot>(std::move(contents),
                                             std::make_shared<TitleOrder>("en_US"));
  }

 private:
  std::vector<SongTags> songs_;
  std::vector<bool> outside_;
  std::vector<std::string> uris_;
  std::vector<std::pair<PlaylistData, std::vector<std::size_t>>> playlists_;
};

// A SnapshotSource whose snapshot() returns the same pointer on every call, for code that reads
// snapshots through that interface.
class FixedSnapshot final : public SnapshotSource {
 public:
  explicit FixedSnapshot(std::shared_ptr<const LibrarySnapshot> snapshot)
      : snapshot_(std::move(snapshot)) {}
  std::shared_ptr<const LibrarySnapshot> snapshot() const override { return snapshot_; }

 private:
  std::shared_ptr<const LibrarySnapshot> snapshot_;
};

// Keeps the items' order and duplicates, so tests can compare with ElementsAre.
inline std::vector<std::string> titles(const std::vector<ItemPtr>& items) {
  std::vector<std::string> out;
  for (const auto& item : items)
    out.push_back(item->data().tags.title);
  return out;
}

}  // namespace platform::media::testing

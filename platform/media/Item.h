#pragma once

#include <memory>
#include <string_view>

#include "platform/media/Entity.h"
#include "platform/media/ItemData.h"
#include "platform/media/UserState.h"

namespace platform::media {

class PropertyWriter;

// One song. Its file's data is immutable and shared; its user state (counts, rating, liked
// state) is shared with every other copy of the same song and changes through setValue.
//
// Properties read by name (valueForKey): "persistentID", "title", "sortTitle",
// "albumTitle", "sortAlbumTitle", "artist", "sortArtist", "albumArtist", "sortAlbumArtist",
// "composer", "sortComposer", "genre", "userGrouping", "comments", "lyrics" (strings, absent
// when empty); "playCount", "skipCount", "rating", "likedState", "year", "discNumber",
// "discCount", "albumTrackNumber", "albumTrackCount", "mediaType", "fileSize" and the five
// "…PersistentID" groupings (unsigned); "playbackDuration" (double seconds);
// "lastPlayedDate", "lastSkippedDate", "dateAdded", "releaseDate" (dates, absent when never
// set); "isCompilation", "isExplicitItem", "isCloudItem" (also "cloudItem"),
// "existsInLibrary" (bools); "playbackStoreID", "assetURL" (strings).
class Item final : public Entity {
 public:
  Item(std::shared_ptr<const ItemData> data, std::shared_ptr<UserState> user,
       std::shared_ptr<PropertyWriter> writer = nullptr);

  Kind kind() const noexcept override { return Kind::Item; }
  std::uint64_t persistentID() const noexcept override { return data_->persistentID; }
  foundation::Value valueForKey(std::string_view key) const override;
  // Writable: "likedState" (0, 1 or 2) and "rating" (0 to 5).
  bool setValue(const foundation::Value& value, std::string_view property) const override;
  bool isEqual(const Entity& other) const noexcept override;
  std::size_t hash() const noexcept override;

  const ItemData& data() const noexcept { return *data_; }
  const std::shared_ptr<const ItemData>& sharedData() const noexcept { return data_; }
  const UserState& user() const noexcept { return *user_; }
  const std::shared_ptr<UserState>& sharedUser() const noexcept { return user_; }
  const std::shared_ptr<PropertyWriter>& writer() const noexcept { return writer_; }
  // The song's cover, or null when it has none.
  const std::shared_ptr<const Artwork>& artwork() const noexcept { return data_->artwork; }

 private:
  std::shared_ptr<const ItemData> data_;
  std::shared_ptr<UserState> user_;
  std::shared_ptr<PropertyWriter> writer_;
};

using ItemPtr = std::shared_ptr<const Item>;

}  // namespace platform::media

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/media/Collection.h"
#include "platform/media/UserState.h"

namespace platform::media {

// What the library knows of a playlist or playlist folder.
struct PlaylistData {
  std::uint64_t persistentID = 0;
  std::string name;
  std::string cloudGlobalID;  // "pl.u-…" for playlists made in the program, else ""
  bool isFolder = false;
  bool isHidden = false;
  std::uint64_t parentPersistentID = 0;  // 0 at the top level
  foundation::Date dateCreated;
  foundation::Date dateModified;
  std::string path;  // the playlist file, or the folder for a playlist folder
};

// A playlist (a collection with grouping Playlist) or a playlist folder, whose items are
// those of the playlists inside it.
//
// Properties: "name", "persistentID", "cloudGlobalID" (strings may be ""), "isFolder",
// "isHidden", "isEditable" (bools), "parentPersistentID" (unsigned, 0 at the top),
// "playlistPersistentID" (unsigned, the persistent ID), "dateCreated", "dateModified" (dates,
// absent when unknown), "likedState" (unsigned), and those of Collection.
class Playlist final : public Collection {
 public:
  Playlist(std::shared_ptr<const PlaylistData> data, std::vector<ItemPtr> items,
           std::shared_ptr<UserState> user, std::shared_ptr<PropertyWriter> writer = nullptr);

  Kind kind() const noexcept override { return Kind::Playlist; }
  foundation::Value valueForKey(std::string_view key) const override;
  // Writable: "likedState" (0, 1 or 2).
  bool setValue(const foundation::Value& value, std::string_view property) const override;

  const PlaylistData& data() const noexcept { return *data_; }
  const std::string& name() const noexcept { return data_->name; }
  // A playlist made in the program, which can be changed.
  bool isEditable() const noexcept { return data_->cloudGlobalID.starts_with("pl.u"); }
  const UserState& user() const noexcept { return *user_; }

 private:
  std::shared_ptr<const PlaylistData> data_;
  std::shared_ptr<UserState> user_;
  std::shared_ptr<PropertyWriter> writer_;
};

using PlaylistPtr = std::shared_ptr<const Playlist>;

}  // namespace platform::media

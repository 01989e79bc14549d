/*
 * Exposes a playlist's library data through Collection's key-value interface, reading from shared
 * PlaylistData and UserState, and passes writes on to an optional PropertyWriter.
 */
#include "platform/media/Playlist.h"

#include "platform/media/PropertyWriter.h"

namespace platform::media {

using foundation::Value;

Playlist::Playlist(std::shared_ptr<const PlaylistData> data, std::vector<ItemPtr> items,
                   std::shared_ptr<UserState> user, std::shared_ptr<PropertyWriter> writer)
    : Collection(Grouping::Playlist, data->persistentID, std::move(items)),
      data_(std::move(data)),
      user_(std::move(user)),
      writer_(std::move(writer)) {}

Value Playlist::valueForKey(std::string_view key) const {
  const PlaylistData& d = *data_;
  const auto date = [](foundation::Date value) {
    // The reference date stands for an unknown date, and it is returned as an empty Value so the
    // property is absent.
    return value.isReferenceDate() ? Value() : Value(value);
  };
  if (key == "name") return Value(d.name);
  if (key == "cloudGlobalID") return Value(d.cloudGlobalID);
  if (key == "isFolder") return Value(d.isFolder);
  if (key == "isHidden") return Value(d.isHidden);
  if (key == "isEditable") return Value(isEditable());
  if (key == "parentPersistentID") return Value(d.parentPersistentID);
  if (key == "playlistPersistentID") return Value(d.persistentID);
  if (key == "dateCreated") return date(d.dateCreated);
  if (key == "dateModified") return date(d.dateModified);
  // The liked state is reported as an unsigned number, not as its enum.
  if (key == "likedState") return Value(static_cast<std::uint64_t>(user_->likedState()));
  // Any key not handled above goes to Collection.
  return Collection::valueForKey(key);
}

bool Playlist::setValue(const Value& value, std::string_view property) const {
  // Without a writer every property is read-only.
  if (!writer_) return false;
  return writer_->writePlaylistProperty(*this, property, value);
}

}  // namespace platform::media

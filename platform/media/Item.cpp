/*
 * Answers reads of a song's properties by name: a name is looked up in a static table, and the
 * matching field is taken from the shared file data, its tags or the live user state. Empty
 * strings and unset dates come back as empty Values. Writes go to the PropertyWriter the item was
 * made with. Equality and hashing follow the song's identity: the persistent ID inside the
 * library, the store ID outside it.
 */
#include "platform/media/Item.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/media/PropertyWriter.h"

namespace platform::media {
namespace {

using foundation::Value;

// One case for each readable property. The switch in valueForKey turns each case into a Value.
enum class Key {
  PersistentID,
  Title,
  SortTitle,
  AlbumTitle,
  SortAlbumTitle,
  Artist,
  SortArtist,
  AlbumArtist,
  SortAlbumArtist,
  Composer,
  SortComposer,
  Genre,
  UserGrouping,
  Comments,
  Lyrics,
  PlayCount,
  SkipCount,
  PlaybackDuration,
  LastPlayedDate,
  LastSkippedDate,
  DateAdded,
  ReleaseDate,
  Year,
  Rating,
  LikedState,
  AlbumPersistentID,
  ArtistPersistentID,
  AlbumArtistPersistentID,
  ComposerPersistentID,
  GenrePersistentID,
  DiscNumber,
  DiscCount,
  AlbumTrackNumber,
  AlbumTrackCount,
  IsCompilation,
  IsExplicitItem,
  IsCloudItem,
  MediaType,
  PlaybackStoreID,
  ExistsInLibrary,
  FileSize,
  AssetURL,
};

const std::unordered_map<std::string_view, Key>& keys() {
  // Built once, on the first call; C++ makes that first initialisation of a function-local static
  // happen only once across threads. The string_view keys refer to string literals, so they never
  // dangle. "cloudItem" is a second name for the same case as "isCloudItem".
  static const std::unordered_map<std::string_view, Key> table = {
      {"persistentID", Key::PersistentID},
      {"title", Key::Title},
      {"sortTitle", Key::SortTitle},
      {"albumTitle", Key::AlbumTitle},
      {"sortAlbumTitle", Key::SortAlbumTitle},
      {"artist", Key::Artist},
      {"sortArtist", Key::SortArtist},
      {"albumArtist", Key::AlbumArtist},
      {"sortAlbumArtist", Key::SortAlbumArtist},
      {"composer", Key::Composer},
      {"sortComposer", Key::SortComposer},
      {"genre", Key::Genre},
      {"userGrouping", Key::UserGrouping},
      {"comments", Key::Comments},
      {"lyrics", Key::Lyrics},
      {"playCount", Key::PlayCount},
      {"skipCount", Key::SkipCount},
      {"playbackDuration", Key::PlaybackDuration},
      {"lastPlayedDate", Key::LastPlayedDate},
      {"lastSkippedDate", Key::LastSkippedDate},
      {"dateAdded", Key::DateAdded},
      {"releaseDate", Key::ReleaseDate},
      {"year", Key::Year},
      {"rating", Key::Rating},
      {"likedState", Key::LikedState},
      {"albumPersistentID", Key::AlbumPersistentID},
      {"artistPersistentID", Key::ArtistPersistentID},
      {"albumArtistPersistentID", Key::AlbumArtistPersistentID},
      {"composerPersistentID", Key::ComposerPersistentID},
      {"genrePersistentID", Key::GenrePersistentID},
      {"discNumber", Key::DiscNumber},
      {"discCount", Key::DiscCount},
      {"albumTrackNumber", Key::AlbumTrackNumber},
      {"albumTrackCount", Key::AlbumTrackCount},
      {"isCompilation", Key::IsCompilation},
      {"isExplicitItem", Key::IsExplicitItem},
      {"isCloudItem", Key::IsCloudItem},
      {"cloudItem", Key::IsCloudItem},
      {"mediaType", Key::MediaType},
      {"playbackStoreID", Key::PlaybackStoreID},
      {"existsInLibrary", Key::ExistsInLibrary},
      {"fileSize", Key::FileSize},
      {"assetURL", Key::AssetURL},
  };
  return table;
}

Value text(const std::string& value) {
  // An empty string is reported as an absent value, not as "".
  return value.empty() ? Value() : Value(value);
}
Value date(foundation::Date value) {
  // The reference date marks a date that was never set, so it is reported as absent.
  return value.isReferenceDate() ? Value() : Value(value);
}
Value number(std::uint64_t value) {
  return Value(value);
}

}  // namespace

Item::Item(std::shared_ptr<const ItemData> data, std::shared_ptr<UserState> user,
           std::shared_ptr<PropertyWriter> writer)
    : data_(std::move(data)), user_(std::move(user)), writer_(std::move(writer)) {}

Value Item::valueForKey(std::string_view key) const {
  const auto found = keys().find(key);
  // An unknown name gives an empty Value, the same as an absent property.
  if (found == keys().end()) return {};
  const ItemData& d = *data_;
  const SongTags& t = d.tags;
  switch (found->second) {
    case Key::PersistentID:
      return number(d.persistentID);
    case Key::Title:
      return text(t.title);
    case Key::SortTitle:
      return text(t.sortTitle);
    case Key::AlbumTitle:
      return text(t.album);
    case Key::SortAlbumTitle:
      return text(t.sortAlbum);
    case Key::Artist:
      return text(t.artist);
    case Key::SortArtist:
      return text(t.sortArtist);
    case Key::AlbumArtist:
      return text(t.albumArtist);
    case Key::SortAlbumArtist:
      return text(t.sortAlbumArtist);
    case Key::Composer:
      return text(t.composer);
    case Key::SortComposer:
      return text(t.sortComposer);
    case Key::Genre:
      return text(t.genre);
    case Key::UserGrouping:
      return text(t.grouping);
    case Key::Comments:
      return text(t.comments);
    case Key::Lyrics:
      return text(t.lyrics);
    case Key::PlayCount:
      // Counts, dates, rating and liked state are read from the shared UserState at each call, so
      // they show changes made through any copy of the song.
      return number(user_->playCount());
    case Key::SkipCount:
      return number(user_->skipCount());
    case Key::PlaybackDuration:
      return Value(t.duration);
    case Key::LastPlayedDate:
      return date(user_->lastPlayedDate());
    case Key::LastSkippedDate:
      return date(user_->lastSkippedDate());
    case Key::DateAdded:
      return date(d.dateAdded);
    case Key::ReleaseDate:
      // A release date that is missing and one equal to the reference date both read as absent.
      return t.releaseDate ? date(*t.releaseDate) : Value();
    case Key::Year:
      return number(t.year);
    case Key::Rating:
      return number(user_->rating());
    case Key::LikedState:
      return number(user_->likedState());
    case Key::AlbumPersistentID:
      return number(d.albumPersistentID);
    case Key::ArtistPersistentID:
      return number(d.artistPersistentID);
    case Key::AlbumArtistPersistentID:
      return number(d.albumArtistPersistentID);
    case Key::ComposerPersistentID:
      return number(d.composerPersistentID);
    case Key::GenrePersistentID:
      return number(d.genrePersistentID);
    case Key::DiscNumber:
      return number(t.discNumber);
    case Key::DiscCount:
      return number(t.discCount);
    case Key::AlbumTrackNumber:
      return number(t.trackNumber);
    case Key::AlbumTrackCount:
      return number(t.trackCount);
    case Key::IsCompilation:
      return Value(t.compilation);
    case Key::IsExplicitItem:
      return Value(t.explicitContent);
    case Key::IsCloudItem:
      return Value(d.isCloudItem);
    case Key::MediaType:
      // The enum's underlying number is returned, not a name.
      return number(static_cast<std::uint64_t>(d.mediaType));
    case Key::PlaybackStoreID:
      // Not passed through text(), so an empty store ID is returned as an empty string rather than
      // as absent.
      return Value(d.playbackStoreID);
    case Key::ExistsInLibrary:
      return Value(d.existsInLibrary);
    case Key::FileSize:
      return number(d.fileSize);
    case Key::AssetURL:
      return text(d.assetURL);
  }
  // Reached only by a Key value that no case above handles.
  return {};
}

bool Item::setValue(const Value& value, std::string_view property) const {
  // An item made without a writer rejects every write.
  if (!writer_) return false;
  return writer_->writeItemProperty(*this, property, value);
}

bool Item::isEqual(const Entity& other) const noexcept {
  if (this == &other) return true;
  if (other.kind() != Kind::Item) return false;
  const auto& item = static_cast<const Item&>(other);
  // A library song never equals an item outside the library.
  if (data_->existsInLibrary != item.data_->existsInLibrary) return false;
  if (data_->existsInLibrary) return data_->persistentID == item.data_->persistentID;
  // Two items outside the library are equal only when they share a non-empty store ID. Two with
  // empty IDs are equal only when they are the same object.
  return !data_->playbackStoreID.empty() && data_->playbackStoreID == item.data_->playbackStoreID;
}

std::size_t Item::hash() const noexcept {
  // Hashes the same field that isEqual compares, so equal items always hash alike.
  if (data_->existsInLibrary) return std::hash<std::uint64_t>()(data_->persistentID);
  return std::hash<std::string>()(data_->playbackStoreID);
}

}  // namespace platform::media

#include "platform/media/LibraryLoader.h"

#include <functional>
#include <unordered_map>

#include <sys/stat.h>

#include "platform/foundation/Log.h"
#include "platform/media/NameKey.h"

namespace platform::media {
namespace {

foundation::Date modificationDate(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return foundation::Date::fromUnixSeconds(static_cast<double>(info.st_mtim.tv_sec) +
                                           static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
}

void fillGroupIDs(ItemData& data) {
  const SongTags& t = data.tags;
  data.albumPersistentID = albumHash(t.albumArtist, t.artist, t.album, t.compilation);
  data.artistPersistentID = nameHash(t.artist);
  data.albumArtistPersistentID = nameHash(t.albumArtist);
  data.composerPersistentID = nameHash(t.composer);
  data.genrePersistentID = nameHash(t.genre);
}

bool isStream(std::string_view uri) {
  return uri.starts_with("http://") || uri.starts_with("https://");
}

}  // namespace

LibraryLoader::LibraryLoader(std::shared_ptr<FileArtwork::Context> artwork, UserStateTable& states,
                             std::shared_ptr<PropertyWriter> writer,
                             std::shared_ptr<const TitleOrder> order,
                             AppPlaylistStore* appPlaylists)
    : artwork_(std::move(artwork)),
      states_(states),
      writer_(std::move(writer)),
      order_(std::move(order)),
      appPlaylists_(appPlaylists) {}

std::string LibraryLoader::fileURL(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') ||
                       std::string_view("/-._~").find(c) != std::string_view::npos;
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 15];
    }
  }
  return url;
}

ItemPtr LibraryLoader::outsideItem(const OutsideItemRecord& record) const {
  auto data = std::make_shared<ItemData>();
  data->persistentID = 0;
  data->userRecordKey = record.user.id;
  data->playbackStoreID = record.storeID;
  data->existsInLibrary = false;
  data->isCloudItem = isStream(record.storeID);
  data->assetURL = (data->isCloudItem || record.storeID.find("://") != std::string::npos)
                       ? record.storeID
                       : fileURL(record.storeID);
  data->path = data->isCloudItem ? std::string() : record.storeID;
  data->tags.title = record.details.title;
  data->tags.artist = record.details.artist;
  data->tags.album = record.details.album;
  data->tags.duration = record.details.duration;
  data->dateAdded = record.user.dateAdded;
  fillGroupIDs(*data);
  auto state = record.user.id != 0 ? states_.song(record.user.id) : std::make_shared<UserState>();
  UserStateTable::apply(*state, record.user);
  return std::make_shared<Item>(std::move(data), std::move(state), writer_);
}

std::shared_ptr<const LibrarySnapshot> LibraryLoader::load(LibraryDatabase& library,
                                                           UserDatabase& user) const {
  auto songs = library.loadSongs();
  auto identities = user.identities();

  std::vector<IdentityRequest> missing;
  for (const auto& song : songs) {
    if (!identities.contains(song.path)) {
      missing.push_back(
          {song.path, foundation::Date::fromUnixSeconds(
                          static_cast<double>(song.stamp.modifiedNanoseconds) / 1e9)});
    }
  }
  if (!missing.empty()) {
    const auto assigned = user.assignIdentities(missing);
    for (std::size_t i = 0; i < missing.size(); ++i)
      identities[missing[i].path] = assigned[i];
  }
  const auto records = user.loadSongRecords();

  LibrarySnapshot::Contents contents;
  contents.items.reserve(songs.size());
  std::unordered_map<std::string, ItemPtr> byPath;
  byPath.reserve(songs.size());
  for (auto& song : songs) {
    const SongIdentity& identity = identities.at(song.path);
    auto data = std::make_shared<ItemData>();
    data->persistentID = identity.persistentID;
    data->userRecordKey = identity.persistentID;
    data->dateAdded = identity.dateAdded;
    data->assetURL = fileURL(song.path);
    data->fileSize = song.stamp.size;
    data->mediaType = song.mediaType;
    data->artwork =
        std::make_shared<FileArtwork>(artwork_, song.path, song.stamp, song.tags.hasEmbeddedCover);
    data->path = std::move(song.path);
    data->tags = std::move(song.tags);
    fillGroupIDs(*data);
    auto state = states_.song(identity.persistentID);
    if (const auto record = records.find(identity.persistentID); record != records.end()) {
      UserStateTable::apply(*state, record->second);
    }
    auto item = std::make_shared<Item>(std::move(data), std::move(state), writer_);
    byPath.emplace(item->data().path, item);
    contents.items.push_back(std::move(item));
  }

  std::unordered_map<std::string, ItemPtr> outsideByURI;
  for (const auto& record : user.outsideItems()) {
    auto item = outsideItem(record);
    outsideByURI.emplace(record.storeID, item);
    contents.outsideItems.push_back(std::move(item));
  }

  // Playlists: entries resolve to library songs by path, streams to outside items.
  const auto stored = library.loadPlaylists();
  std::unordered_map<std::string, std::uint64_t> idOfPath;
  for (const auto& playlist : stored)
    idOfPath.emplace(playlist.filePath, playlist.id);
  // Songs of the library by path; streams as items outside the library; anything else
  // (a file that is gone) is left out.
  const auto resolve = [&](const std::string& location, const std::string& title,
                           std::vector<ItemPtr>& items) {
    if (const auto found = byPath.find(location); found != byPath.end()) {
      items.push_back(found->second);
    } else if (isStream(location)) {
      auto& item = outsideByURI[location];
      if (!item) {
        OutsideItemRecord record;
        record.storeID = location;
        record.details.title = title.empty() ? location : title;
        item = outsideItem(record);
      }
      items.push_back(item);
    }
  };
  std::unordered_map<std::uint64_t, std::vector<ItemPtr>> itemsOf;
  for (const auto& playlist : stored) {
    auto& items = itemsOf[playlist.id];
    for (const auto& entry : playlist.entries) {
      resolve(entry.location, entry.title.value_or(std::string()), items);
    }
  }
  // A folder holds the songs of every playlist inside it, in order.
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> childrenOf;
  for (const auto& playlist : stored) {
    if (const auto parent = idOfPath.find(playlist.parentPath); parent != idOfPath.end()) {
      childrenOf[parent->second].push_back(playlist.id);
    }
  }
  std::function<std::vector<ItemPtr>(std::uint64_t, int)> folderItems = [&](std::uint64_t id,
                                                                            int depth) {
    std::vector<ItemPtr> items = itemsOf[id];
    if (depth > 64) return items;  // a loop in the stored tree: stop rather than recurse
    for (const std::uint64_t child : childrenOf[id]) {
      auto more = folderItems(child, depth + 1);
      items.insert(items.end(), more.begin(), more.end());
    }
    return items;
  };
  for (const auto& playlist : stored) {
    auto data = std::make_shared<PlaylistData>();
    data->persistentID = playlist.id;
    data->name = playlist.name;
    data->isFolder = playlist.isFolder;
    data->path = playlist.filePath;
    if (const auto parent = idOfPath.find(playlist.parentPath); parent != idOfPath.end()) {
      data->parentPersistentID = parent->second;
    }
    data->dateModified = modificationDate(playlist.filePath);
    data->dateCreated = data->dateModified;
    auto items = playlist.isFolder ? folderItems(playlist.id, 0) : itemsOf[playlist.id];
    auto state = states_.playlist(std::to_string(playlist.id));
    state->setLikedState(
        static_cast<std::uint32_t>(user.playlistLikedState(std::to_string(playlist.id))));
    contents.playlists.push_back(
        std::make_shared<Playlist>(std::move(data), std::move(items), std::move(state), writer_));
  }
  if (appPlaylists_) {
    for (auto& made : appPlaylists_->load()) {
      auto data = std::make_shared<PlaylistData>();
      data->persistentID = made.persistentID;
      data->name = made.name;
      data->cloudGlobalID = made.cloudGlobalID;
      data->dateCreated = made.dateCreated;
      data->dateModified = made.dateModified;
      data->path = made.file.string();
      std::vector<ItemPtr> items;
      for (const auto& entry : made.entries)
        resolve(entry.location, entry.title, items);
      auto state = states_.playlist(made.cloudGlobalID);
      state->setLikedState(static_cast<std::uint32_t>(user.playlistLikedState(made.cloudGlobalID)));
      contents.playlists.push_back(
          std::make_shared<Playlist>(std::move(data), std::move(items), std::move(state), writer_));
    }
  }
  return std::make_shared<LibrarySnapshot>(std::move(contents), order_);
}

}  // namespace platform::media

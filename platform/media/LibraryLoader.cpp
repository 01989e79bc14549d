#include "platform/media/LibraryLoader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <numeric>
#include <span>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <sys/stat.h>

#include "platform/foundation/Log.h"
#include "platform/media/NameKey.h"
#include "platform/media/StreamURL.h"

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

// Below this many songs the items are made on one thread: a second costs more than it saves.
constexpr std::size_t kSongsWorthASecondThread = 4096;

// fillGroupIDs for a whole library: the songs of an album repeat its names, so each distinct
// name (and album) is folded and hashed once.
class GroupIDs {
 public:
  void fill(ItemData& data) {
    const SongTags& t = data.tags;
    // The album's parts, each with its length, so that no two albums share a key.
    albumKey_.clear();
    for (const std::string* part : {&t.albumArtist, &t.artist, &t.album}) {
      albumKey_ += std::to_string(part->size());
      albumKey_ += ':';
      albumKey_ += *part;
    }
    albumKey_ += t.compilation ? '1' : '0';
    auto [album, isNew] = albums_.try_emplace(albumKey_, 0);
    if (isNew) album->second = albumHash(t.albumArtist, t.artist, t.album, t.compilation);
    data.albumPersistentID = album->second;
    data.artistPersistentID = name(t.artist);
    data.albumArtistPersistentID = name(t.albumArtist);
    data.composerPersistentID = name(t.composer);
    data.genrePersistentID = name(t.genre);
  }

 private:
  std::uint64_t name(const std::string& text) {
    auto [entry, isNew] = names_.try_emplace(text, 0);
    if (isNew) entry->second = nameHash(text);
    return entry->second;
  }

  std::unordered_map<std::string, std::uint64_t> names_;
  std::unordered_map<std::string, std::uint64_t> albums_;
  std::string albumKey_;
};

}  // namespace

// What a load reads from the two databases.
struct LibraryLoader::Reads {
  std::vector<StoredSong> songs;
  std::unordered_map<std::string, UserSongRecord> records;  // by path
};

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
  static constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (const unsigned char c :
         std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-._~"))
      plain[c] = true;
    return plain;
  }();
  const auto isPlain = [](char c) { return kPlain[static_cast<unsigned char>(c)]; };
  constexpr std::string_view kScheme = "file://";
  const auto escaped = static_cast<std::size_t>(
      std::count_if(path.begin(), path.end(), [&](char c) { return !isPlain(c); }));
  // Sized once and copied run by run: this runs for every song at every load.
  std::string url;
  url.reserve(kScheme.size() + path.size() + 2 * escaped);
  url += kScheme;
  for (auto next = path.begin(); next != path.end();) {
    const auto special = std::find_if_not(next, path.end(), isPlain);
    url.append(next, special);
    if (special == path.end()) break;
    const auto byte = static_cast<unsigned char>(*special);
    const char escape[] = {'%', kHex[byte >> 4], kHex[byte & 15]};
    url.append(escape, sizeof escape);
    next = special + 1;
  }
  return url;
}

ItemPtr LibraryLoader::outsideItem(const OutsideItemRecord& record) const {
  auto data = std::make_shared<ItemData>();
  data->persistentID = 0;
  data->userRecordKey = record.user.id;
  data->playbackStoreID = record.storeID;
  data->existsInLibrary = false;
  data->isCloudItem = isStreamURL(record.storeID);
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
  std::shared_ptr<UserState> state;
  if (record.user.id != 0) {
    state = states_.song(record.user);
  } else {
    state = std::make_shared<UserState>();
    UserStateTable::apply(*state, record.user);
  }
  return std::make_shared<Item>(std::move(data), std::move(state), writer_);
}

std::shared_ptr<const LibrarySnapshot> LibraryLoader::load(LibraryDatabase& library,
                                                           UserDatabase& user) const {
  // The user database is read on another thread meanwhile: the files are independent, and
  // each connection is still used by one thread at a time.
  lastReads_.reset();
  auto reads = std::make_shared<Reads>();
  auto fromUser = std::async(std::launch::async | std::launch::deferred,
                             [&user, &reads = *reads] { reads.records = user.loadSongRecords(); });
  reads->songs = library.loadSongs();
  fromUser.get();
  auto& [songs, records] = *reads;

  // Each song's record, which holds its identity, looked up once and kept beside the others
  // for the passes below; songs the user database lacks get an identity now.
  std::vector<UserSongRecord> recordOf(songs.size());
  std::vector<IdentityRequest> missing;
  std::vector<std::size_t> missingSongs;
  for (std::size_t i = 0; i < songs.size(); ++i) {
    if (const auto found = records.find(songs[i].path); found != records.end()) {
      recordOf[i] = found->second;
      continue;
    }
    missing.push_back(
        {songs[i].path, foundation::Date::fromUnixSeconds(
                            static_cast<double>(songs[i].stamp.modifiedNanoseconds) / 1e9)});
    missingSongs.push_back(i);
  }
  if (!missing.empty()) {
    const auto assigned = user.assignIdentities(missing);
    records = user.loadSongRecords();  // with the records just made
    for (std::size_t i = 0; i < missing.size(); ++i) {
      const auto found = records.find(missing[i].path);
      recordOf[missingSongs[i]] =
          found != records.end()
              ? found->second
              : UserSongRecord{.id = assigned[i].persistentID, .dateAdded = assigned[i].dateAdded};
    }
  }

  // The title keys are made on another thread meanwhile, from copies of the titles, since the
  // songs' tags move into the items.
  std::vector<std::string> titles;
  titles.reserve(songs.size());
  for (const auto& song : songs)
    titles.push_back(LibrarySnapshot::titleName(song.tags));
  auto titleKeys = std::async(std::launch::async, [this, titles = std::move(titles)] {
    std::pair<std::vector<TitleOrder::Key>, std::vector<std::uint32_t>> made;
    auto& [keys, order] = made;
    keys.reserve(titles.size());
    for (const auto& title : titles)
      keys.push_back(order_->keyFor(title));
    order.resize(keys.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return made;
  });

  LibrarySnapshot::Contents contents;
  contents.items.resize(songs.size());
  states_.reserveSongs(songs.size());
  // Each song's item depends on that song alone (group IDs are hashes of names), so a large
  // library is made in two halves at once; the states are taken in one lock per half.
  const auto makeItems = [&](std::size_t from, std::size_t to) {
    auto states = states_.songs(std::span(recordOf).subspan(from, to - from));
    GroupIDs groupIDs;
    for (std::size_t i = from; i < to; ++i) {
      StoredSong& song = songs[i];
      const UserSongRecord& record = recordOf[i];
      auto data = std::make_shared<ItemData>();
      data->persistentID = record.id;
      data->userRecordKey = record.id;
      data->dateAdded = record.dateAdded;
      data->assetURL = fileURL(song.path);
      data->fileSize = song.stamp.size;
      data->mediaType = song.mediaType;
      data->artwork = std::make_shared<FileArtwork>(artwork_, song.path, song.stamp,
                                                    song.tags.hasEmbeddedCover);
      data->path = std::move(song.path);
      data->tags = std::move(song.tags);
      groupIDs.fill(*data);
      auto& state = states[i - from];
      contents.items[i] = std::make_shared<Item>(std::move(data), std::move(state), writer_);
    }
  };
  if (songs.size() < kSongsWorthASecondThread) {
    makeItems(0, songs.size());
  } else {
    const std::size_t half = songs.size() / 2;
    auto secondHalf = std::async(std::launch::async, makeItems, half, songs.size());
    makeItems(0, half);
    secondHalf.get();
  }

  std::unordered_map<std::string, ItemPtr> outsideByURI;
  for (const auto& record : user.outsideItems()) {
    auto item = outsideItem(record);
    outsideByURI.emplace(record.storeID, item);
    contents.outsideItems.push_back(std::move(item));
  }

  // Playlists: entries resolve to library songs by path, streams to outside items.
  const auto stored = library.loadPlaylists();
  auto ownPlaylists = appPlaylists_ ? appPlaylists_->load() : std::vector<AppPlaylist>();
  std::unordered_map<std::string, std::uint64_t> idOfPath;
  for (const auto& playlist : stored)
    idOfPath.emplace(playlist.filePath, playlist.id);
  // The songs the playlists name, found in one pass over the library; a map of every song by
  // path would cost more than that in most libraries. Keys view the entries' locations, which
  // outlive this map.
  std::unordered_map<std::string_view, ItemPtr> byPath;
  for (const auto& playlist : stored)
    for (const auto& entry : playlist.entries)
      byPath.emplace(entry.location, nullptr);
  for (const auto& playlist : ownPlaylists)
    for (const auto& entry : playlist.entries)
      byPath.emplace(entry.location, nullptr);
  if (!byPath.empty()) {
    for (const auto& item : contents.items) {
      const auto named = byPath.find(item->data().path);
      if (named != byPath.end() && !named->second) named->second = item;
    }
  }
  // Songs of the library by path; streams as items outside the library; anything else
  // (a file that is gone) is left out.
  const auto resolve = [&](const std::string& location, const std::string& title,
                           std::vector<ItemPtr>& items) {
    if (const auto found = byPath.find(location); found != byPath.end() && found->second) {
      items.push_back(found->second);
    } else if (isStreamURL(location)) {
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
    const std::string key = std::to_string(playlist.id);
    auto state = states_.playlist(
        key, [&] { return static_cast<std::uint32_t>(user.playlistLikedState(key)); });
    contents.playlists.push_back(
        std::make_shared<Playlist>(std::move(data), std::move(items), std::move(state), writer_));
  }
  for (auto& made : ownPlaylists) {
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
    auto state = states_.playlist(made.cloudGlobalID, [&] {
      return static_cast<std::uint32_t>(user.playlistLikedState(made.cloudGlobalID));
    });
    contents.playlists.push_back(
        std::make_shared<Playlist>(std::move(data), std::move(items), std::move(state), writer_));
  }
  std::tie(contents.titleKeys, contents.titleOrder) = titleKeys.get();
  auto made = std::make_shared<LibrarySnapshot>(std::move(contents), order_);
  lastReads_ = std::move(reads);
  return made;
}

void LibraryLoader::releaseReads() const {
  lastReads_.reset();
}

}  // namespace platform::media

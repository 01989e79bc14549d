// The library index and user database at 100,000 songs: loading every song (the start of
// the program), the stamps of an incremental scan, opening with the integrity check, the
// user's records, and the cost of one listening write.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "platform/media/LibraryDatabase.h"
#include "platform/media/UserDatabase.h"

namespace {

namespace fs = std::filesystem;
using platform::foundation::Date;
using platform::media::IdentityRequest;
using platform::media::LibraryDatabase;
using platform::media::MediaType;
using platform::media::SongTags;
using platform::media::UserDatabase;

// The constructor adds songs in batches of 1000 and stops only at a batch boundary, so this count
// is meant to be a multiple of 1000; any other value would write a final partial batch past it.
constexpr int kSongCount = 100'000;

// Twelve consecutive songs share an album folder, and the artist folder repeats every 3000 songs;
// for n = 25 this gives ".../Artist 25/Album 2/2 Song 25.flac" (25 % 3000, 25 / 12, 25 % 12 + 1).
std::string songPath(int n) {
  return "/home/someone/Music/Artist " + std::to_string(n % 3000) + "/Album " +
         std::to_string(n / 12) + "/" + std::to_string(n % 12 + 1) + " Song " + std::to_string(n) +
         ".flac";
}

// The artist, album and track number follow the same formulas as songPath, so each song's tags
// agree with its folder and file name.
SongTags songTags(int n) {
  SongTags tags;
  tags.title = "Song " + std::to_string(n);
  tags.artist = "Artist " + std::to_string(n % 3000);
  tags.album = "Album " + std::to_string(n / 12);
  tags.albumArtist = tags.artist;
  tags.composer = "Composer " + std::to_string(n % 500);
  tags.genre = "Genre " + std::to_string(n % 40);
  tags.year = 1960 + static_cast<std::uint32_t>(n % 60);
  tags.trackNumber = static_cast<std::uint32_t>(n % 12 + 1);
  tags.trackCount = 12;
  tags.duration = 180 + n % 120;
  tags.sampleRate = 44100;
  tags.bitrate = 900;
  tags.channels = 2;
  // Every tenth song carries 1500 characters of lyrics, so some rows are much larger than the
  // rest.
  if (n % 10 == 0) tags.lyrics = std::string(1500, 'l');
  return tags;
}

// A 100,000-song index and user database, made once per run in a temporary folder that
// goes at exit.
class DataFolder {
 public:
  DataFolder() {
    // mkdtemp rewrites the trailing XXXXXX in place, so after the call the pattern string holds
    // the name of the folder it made.
    std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    LibraryDatabase library = LibraryDatabase::open(path_ / "library.sqlite");
    std::vector<IdentityRequest> requests;
    // Each batch of 1000 songs is committed as its own unit, while an identity request is
    // collected for every path so the user database can be filled afterwards.
    for (int first = 0; first < kSongCount; first += 1000) {
      auto batch = library.beginBatch();
      for (int n = first; n < first + 1000; ++n) {
        batch.putSong(songPath(n), {static_cast<std::uint64_t>(30'000'000 + n), n}, songTags(n),
                      MediaType::Music);
        requests.push_back({songPath(n), Date(n)});
      }
      batch.commit();
    }
    // Identities are assigned in one call, only after all 100,000 songs are in the library index.
    UserDatabase::open(path_ / "userdata.sqlite").assignIdentities(requests);
  }
  ~DataFolder() {
    // Removal errors are discarded so the destructor never throws while the program exits.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const noexcept { return path_; }

 private:
  fs::path path_;
};

// The function-local static builds the databases on the first call and keeps them until exit, and
// each benchmark calls this before its loop, so the build is never part of a measured iteration.
const fs::path& dataFolder() {
  static const DataFolder folder;
  return folder.path();
}

void LoadSongs(benchmark::State& state) {
  LibraryDatabase library = LibraryDatabase::open(dataFolder() / "library.sqlite");
  for (auto _ : state)
    benchmark::DoNotOptimize(library.loadSongs());
}
BENCHMARK(LoadSongs)->Unit(benchmark::kMillisecond);

void FileStamps(benchmark::State& state) {
  LibraryDatabase library = LibraryDatabase::open(dataFolder() / "library.sqlite");
  for (auto _ : state)
    benchmark::DoNotOptimize(library.fileStamps());
}
BENCHMARK(FileStamps)->Unit(benchmark::kMillisecond);

void OpenLibraryWithCheck(benchmark::State& state) {
  const fs::path path = dataFolder() / "library.sqlite";
  for (auto _ : state)
    benchmark::DoNotOptimize(LibraryDatabase::open(path));
}
BENCHMARK(OpenLibraryWithCheck)->Unit(benchmark::kMillisecond);

void LoadUserRecordsAndIdentities(benchmark::State& state) {
  UserDatabase user = UserDatabase::open(dataFolder() / "userdata.sqlite");
  for (auto _ : state) {
    benchmark::DoNotOptimize(user.loadSongRecords());
    benchmark::DoNotOptimize(user.identities());
  }
}
BENCHMARK(LoadUserRecordsAndIdentities)->Unit(benchmark::kMillisecond);

// One play committed to the disk, as the main thread pays it.
void RecordPlay(benchmark::State& state) {
  UserDatabase user = UserDatabase::open(dataFolder() / "userdata.sqlite");
  // This takes the first entry of the identities, which is never empty here because the
  // constructor assigned one for every song.
  const std::uint64_t id = user.identities().begin()->second.persistentID;
  for (auto _ : state)
    user.recordPlay(id, Date::now());
}
BENCHMARK(RecordPlay)->Unit(benchmark::kMillisecond);

}  // namespace

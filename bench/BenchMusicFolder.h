#pragma once

// What the library benchmarks stand on: the music folder, made once and kept between runs
// since making 100,000 songs takes a few minutes, and private folders for databases.
//
// The music folder is $ORVANE_BENCH_LIBRARY when set, else bench-data/library-<songs> in the
// build folder, with ORVANE_BENCH_SONGS songs (100,000 unless set; smaller ones suit
// profiling). A folder that already holds files is used as it is (so ORVANE_BENCH_LIBRARY may
// name a real music folder), unless a generation into it was interrupted, which is then
// finished. Failures throw std::runtime_error or std::filesystem::filesystem_error.

#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "platform/foundation/Log.h"
#include "platform/media/MediaLibrary.h"
#include "tools/make-library/MakeLibrary.h"

namespace orvane::bench {

namespace fs = std::filesystem;

// Left in a music folder while it is being generated; found at start, it means "unfinished".
constexpr const char* kGeneratingMark = ".orvane-bench-generating";

// Songs to generate: ORVANE_BENCH_SONGS, else 100,000.
inline std::size_t songCount() {
  const char* text = std::getenv("ORVANE_BENCH_SONGS");
  std::size_t count = 100'000;
  if (text != nullptr && *text != '\0') {
    const std::string_view digits(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size() || count == 0)
      throw std::runtime_error("ORVANE_BENCH_SONGS must be a positive whole number");
  }
  return count;
}

inline fs::path makeMusicFolder() {
  const char* chosen = std::getenv("ORVANE_BENCH_LIBRARY");
  const std::size_t songs = songCount();
  const fs::path folder = chosen != nullptr && *chosen != '\0'
                              ? fs::path(chosen)
                              : fs::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                    "bench-data" / ("library-" + std::to_string(songs));
  std::error_code error;
  const bool unfinished = fs::exists(folder / kGeneratingMark, error);
  if (!unfinished && fs::is_directory(folder, error) && !fs::is_empty(folder, error)) {
    platform::foundation::Log::info("bench", "using the music folder " + folder.string());
    return folder;
  }
  // A warning so that it shows without ORVANE_LOG: it takes minutes and about 11 kB a song.
  platform::foundation::Log::warning(
      "bench", "generating " + std::to_string(songs) + " songs in " + folder.string() +
                   " (a few minutes per 100,000 songs; later runs reuse them)");
  fs::create_directories(folder);
  std::ofstream(folder / kGeneratingMark) << "make-library did not finish here\n";
  const std::string count = std::to_string(songs);
  const std::string out = folder.string();
  // --force: the folder holds the mark, and perhaps the songs of an interrupted run.
  const std::array<std::string_view, 7> arguments = {"--songs", count, "--out",  out,
                                                     "--seed",  "1",   "--force"};
  if (orvane::tools::runMakeLibrary(arguments) != orvane::tools::kExitWritten)
    throw std::runtime_error("make-library could not write " + out);
  fs::remove(folder / kGeneratingMark);
  return folder;
}

// The music folder to benchmark, found or made on first use.
inline const fs::path& musicFolder() {
  static const fs::path folder = makeMusicFolder();
  return folder;
}

// A private folder for one library's databases and cover cache, removed with the object.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~DataFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  platform::media::MediaLibrary::Options options() const {
    platform::media::MediaLibrary::Options options;
    options.musicFolder = musicFolder();
    options.dataFolder = path_ / "data";
    options.cacheFolder = path_ / "cache";
    return options;
  }

 private:
  fs::path path_;
};

// Resident memory of this process in megabytes (VmRSS), or 0 when it cannot be read.
inline double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("VmRSS:")) continue;
    return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // given in kB
  }
  return 0;
}

}  // namespace orvane::bench

/*
 * Keeps scaled covers as PNG files named by a 64-bit content key and a pixel size, plus
 * sources.txt, an append-only map from source keys to content keys. The first call that takes
 * mutex_ scans both into kept_ and sources_, and later calls use and update them in memory.
 * Decoding and writing happen outside the lock.
 */
#include "platform/media/ArtworkCache.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/graphics/ImageError.h"

namespace platform::media {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSourcesFile = "sources.txt";

// Always 16 zero-padded lowercase hex digits, the form lockedLoadIndex parses back.
std::string hex(std::uint64_t value) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
  return buffer;
}

}  // namespace

ArtworkCache::ArtworkCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path ArtworkCache::fileFor(std::uint64_t content, int pixels) const {
  return folder_ / (hex(content) + "-" + std::to_string(pixels) + ".png");
}

void ArtworkCache::lockedLoadIndex(const std::unique_lock<std::mutex>&) {
  if (indexLoaded_) return;
  indexLoaded_ = true;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::uint64_t content = 0;
    int pixels = 0;
    const std::string name = it->path().filename().string();
    // For example, "00000000000000ff-256.png" records content 255 at 256 pixels.
    if (std::sscanf(name.c_str(), "%16" SCNx64 "-%d.png", &content, &pixels) == 2 && pixels > 0) {
      kept_.emplace(content, pixels);
    }
  }
  std::ifstream sources(folder_ / kSourcesFile);
  std::string line;
  while (std::getline(sources, line)) {
    std::uint64_t source = 0;
    std::uint64_t content = 0;
    // Lines that do not parse (a write cut short) are ignored.
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %16" SCNx64, &source, &content) == 2) {
      // A later line for the same source overrides an earlier one, so appending acts as an update.
      sources_[source] = content;
    }
  }
}

std::optional<graphics::Image> ArtworkCache::load(std::uint64_t content, int pixels) {
  {
    std::unique_lock lock(mutex_);
    lockedLoadIndex(lock);
    if (!kept_.contains({content, pixels})) return std::nullopt;
  }
  // Decoding runs without the lock. A kept file that fails to decode is dropped from kept_ but
  // stays on disk.
  try {
    return graphics::Image::decodeFile(fileFor(content, pixels));
  } catch (const graphics::ImageError& error) {
    foundation::Log::warning("artwork",
                             std::string("ignoring a damaged cached cover: ") + error.what());
    std::unique_lock lock(mutex_);
    kept_.erase({content, pixels});
    return std::nullopt;
  }
}

std::optional<graphics::Image> ArtworkCache::largest(std::uint64_t content) {
  int pixels = 0;
  {
    std::unique_lock lock(mutex_);
    lockedLoadIndex(lock);
    // kept_ is ordered by content, then pixels. With (5, 64), (5, 256) and (7, 128), largest(5)
    // finds (7, 128) and steps back to (5, 256).
    const auto next = kept_.lower_bound({content + 1, 0});
    if (next == kept_.begin()) return std::nullopt;
    const auto last = std::prev(next);
    if (last->first != content) return std::nullopt;
    pixels = last->second;
  }
  return load(content, pixels);
}

void ArtworkCache::store(std::uint64_t content, int pixels, const graphics::Image& image) {
  std::error_code error;
  // A creation error is ignored here; writePNG then fails and that is logged.
  fs::create_directories(folder_, error);
  try {
    image.writePNG(fileFor(content, pixels));
  } catch (const graphics::ImageError& failure) {
    foundation::Log::warning("artwork",
                             std::string("cannot keep a scaled cover: ") + failure.what());
    return;
  }
  std::unique_lock lock(mutex_);
  lockedLoadIndex(lock);
  kept_.emplace(content, pixels);
}

std::optional<std::uint64_t> ArtworkCache::contentOf(std::uint64_t source) {
  std::unique_lock lock(mutex_);
  lockedLoadIndex(lock);
  const auto found = sources_.find(source);
  if (found == sources_.end()) return std::nullopt;
  return found->second;
}

void ArtworkCache::rememberContent(std::uint64_t source, std::uint64_t content) {
  std::unique_lock lock(mutex_);
  lockedLoadIndex(lock);
  // An unchanged mapping writes nothing, so sources.txt does not grow with repeats.
  if (const auto found = sources_.find(source);
      found != sources_.end() && found->second == content) {
    return;
  }
  sources_[source] = content;
  std::error_code error;
  fs::create_directories(folder_, error);
  std::ofstream out(folder_ / kSourcesFile, std::ios::app);
  out << hex(source) << ' ' << hex(content) << '\n';
}

}  // namespace platform::media

/*
 * Produces a song's cover at a requested size. source() finds where the picture comes from and
 * hashes that origin and its stamp into a key. The shared ArtworkCache maps that key to a hash of
 * the picture's bytes and keeps scaled copies under that content hash. Only on a miss are the
 * bytes read, decoded, scaled and stored. bestImageFromDisk consults the cache alone, so it finds
 * nothing until imageWithSize has remembered the content for that source.
 */
#include "platform/media/FileArtwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "platform/foundation/Log.h"
#include "platform/graphics/ImageError.h"
#include "platform/media/CoverFinder.h"

namespace platform::media {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
// Covers larger than this on disk are not read.
constexpr std::uintmax_t kMaxCoverBytes = 32u << 20;

// Xors in each byte, then multiplies. Each call starts from the given hash, so calls chain over
// several pieces.
std::uint64_t fnv(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= kFnvPrime;
  }
  return hash;
}

// The key changes with the path, size, modification time or embedded flag, so a changed file never
// reuses its old content mapping. The integers' raw bytes are hashed.
std::uint64_t hashOf(std::string_view text, const FileStamp& stamp, bool embedded) {
  std::uint64_t hash = fnv(kFnvOffset, text.data(), text.size());
  hash = fnv(hash, &stamp.size, sizeof stamp.size);
  hash = fnv(hash, &stamp.modifiedNanoseconds, sizeof stamp.modifiedNanoseconds);
  return fnv(hash, &embedded, sizeof embedded);
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxCoverBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // A stream failure other than reaching the end rejects the file.
  if (!in.good() && !in.eof()) return std::nullopt;
  return bytes;
}

}  // namespace

FileArtwork::FileArtwork(std::shared_ptr<Context> context, std::string audioPath, FileStamp stamp,
                         bool embedded)
    : context_(std::move(context)),
      audioPath_(std::move(audioPath)),
      stamp_(stamp),
      embedded_(embedded) {}

std::optional<FileArtwork::Source> FileArtwork::source() const {
  if (embedded_) return Source{hashOf(audioPath_, stamp_, true), {}};
  // This lists the folder on every call, because it uses the finder's uncached lookup.
  const auto cover = CoverFinder::findInFolder(std::filesystem::path(audioPath_).parent_path());
  if (!cover) return std::nullopt;
  struct stat info {};
  if (::stat(cover->c_str(), &info) != 0) return std::nullopt;
  const FileStamp coverStamp{
      static_cast<std::uint64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
  return Source{hashOf(cover->string(), coverStamp, false), *cover};
}

std::optional<graphics::Image> FileArtwork::imageWithSize(graphics::Size size, double scale) const {
  // This is the longest side in pixels: 100×60 at scale 2 gives 200. A scale of zero or less
  // counts as 1.
  const double longest = std::max(size.width, size.height) * (scale > 0 ? scale : 1.0);
  if (!std::isfinite(longest) || longest < 1) return std::nullopt;
  // The value is rounded up and capped, so 150.2 becomes 151 and 5000 becomes 4096. NaN, infinity
  // or less than 1 already returned nullopt.
  const int pixels = static_cast<int>(std::min(std::ceil(longest), 4096.0));

  const auto origin = source();
  if (!origin) return std::nullopt;
  ArtworkCache& cache = context_->cache;
  if (const auto content = cache.contentOf(origin->key)) {
    if (auto kept = cache.load(*content, pixels)) return kept->withScale(scale);
  }

  const auto bytes =
      embedded_ ? context_->reader.readEmbeddedCover(audioPath_) : readFile(origin->folderCover);
  if (!bytes || bytes->empty()) return std::nullopt;
  // Hashing the bytes themselves lets songs with the same picture share scaled copies.
  const std::uint64_t content = fnv(kFnvOffset, bytes->data(), bytes->size());
  cache.rememberContent(origin->key, content);
  try {
    const graphics::Image full = graphics::Image::decode(*bytes);
    // Fit the longer side; never enlarge past the original.
    const double factor = std::min(
        1.0, pixels / static_cast<double>(std::max(full.pixelWidth(), full.pixelHeight())));
    // The max with 1 keeps a very thin picture at least one pixel wide and high.
    const int width = std::max(1, static_cast<int>(std::lround(full.pixelWidth() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(full.pixelHeight() * factor)));
    graphics::Image scaled = full.resized(width, height);
    // The copy is stored under the requested pixels, not its actual size, so the same request
    // finds it next time.
    cache.store(content, pixels, scaled);
    return scaled.withScale(scale);
  } catch (const graphics::ImageError& error) {
    foundation::Log::info("artwork",
                          "cannot decode the cover of " + audioPath_ + ": " + error.what());
    // Nothing is stored for an undecodable picture, so each later call reads and decodes it again.
    return std::nullopt;
  }
}

std::optional<graphics::Image> FileArtwork::bestImageFromDisk() const {
  const auto origin = source();
  if (!origin) return std::nullopt;
  const auto content = context_->cache.contentOf(origin->key);
  if (!content) return std::nullopt;
  return context_->cache.largest(*content);
}

}  // namespace platform::media

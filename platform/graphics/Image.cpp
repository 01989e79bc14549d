/*
 * Holds bitmaps as shared, immutable BGRA byte vectors, using stb_image to decode and
 * stb_image_write to encode PNG. decodeFile reads the whole file into memory. decode checks the
 * signature and the header's size, decodes to RGBA and swaps the bytes to BGRA. Every constructor
 * path ends in fromBGRA, which checks the sides and the buffer length. Copies such as withScale
 * share one pixel vector. writePNG encodes in memory, writes a temporary file beside the target
 * and renames it over the target, so a failed write leaves any existing file as it was.
 */
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/graphics/ImageError.h"
#include "platform/graphics/Resampling.h"

namespace platform::graphics {
namespace {

// Larger files are not covers; reading them whole would only waste memory.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;

// Frees stb's buffer on every exit path, including the throws in decode.
struct StbPixelsDeleter {
  void operator()(stbi_uc* pixels) const noexcept { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbPixelsDeleter>;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) noexcept {
  // The length check comes first so memcmp never reads past a short input.
  return bytes.size() >= prefix.size() &&
         std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// stb also reads formats without a signature (TGA), which would take arbitrary bytes for a
// picture; only the four formats covers come in are let through.
bool isSupportedFormat(std::span<const std::uint8_t> bytes) noexcept {
  using namespace std::string_view_literals;
  return startsWith(bytes, "\x89PNG\r\n\x1a\n"sv) || startsWith(bytes, "\xFF\xD8\xFF"sv) ||
         startsWith(bytes, "GIF87a"sv) || startsWith(bytes, "GIF89a"sv) ||
         startsWith(bytes, "BM"sv);
}

void checkScale(double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) {
    throw std::invalid_argument("image: the scale factor must be a positive number");
  }
}

void checkSides(long long width, long long height) {
  // Takes long long so callers can pass sides that do not fit in int and still get a proper error.
  if (width < 0 || height < 0) throw std::invalid_argument("image: negative size");
  if (!Image::isWithinLimits(width, height)) throw ImageError::tooLarge(width, height);
}

std::string failureReason() {
  const char* reason = stbi_failure_reason();
  // Falls back to a fixed text when stb has no reason to report.
  return reason != nullptr ? reason : "unknown error";
}

// RGBA and BGRA differ by swapping the first and third byte of every pixel.
void swapRedAndBlue(std::uint8_t* pixels, std::size_t count) noexcept {
  // count is in pixels, not bytes.
  for (std::size_t i = 0; i < count; ++i)
    std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The error_code overload reports a missing file or a directory here instead of throwing a
  // filesystem error.
  if (error) throw ImageError::unreadableFile(path, error.message());
  // The size is checked before the buffer is allocated.
  if (size > kMaxFileBytes) throw ImageError::unreadableFile(path, "file too large");
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // If the file shrinks after file_size, read fails and the file is reported as unreadable rather
  // than returned half filled.
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()))) {
    throw ImageError::unreadableFile(path, "read failed");
  }
  return bytes;
}

// Closes a descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  // mkstemp replaces the trailing XXXXXX in place, so path_ ends up as the real name. The file
  // sits in the target's directory, which lets rename stay within one filesystem.
  explicit TemporaryFile(const std::filesystem::path& target) : path_(target.string() + ".XXXXXX") {
    descriptor_ = ::mkstemp(path_.data());
    if (descriptor_ < 0) throw ImageError::unwritableFile(target, std::strerror(errno));
    // mkstemp makes the file private; an image is an ordinary readable file.
    ::fchmod(descriptor_, 0644);
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    // The descriptor is closed before the file is removed.
    if (!released_) std::remove(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool write(std::span<const std::uint8_t> bytes) noexcept {
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
      // EINTR retries. A write of 0 counts as a failure so the loop cannot spin forever.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      written += static_cast<std::size_t>(n);
    }
    return true;
  }
  bool close() noexcept {
    const int result = ::close(descriptor_);
    // Set to -1 so the destructor does not close the descriptor a second time.
    descriptor_ = -1;
    return result == 0;
  }
  const std::string& path() const noexcept { return path_; }
  void release() noexcept { released_ = true; }

 private:
  std::string path_;
  int descriptor_ = -1;
  bool released_ = false;
};

}  // namespace

bool Image::isWithinLimits(long long pixelWidth, long long pixelHeight) noexcept {
  return pixelWidth >= 0 && pixelHeight >= 0 && pixelWidth <= kMaxSide && pixelHeight <= kMaxSide &&
         pixelWidth * pixelHeight <= kMaxPixels;
}

Image Image::fromBGRA(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels,
                      double scale) {
  checkScale(scale);
  checkSides(pixelWidth, pixelHeight);
  const std::size_t expected = static_cast<std::size_t>(pixelWidth) * pixelHeight * 4;
  if (pixels.size() != expected) {
    throw std::invalid_argument("image: the pixel buffer does not match the size");
  }
  // A zero-area image stores a null pointer, which bytes() reads as an empty span.
  if (expected == 0) return Image(pixelWidth, pixelHeight, scale, nullptr);
  return Image(pixelWidth, pixelHeight, scale,
               std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels)));
}

Image Image::decode(std::span<const std::uint8_t> bytes, double scale) {
  checkScale(scale);
  if (!isSupportedFormat(bytes)) throw ImageError::unsupportedFormat();
  // stb takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw ImageError::undecodable("more than 2 GiB of data");
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reads only the header first, so oversized images are rejected before any pixel memory is
  // allocated.
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
    throw ImageError::undecodable(failureReason());
  }
  // A top-down BMP reports a negative height.
  const long long rows = height < 0 ? -static_cast<long long>(height) : height;
  if (width <= 0 || rows == 0) throw ImageError::undecodable("no pixels");
  if (!isWithinLimits(width, rows)) throw ImageError::tooLarge(width, rows);

  int decodedWidth = 0;
  int decodedHeight = 0;
  StbPixels decoded(
      stbi_load_from_memory(bytes.data(), length, &decodedWidth, &decodedHeight, &channels, 4));
  if (!decoded) throw ImageError::undecodable(failureReason());
  // The header was read twice; a decoder that disagrees with itself is not trusted.
  if (decodedWidth != width || decodedHeight != rows) {
    throw ImageError::undecodable("inconsistent size");
  }
  const std::size_t count = static_cast<std::size_t>(width) * decodedHeight;
  std::vector<std::uint8_t> pixels(decoded.get(), decoded.get() + count * 4);
  // Freed right away because the pixels are now copied.
  decoded.reset();
  swapRedAndBlue(pixels.data(), count);
  return fromBGRA(width, decodedHeight, std::move(pixels), scale);
}

Image Image::decodeFile(const std::filesystem::path& path, double scale) {
  const std::vector<std::uint8_t> bytes = readFile(path);
  return decode(bytes, scale);
}

std::span<const std::uint8_t> Image::bytes() const noexcept {
  if (!pixels_) return {};
  return *pixels_;
}

Pixel Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("image: pixel outside the bitmap");
  }
  // A zero-area image fails every coordinate in the bounds check above, so pixels_ is non-null
  // here.
  const std::uint8_t* p = pixels_->data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return Pixel{p[0], p[1], p[2], p[3]};
}

Image Image::resized(int pixelWidth, int pixelHeight) const {
  checkSides(pixelWidth, pixelHeight);
  const std::size_t size = static_cast<std::size_t>(pixelWidth) * pixelHeight * 4;
  // A zero-area result needs no resampling.
  if (size == 0) return fromBGRA(pixelWidth, pixelHeight, {}, scale_);
  // A source without pixel data gives a transparent image of the requested size.
  if (isEmpty()) return fromBGRA(pixelWidth, pixelHeight, std::vector<std::uint8_t>(size), scale_);
  return fromBGRA(pixelWidth, pixelHeight,
                  detail::resample(pixels_->data(), width_, height_, pixelWidth, pixelHeight),
                  scale_);
}

Image Image::withScale(double scale) const {
  checkScale(scale);
  // Shares pixels_ instead of copying it.
  return Image(width_, height_, scale, pixels_);
}

std::vector<std::uint8_t> Image::pngData() const {
  if (isEmpty()) throw ImageError::unencodable("the image is empty");
  std::vector<std::uint8_t> rgba(pixels_->begin(), pixels_->end());
  // stb expects RGBA, so the bytes are swapped in a private copy and the shared buffer stays BGRA.
  swapRedAndBlue(rgba.data(), static_cast<std::size_t>(width_) * height_);
  std::vector<std::uint8_t> png;
  // A lambda with no captures converts to the plain function pointer stb needs; the vector travels
  // through the context pointer.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
  };
  if (stbi_write_png_to_func(append, &png, width_, height_, 4, rgba.data(), width_ * 4) == 0) {
    throw ImageError::unencodable("the PNG encoder failed");
  }
  return png;
}

void Image::writePNG(const std::filesystem::path& path) const {
  const std::vector<std::uint8_t> png = pngData();
  // Created only after encoding succeeds, so a failed encode leaves no temporary file behind.
  TemporaryFile temporary(path);
  if (!temporary.write(png) || !temporary.close()) {
    throw ImageError::unwritableFile(path, std::strerror(errno));
  }
  // rename replaces the target in a single step, so readers see either the old file or the
  // complete new one.
  if (std::rename(temporary.path().c_str(), path.c_str()) != 0) {
    throw ImageError::unwritableFile(path, std::strerror(errno));
  }
  // Released only after a successful rename; on any earlier throw the destructor deletes the
  // temporary file.
  temporary.release();
}

bool Image::operator==(const Image& other) const noexcept {
  if (width_ != other.width_ || height_ != other.height_ || scale_ != other.scale_) return false;
  // A shared buffer, or two null ones, means equal pixels without comparing bytes.
  if (pixels_ == other.pixels_) return true;
  const auto a = bytes();
  const auto b = other.bytes();
  // A null buffer reads as an empty span, which equals only another empty one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace platform::graphics

/*
 * Builds each ImageError with its Kind and a message starting "image: ", so callers can branch on
 * kind() and still log what(). The constructor is private, so these factories are the only way to
 * make one.
 */
#include "platform/graphics/ImageError.h"

namespace platform::graphics {

ImageError ImageError::unsupportedFormat() {
  return ImageError(Kind::UnsupportedFormat, "image: not a JPEG, PNG, GIF or BMP file");
}

ImageError ImageError::undecodable(std::string_view reason) {
  return ImageError(Kind::Undecodable, "image: cannot decode (" + std::string(reason) + ")");
}

// Both sides go into the message, e.g. tooLarge(20000, 100) reads "image: 20000×100 pixels is more
// than an image may hold".
ImageError ImageError::tooLarge(long long pixelWidth, long long pixelHeight) {
  return ImageError(Kind::TooLarge, "image: " + std::to_string(pixelWidth) + "×" +
                                        std::to_string(pixelHeight) +
                                        " pixels is more than an image may hold");
}

ImageError ImageError::unencodable(std::string_view reason) {
  return ImageError(Kind::Unencodable, "image: cannot encode (" + std::string(reason) + ")");
}

ImageError ImageError::unreadableFile(const std::filesystem::path& path, std::string_view reason) {
  return ImageError(Kind::UnreadableFile,
                    "image: cannot read " + path.string() + " (" + std::string(reason) + ")");
}

ImageError ImageError::unwritableFile(const std::filesystem::path& path, std::string_view reason) {
  return ImageError(Kind::UnwritableFile,
                    "image: cannot write " + path.string() + " (" + std::string(reason) + ")");
}

}  // namespace platform::graphics

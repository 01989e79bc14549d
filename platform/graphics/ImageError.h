#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::graphics {

// Why an image could not be decoded, made, encoded, read or written.
class ImageError : public std::runtime_error {
 public:
  enum class Kind {
    UnsupportedFormat,  // not JPEG, PNG, GIF or BMP
    Undecodable,        // the right format, but damaged or truncated
    TooLarge,           // wider, taller or with more pixels than Image allows
    Unencodable,        // an empty image, or the encoder failed
    UnreadableFile,
    UnwritableFile,
  };

  static ImageError unsupportedFormat();
  static ImageError undecodable(std::string_view reason);
  static ImageError tooLarge(long long pixelWidth, long long pixelHeight);
  static ImageError unencodable(std::string_view reason);
  static ImageError unreadableFile(const std::filesystem::path& path, std::string_view reason);
  static ImageError unwritableFile(const std::filesystem::path& path, std::string_view reason);

  Kind kind() const noexcept { return kind_; }

 private:
  ImageError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

  Kind kind_;
};

}  // namespace platform::graphics

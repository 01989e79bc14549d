#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform::media {

// Finds the cover image kept beside audio files: a regular file named "cover", "folder"
// or "front" with the extension ".jpg", ".jpeg" or ".png", in any case. Names are
// preferred in that order, then extensions in that order; two names differing only in
// case are settled by byte order, so the answer never depends on listing order.
class CoverFinder {
 public:
  // The cover image in `folder`, or nullopt (also when the folder cannot be listed).
  // Lists the folder every time.
  static std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder);

  // The cover image in `audioFile`'s folder, or nullopt. Each folder is listed once in
  // the finder's life, so asking for every file of a folder costs one listing: keep one
  // finder for one scan and make a new one for the next, since a kept answer does not
  // see images added or removed later. Not thread-safe: one finder per thread.
  std::optional<std::filesystem::path> coverBeside(const std::filesystem::path& audioFile);

 private:
  std::unordered_map<std::string, std::optional<std::filesystem::path>> byFolder_;
};

}  // namespace platform::media

#pragma once

#include <filesystem>

namespace orvane {

// A small, audible library to look at before one's own music is there: two dozen short
// melodies by four artists, eight albums with covers, two playlists. Written once into the
// data folder and kept.
class DemoLibrary {
 public:
  // The demo's folder under `dataFolder`, written first when it is not complete (an earlier
  // write that was cut short is finished). Throws std::runtime_error when it cannot be
  // written.
  static std::filesystem::path ensure(const std::filesystem::path& dataFolder);

  // Whether `folder` holds at least one file of a kind the library reads, at any depth.
  // False for a missing or unreadable folder.
  static bool holdsMusic(const std::filesystem::path& folder);
};

}  // namespace orvane

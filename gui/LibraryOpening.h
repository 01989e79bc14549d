#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "platform/foundation/StandardDirectories.h"
#include "platform/media/MediaLibrary.h"

namespace orvane::gui {

// Which music the window shows, and its library opening on a thread of its own meanwhile:
// reading a large index takes about as long as Qt and the window's QML take to load, so the
// two overlap. Made on the main thread before anything else; the library is handed over once.
class LibraryOpening {
 public:
  struct Options {
    // The music folder; none: the user's, or the demo library when that holds no music.
    std::optional<std::filesystem::path> library;
    std::optional<std::filesystem::path> dataDirectory;
    bool demo = false;
  };

  // Settles the folders (writing the demo library into the data folder the first time it is
  // used) and starts opening. Throws std::runtime_error for a music folder that is not there.
  explicit LibraryOpening(const Options& options);
  LibraryOpening(const LibraryOpening&) = delete;
  LibraryOpening& operator=(const LibraryOpening&) = delete;

  const platform::foundation::StandardDirectories& directories() const { return directories_; }
  const std::filesystem::path& musicFolder() const { return music_; }
  // Where the library keeps its index: the data folder, or a folder of its own for the demo.
  const std::filesystem::path& indexFolder() const { return index_; }

  // Waits for the library; throws what opening it threw. Once only.
  std::shared_ptr<platform::media::MediaLibrary> library();

 private:
  platform::foundation::StandardDirectories directories_;
  std::filesystem::path music_;
  std::filesystem::path index_;
  std::future<std::shared_ptr<platform::media::MediaLibrary>> opening_;
};

}  // namespace orvane::gui

#pragma once

#include <filesystem>
#include <optional>

namespace platform::foundation {

// Where the program keeps its files, after the XDG base-directory rules:
// config ~/.config/orvane, data ~/.local/share/orvane, state ~/.local/state/orvane,
// cache ~/.cache/orvane, and the music folder (XDG_MUSIC_DIR, else ~/Music).
// With a root set (the --data-dir option), config, data, state and cache all live under it.
struct StandardDirectories {
  std::filesystem::path config;
  std::filesystem::path data;
  std::filesystem::path state;
  std::filesystem::path cache;
  std::filesystem::path music;

  // Reads the environment. `root` replaces the four program folders when given.
  static StandardDirectories resolve(const std::optional<std::filesystem::path>& root = {});

  // The directories of this process: resolve() until setCurrent() is called.
  static const StandardDirectories& current();
  // Call once at start, before anything reads current(), from the main thread.
  static void setCurrent(StandardDirectories directories);
};

}  // namespace platform::foundation

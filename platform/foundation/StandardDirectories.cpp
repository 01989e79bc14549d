/*
 * Works out the program's config, data, state, cache and music folders from environment variables
 * and the XDG user-dirs file. One process-wide set is kept behind a mutex: current() resolves it
 * on its first call unless setCurrent() stored a set before that, and setCurrent() replaces
 * whatever is stored.
 */
#include "platform/foundation/StandardDirectories.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

fs::path home() {
  const char* value = std::getenv("HOME");
  // When HOME is unset or empty, /tmp is used, so every path built from home() stays absolute.
  return (value != nullptr && *value != '\0') ? fs::path(value) : fs::path("/tmp");
}

// An XDG variable holds an absolute path; anything else is ignored, as the rules say.
fs::path xdg(const char* variable, const fs::path& fallback) {
  const char* value = std::getenv(variable);
  // Relative values such as "music" are ignored and the fallback is used instead.
  if (value != nullptr && value[0] == '/') return fs::path(value);
  return fallback;
}

// XDG_MUSIC_DIR comes from the environment or from user-dirs.dirs, whose lines read
// XDG_MUSIC_DIR="$HOME/Music".
fs::path musicDirectory(const fs::path& configHome) {
  // An absolute path in the environment wins over the file.
  if (const char* value = std::getenv("XDG_MUSIC_DIR"); value != nullptr && value[0] == '/') {
    return value;
  }
  // A missing or unreadable file gives no lines, so the lookup ends at home()/Music.
  std::ifstream file(configHome / "user-dirs.dirs");
  std::string line;
  const std::string prefix = "XDG_MUSIC_DIR=\"";
  while (std::getline(file, line)) {
    // A line must start with the prefix, hold at least one character after it and end with a
    // quote; the size check keeps the opening quote from also counting as the closing one.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') {
      continue;
    }
    std::string path = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // substr(5) drops the five characters of "$HOME": with HOME=/home/u, "$HOME/Music" becomes
    // /home/u/Music.
    if (path.rfind("$HOME", 0) == 0) path = home().string() + path.substr(5);
    // A relative result is skipped, and the first absolute match wins.
    if (!path.empty() && path[0] == '/') return path;
  }
  return home() / "Music";
}

std::mutex currentMutex;
std::unique_ptr<StandardDirectories> currentDirectories;  // guarded by currentMutex

}  // namespace

StandardDirectories StandardDirectories::resolve(const std::optional<fs::path>& root) {
  // The config home is resolved even when a root is given, because the music lookup reads
  // user-dirs.dirs from it.
  const fs::path configHome = xdg("XDG_CONFIG_HOME", home() / ".config");
  StandardDirectories directories;
  directories.music = musicDirectory(configHome);
  // With a root, the music folder still comes from the user's environment and is not placed under
  // the root.
  if (root) {
    directories.config = *root / "config";
    directories.data = *root / "data";
    directories.state = *root / "state";
    directories.cache = *root / "cache";
    return directories;
  }
  directories.config = configHome / "orvane";
  directories.data = xdg("XDG_DATA_HOME", home() / ".local/share") / "orvane";
  directories.state = xdg("XDG_STATE_HOME", home() / ".local/state") / "orvane";
  directories.cache = xdg("XDG_CACHE_HOME", home() / ".cache") / "orvane";
  return directories;
}

const StandardDirectories& StandardDirectories::current() {
  std::lock_guard lock(currentMutex);
  if (!currentDirectories) currentDirectories = std::make_unique<StandardDirectories>(resolve());
  return *currentDirectories;
}

void StandardDirectories::setCurrent(StandardDirectories directories) {
  std::lock_guard lock(currentMutex);
  currentDirectories = std::make_unique<StandardDirectories>(std::move(directories));
}

}  // namespace platform::foundation

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {

// What the player keeps between runs.
struct PlayerSavedState {
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

  struct Entry {
    std::uint64_t persistentID = 0;  // a library song, or 0 for an item outside the library
    std::string location;            // the outside item's path or URL; "" for library songs
  };

  std::vector<Entry> entries;      // queue order
  std::vector<std::size_t> order;  // play index → queue position; a permutation of entries
  std::size_t current = npos;      // play index of the now-playing item, or npos
  double position = 0;             // seconds into the now-playing item
  double heard = 0;                // seconds of it heard so far
  int shuffleMode = 1;
  int repeatMode = 1;
};

// Reads and writes the player's state as JSON.
class PlayerStateFile {
 public:
  // The state in `path`; nullopt when there is none. A file that cannot be read or makes no
  // sense is logged and moved aside (never deleted), so that the next save cannot replace it;
  // when it cannot be moved, `mayReplace` (when given) is set to false, else to true.
  static std::optional<PlayerSavedState> read(const std::filesystem::path& path,
                                              bool* mayReplace = nullptr);
  // Replaces `path` atomically; false with the reason in `error` when it cannot.
  static bool write(const std::filesystem::path& path, const PlayerSavedState& state,
                    std::string* error = nullptr);
};

}  // namespace platform::media

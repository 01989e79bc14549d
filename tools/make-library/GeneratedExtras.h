#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RandomSource.h"
#include "tools/make-library/LibrarySink.h"

namespace orvane::tools {

// The playlists and damaged files of a generated library. It keeps a fixed-size random
// sample of the songs as they go by (so memory stays flat for any library size) and, at the
// end, writes playlists of them: one at the top, some in "Playlists/" and a folder of them in
// "Playlists/Moods/", with #EXTINF lines, one missing entry and one http stream.
class GeneratedExtras {
 public:
  GeneratedExtras(std::uint64_t seed, std::optional<double> wavSeconds);

  void consider(const SongDescription& song);
  void finish(LibrarySink& sink);

  static constexpr std::size_t kSampleSize = 40;

 private:
  struct SongReference {
    std::string path;
    std::string title;  // "Artist - Title"
    int seconds = 0;
  };

  PlaylistDescription playlist(std::string path, std::size_t first, std::size_t count,
                               bool extended) const;

  platform::foundation::SeededRandomSource random_;
  std::optional<double> wavSeconds_;
  std::vector<SongReference> sample_;
  std::uint64_t seen_ = 0;
};

}  // namespace orvane::tools

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/ScanFailure.h"

namespace platform::media {

// How far a scan of the music folder has come, for a screen to show.
struct ScanProgress {
  std::size_t filesSeen = 0;  // audio files found so far
  std::size_t filesRead = 0;  // files whose tags were read (changed or new ones)
  std::size_t total = 0;      // files to read; known once the folder has been walked
  bool walking = true;        // still listing folders: total is not known yet
};

// What a finished (or cancelled) scan did.
struct ScanReport {
  std::size_t added = 0;      // songs new to the library
  std::size_t updated = 0;    // songs whose file changed
  std::size_t removed = 0;    // songs and failures whose file is gone
  std::size_t unchanged = 0;  // files skipped because nothing changed
  std::size_t playlists = 0;
  bool playlistsChanged = false;  // the imported playlists differ from the last scan's // playlist
                                  // files and folders imported
  std::vector<ScanFailure> failures;          // files that could not be read in this scan
  std::vector<std::string> playlistProblems;  // playlist files or entries that were skipped
  bool cancelled = false;                     // stopped early: removals were not applied
  std::string error;  // why the scan stopped early, when a database write failed
};

}  // namespace platform::media

/*
 * Builds the multi-line text that reports a library snapshot's counts and the last scan's outcome.
 * counted picks singular or plural, and groupCount counts the named groups of one grouping.
 * librarySummary joins the counts, the scan tallies, each unreadable file, each playlist problem
 * and any early-stop error, one per line.
 */
#include "app/shell/LibrarySummary.h"

#include "platform/media/Query.h"

namespace orvane {
namespace {

using platform::media::Grouping;

// Only a count of exactly one takes the singular: 0 gives "0 songs", 1 gives "1 song".
std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::size_t groupCount(const platform::media::LibrarySnapshot& snapshot, Grouping grouping) {
  std::size_t count = 0;
  for (const auto& group : snapshot.groups(grouping)) {
    // Songs without that name (group ID 0) are not a group of their own.
    if (group.persistentID != 0) ++count;
  }
  return count;
}

}  // namespace

std::string librarySummary(const platform::media::LibrarySnapshot& snapshot,
                           const platform::media::ScanReport& report) {
  std::size_t playlists = 0;
  for (const auto& playlist : snapshot.playlists()) {
    // Playlist folders are left out, so only actual playlists are counted.
    if (!playlist->data().isFolder) ++playlists;
  }
  std::string text = counted(snapshot.libraryItemCount(), "song", "songs") + ", " +
                     counted(groupCount(snapshot, Grouping::Album), "album", "albums") + ", " +
                     counted(groupCount(snapshot, Grouping::Artist), "artist", "artists") + ", " +
                     counted(groupCount(snapshot, Grouping::Genre), "genre", "genres") + ", " +
                     counted(playlists, "playlist", "playlists") + "\n";
  text += "This scan: " + std::to_string(report.added) + " added, " +
          std::to_string(report.updated) + " changed, " + std::to_string(report.removed) +
          " removed, " + std::to_string(report.unchanged) + " unchanged\n";
  if (!report.failures.empty()) {
    text += counted(report.failures.size(), "file", "files") + " could not be read:\n";
    for (const auto& failure : report.failures) {
      text += "  " + failure.path + ": " + failure.reason + "\n";
    }
  }
  // Playlist problems are listed whether or not any file failed, indented like the failures.
  for (const auto& problem : report.playlistProblems)
    text += "  " + problem + "\n";
  // An empty error string means the scan ran to its end, so no line is added.
  if (!report.error.empty()) text += "The scan stopped early: " + report.error + "\n";
  return text;
}

}  // namespace orvane

/*
 * Picks the preferred cover file in a folder. rank turns a file name into a preference number, and
 * findInFolder lists the folder once and keeps the lowest-ranked regular file. coverBeside
 * memoizes findInFolder per parent folder in byFolder_, keeping "no cover" answers as well, so a
 * folder without a cover is not listed again.
 */
#include "platform/media/CoverFinder.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <system_error>

#include "platform/foundation/AsciiText.h"

namespace platform::media {
namespace {

using foundation::equalsIgnoringAsciiCase;

constexpr std::array<std::string_view, 3> kNames{"cover", "folder", "front"};
constexpr std::array<std::string_view, 3> kExtensions{".jpg", ".jpeg", ".png"};

// Lower ranks are preferred; nullopt for names that are not covers.
std::optional<std::size_t> rank(std::string_view fileName) noexcept {
  // The rank is name index times 3 plus extension index. "cover.jpeg" gives 0*3+1 = 1 and
  // "Folder.PNG" gives 1*3+2 = 5.
  for (std::size_t name = 0; name < kNames.size(); ++name) {
    // With `<=`, a bare "cover" is rejected, because something must follow the name. The remainder
    // must equal an extension exactly, so "cover.jpg.bak" never matches.
    if (fileName.size() <= kNames[name].size() ||
        !equalsIgnoringAsciiCase(fileName.substr(0, kNames[name].size()), kNames[name])) {
      continue;
    }
    const std::string_view extension = fileName.substr(kNames[name].size());
    for (std::size_t ext = 0; ext < kExtensions.size(); ++ext) {
      if (equalsIgnoringAsciiCase(extension, kExtensions[ext])) {
        return name * kExtensions.size() + ext;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> CoverFinder::findInFolder(
    const std::filesystem::path& folder) {
  std::optional<std::filesystem::path> best;
  std::size_t bestRank = 0;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // A listing error ends the loop, and the best file found up to that point is still returned.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string fileName = entries->path().filename().native();
    const auto found = rank(fileName);
    if (!found) continue;
    std::error_code statusError;
    // A failed status check reads as "not a regular file", and the entry is skipped.
    if (!entries->is_regular_file(statusError)) continue;  // follows links
    // Ranks only tie for names that differ in case. Between "Cover.jpg" and "cover.jpg", byte
    // order keeps "Cover.jpg".
    if (!best || *found < bestRank ||
        (*found == bestRank && fileName < best->filename().native())) {
      best = entries->path();
      bestRank = *found;
    }
  }
  return best;
}

std::optional<std::filesystem::path> CoverFinder::coverBeside(
    const std::filesystem::path& audioFile) {
  const std::filesystem::path folder = audioFile.parent_path();
  // Keyed by the folder's path text, so two spellings of one folder are listed separately.
  const auto cached = byFolder_.find(folder.native());
  if (cached != byFolder_.end()) return cached->second;
  auto cover = findInFolder(folder);
  byFolder_.emplace(folder.native(), cover);
  return cover;
}

}  // namespace platform::media

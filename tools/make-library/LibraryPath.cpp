/*
 * Validates and slices the relative paths written into the library, and turns tag text into one
 * path component. The two slicing functions return views into their argument, so the caller's
 * string must outlive the result.
 */
#include "tools/make-library/LibraryPath.h"

namespace orvane::tools {

std::optional<std::string> relativePathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.front() == '/') return "the path must be relative to the library folder";
  // The explicit length of 3 puts the NUL in the set; a plain literal would stop at it.
  if (path.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos) {
    return "the path holds a NUL or a line break";
  }
  std::size_t start = 0;
  // Using <= checks the part after a trailing '/': for "a/" the second part is empty and is
  // refused. For "a/b", start reaches 4, past size 3, and the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty()) return "the path has an empty part (\"//\" or a trailing \"/\")";
    if (part == "." || part == "..") return "the path must not use \".\" or \"..\"";
    start = end + 1;
  }
  return std::nullopt;
}

std::string_view parentOfRelativePath(std::string_view path) noexcept {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view extensionOfRelativePath(std::string_view path) noexcept {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A leading dot is not an extension: ".hidden" gives "".
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

std::string fileNamePart(std::string_view name) {
  constexpr std::size_t kMaxBytes = 120;
  std::string part;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/') {
      part += '-';
    } else if (byte >= 0x20 && byte != 0x7f) {
      part += c;
    }
  }
  if (part.size() > kMaxBytes) {
    std::size_t cut = kMaxBytes;
    // Step back over UTF-8 continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xc0) == 0x80)
      --cut;
    part.resize(cut);
  }
  // The trim happens after the cut, so the result can be shorter than 120 bytes. A name of only
  // dots and spaces, or an empty one, becomes "Unknown".
  const auto first = part.find_first_not_of(". ");
  if (first == std::string::npos) return "Unknown";
  const auto last = part.find_last_not_of(". ");
  return part.substr(first, last - first + 1);
}

}  // namespace orvane::tools

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::tools {

// Why `path` cannot name a file inside the library folder, or nullopt when it can: it must be
// relative, '/'-separated, without empty, "." or ".." parts, NUL or line breaks, so that
// nothing is ever written outside the folder.
std::optional<std::string> relativePathProblem(std::string_view path);

// The folder part of a relative path ("a/b/c.mp3" gives "a/b"; "c.mp3" gives "").
std::string_view parentOfRelativePath(std::string_view path) noexcept;
// The extension with its dot ("a/b.MP3" gives ".MP3"), or "" when the file name has none.
std::string_view extensionOfRelativePath(std::string_view path) noexcept;

// `name` made fit to be one part of a path: '/' becomes '-', control characters go, leading and
// trailing dots and spaces go, the length is cut to at most 120 bytes on a character boundary, and
// an empty result becomes "Unknown".
std::string fileNamePart(std::string_view name);

}  // namespace orvane::tools

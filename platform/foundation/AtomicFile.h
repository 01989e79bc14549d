#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::foundation {

// Replaces the file at `path` with `contents` so that readers, and the disk after a crash,
// hold either the old file or the new one, never a mix: the bytes go to a temporary file
// beside it, which is flushed to disk and renamed over `path`; then the folder is flushed.
// Missing parent folders are created. A replaced file keeps its permissions; a new one gets
// the usual ones (0666 less the umask). On failure returns false with the reason in `error`
// (when given); the old file is untouched and the temporary file removed.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error = nullptr);

}  // namespace platform::foundation

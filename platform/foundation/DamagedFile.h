#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::foundation {

// Moves a file that could not be read out of the way without losing it: renamed to
// "<name>.damaged-<UTC time as YYYYMMDDTHHMMSSZ>" in the same folder, with "-2", "-3"…
// added when that name is taken. Never replaces an existing file. Returns the new path, or
// nullopt with the reason in `error` (when given).
std::optional<std::filesystem::path> moveDamagedFileAside(
    const std::filesystem::path& path, std::string* error = nullptr,
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace platform::foundation

#pragma once

#include <span>
#include <string_view>

namespace orvane::tools {

// Exit statuses of make-library.
enum ExitStatus : int { kExitWritten = 0, kExitCannotWrite = 1, kExitBadInput = 2 };

// Runs make-library with `arguments` (without the program's name): reads and checks the whole
// description before anything is written, then writes the library. Messages and progress go
// to platform::foundation::Log under "make-library"; usage goes to stdout for --help.
// Returns an ExitStatus.
int runMakeLibrary(std::span<const std::string_view> arguments);

}  // namespace orvane::tools

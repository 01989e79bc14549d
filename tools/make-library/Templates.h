#pragma once

#include <string_view>

#include "tools/make-library/AudioFormat.h"

namespace orvane::tools {

// The untagged one-second template of `format` (made by tests/data/audio/make-templates.sh and
// compiled into the program, so that it runs from anywhere without ffmpeg).
std::string_view audioTemplate(AudioFormat format) noexcept;

}  // namespace orvane::tools

#pragma once

namespace platform::graphics {

// The light or dark look that dynamic colours resolve against.
enum class Appearance { Light = 1, Dark = 2 };

}  // namespace platform::graphics

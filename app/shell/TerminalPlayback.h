#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/AppServices.h"
#include "platform/foundation/BlockingRunLoop.h"

namespace orvane {

// Plays one file or stream given on the command line through the program's player, printing
// what plays and how far it is, until it ends. For the terminal, while the window is still to
// come. Runs `loop`, which must be the installed main loop, on the calling thread.
class TerminalPlayback {
 public:
  // 0 when the item played to its end; 1 when it could not be opened or played (with the
  // reason on `errors`), or playback stopped before its end.
  static int play(AppServices& services, platform::foundation::BlockingRunLoop& loop,
                  const std::string& location, std::FILE* progress = stdout,
                  std::FILE* errors = stderr);
};

}  // namespace orvane

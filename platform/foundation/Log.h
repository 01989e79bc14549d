#pragma once

#include <functional>
#include <string_view>

namespace platform::foundation {

// The one log of the program. Lines go to stderr as "orvane: <level>: [<category>] <message>"
// unless a sink is installed (tests capture lines that way). On stderr only warnings and
// errors show unless ORVANE_LOG names a lower level ("info" or "debug"); a sink receives
// every level but debug. Callable from any thread.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view category, std::string_view message)>;

  static void debug(std::string_view category, std::string_view message);
  static void info(std::string_view category, std::string_view message);
  static void warning(std::string_view category, std::string_view message);
  static void error(std::string_view category, std::string_view message);
  static void write(Level level, std::string_view category, std::string_view message);

  // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  static Sink setSink(Sink sink);
  // Debug lines are dropped unless enabled (ORVANE_LOG=debug enables them at start).
  static void setDebugEnabled(bool enabled);
};

}  // namespace platform::foundation

/*
 * Sends each log line either to an installed sink or to stderr, under one mutex, so lines from
 * different threads do not interleave and the sink is not replaced during a call. ORVANE_LOG is
 * read when first needed: "debug" turns debug lines on, and "info" or "debug" lets info lines
 * reach stderr. Debug lines are filtered before the sink is consulted, so a sink receives them
 * only once debug is enabled.
 */
#include "platform/foundation/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform::foundation {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& sink() {  // guarded by sinkMutex()
  static Log::Sink current;
  return current;
}

std::string_view logSetting() {
  const char* value = std::getenv("ORVANE_LOG");
  return value == nullptr ? std::string_view() : std::string_view(value);
}

std::atomic<bool>& debugEnabled() {
  // Initialized from the environment on first use; setDebugEnabled overrides it from then on.
  static std::atomic<bool> enabled{logSetting() == "debug"};
  return enabled;
}

// Information lines on stderr would drown what matters for someone running the program.
bool showsOnStderr(Log::Level level) {
  // Cached on the first call; later changes to the environment have no effect.
  static const bool verbose = logSetting() == "info" || logSetting() == "debug";
  return level >= Log::Level::Warning || verbose;
}

const char* levelName(Log::Level level) {
  switch (level) {
    case Log::Level::Debug:
      return "debug";
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::debug(std::string_view category, std::string_view message) {
  write(Level::Debug, category, message);
}
void Log::info(std::string_view category, std::string_view message) {
  write(Level::Info, category, message);
}
void Log::warning(std::string_view category, std::string_view message) {
  write(Level::Warning, category, message);
}
void Log::error(std::string_view category, std::string_view message) {
  write(Level::Error, category, message);
}

void Log::write(Level level, std::string_view category, std::string_view message) {
  // Checked before locking, so dropped debug lines cost no locking.
  if (level == Level::Debug && !debugEnabled().load()) return;
  std::lock_guard lock(sinkMutex());
  if (sink()) {
    // The sink runs with the non-recursive mutex held, so a sink must not log through Log itself.
    sink()(level, category, message);
    return;
  }
  if (!showsOnStderr(level)) return;
  // The whole line is built first and written with one fputs.
  std::string line = "orvane: ";
  line += levelName(level);
  line += ": [";
  line += category;
  line += "] ";
  line += message;
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

Log::Sink Log::setSink(Sink newSink) {
  std::lock_guard lock(sinkMutex());
  // The previous sink is returned so that a caller can put it back afterwards.
  Sink previous = std::move(sink());
  sink() = std::move(newSink);
  return previous;
}

void Log::setDebugEnabled(bool enabled) {
  debugEnabled().store(enabled);
}

}  // namespace platform::foundation

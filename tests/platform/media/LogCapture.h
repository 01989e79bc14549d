#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Log.h"

namespace platform::testing {

// Collects the log's warnings and errors while it exists, instead of printing them.
class LogCapture {
 public:
  LogCapture() {
    previous_ = foundation::Log::setSink(
        [this](foundation::Log::Level level, std::string_view, std::string_view message) {
          if (level >= foundation::Log::Level::Warning) lines_.emplace_back(message);
        });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { foundation::Log::setSink(std::move(previous_)); }

  const std::vector<std::string>& lines() const noexcept { return lines_; }

 private:
  foundation::Log::Sink previous_;
  std::vector<std::string> lines_;
};

}  // namespace platform::testing

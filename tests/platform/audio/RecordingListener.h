/*
 * Gives tests an AudioOutputListener that records callbacks as text, plus a name for each end
 * reason. Failure reasons also go to a separate list, so a test can match them without knowing the
 * exact mpv text.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform::audio::testing {

inline const char* name(EndReason reason) {
  switch (reason) {
    case EndReason::finished:
      return "finished";
    case EndReason::endedEarly:
      return "endedEarly";
    case EndReason::stopped:
      return "stopped";
  }
  // Reached only for a value outside the three enumerators, since each case returns.
  return "?";
}

// Writes down every event as a line: "started 1", "ended 1 finished", "failed 2 <reason>",
// "device <reason>".
class RecordingListener final : public AudioOutputListener {
 public:
  void outputStarted(EntryId entry) override { add("started", entry, ""); }
  void outputEnded(EntryId entry, EndReason reason) override { add("ended", entry, name(reason)); }
  void outputFailed(EntryId entry, const std::string& reason) override {
    add("failed", entry, reason);
    reasons.push_back(reason);
  }
  void outputDeviceUnavailable(const std::string& reason) override {
    // Device events carry no entry, so they bypass add and its entry number.
    events.push_back("device " + reason);
  }

  std::vector<std::string> events;
  std::vector<std::string> reasons;  // of failures

 private:
  void add(const char* kind, EntryId entry, const std::string& detail) {
    std::ostringstream line;
    line << kind << ' ' << entry;
    // An empty detail adds no trailing space, so a start reads "started 1".
    if (!detail.empty()) line << ' ' << detail;
    events.push_back(line.str());
  }
};

}  // namespace platform::audio::testing

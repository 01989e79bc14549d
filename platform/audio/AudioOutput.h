#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

// Names one loaded item, chosen by whoever loads it, so that events can be matched to what
// they belong to. The same item loaded twice should get two ids.
using EntryId = std::uint64_t;

enum class EndReason {
  finished,    // played to its end
  endedEarly,  // reached its end well before its known duration (a cut file, a dropped stream)
  stopped,     // left before its end: replaced by load(), or stop()
};

// Receives an output's events. Every call arrives on the main thread in a later turn than the
// call that caused it, never inline.
class AudioOutputListener {
 public:
  virtual ~AudioOutputListener() = default;
  // The item was opened and is now current, playing or paused at its start.
  virtual void outputStarted(EntryId entry) = 0;
  // The current item is no longer current. After `finished` or `endedEarly` the queued item,
  // if any, follows at once with its own outputStarted.
  virtual void outputEnded(EntryId entry, EndReason reason) = 0;
  // The item could not be played (missing, undecodable, no audio track). The queued item, if
  // any, becomes current.
  virtual void outputFailed(EntryId entry, const std::string& reason) = 0;
  // No sound device could be opened. The current and queued items are dropped without further
  // events; the caller keeps its own queue and may load again.
  virtual void outputDeviceUnavailable(const std::string& reason) = 0;
};

// Plays one current item, with at most one queued item that follows without a gap.
// An output starts paused; pause and rate carry over from item to item.
// Every member belongs on the main thread, and an installed main RunLoop is needed.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Where events go. Held weakly: a listener that is gone misses its events.
  virtual void setListener(std::weak_ptr<AudioOutputListener> listener) = 0;

  // Makes `location` (a file path or URL) the current item and drops the queued one; the item
  // that was current ends as stopped. `knownDuration` in seconds (0 when unknown) lets an end
  // well before it count as ended early.
  virtual void load(EntryId entry, const std::string& location, double knownDuration = 0) = 0;
  // Sets the item that follows the current one, replacing any queued before. With no current
  // item it is the same as load().
  virtual void queueNext(EntryId entry, const std::string& location, double knownDuration = 0) = 0;
  // Ends the current item as stopped and drops the queued one.
  virtual void stop() = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual bool isPaused() const = 0;

  // Moves the current item to `seconds` (clamped to 0 and its end). Ignored without an item.
  virtual void seek(double seconds) = 0;
  // Playing speed, 1 normal. Returns false, changing nothing, for 0, NaN, infinities, and for
  // negative rates when supportsNegativeRate() is false.
  virtual bool setRate(double rate) = 0;
  virtual double rate() const = 0;
  virtual bool supportsNegativeRate() const noexcept = 0;
  // 0 silent to 1 full; values outside are clamped, NaN is ignored.
  virtual void setVolume(double volume) = 0;
  virtual double volume() const = 0;

  // Seconds into the current item; 0 without one.
  virtual double position() const = 0;
  // Length of the current item in seconds: the output's own when it knows it, else the known
  // duration given at load, else 0.
  virtual double duration() const = 0;

  // True when an item that reached its end at `endPosition` seconds ended well before its
  // `knownDuration`: more than 2 s before it and before 90 % of it (so never for items of 2 s or
  // less). Never for an unknown (0 or less, NaN) duration or an unknown (NaN) end position.
  static bool isEarlyEnd(double endPosition, double knownDuration) noexcept;
};

}  // namespace platform::audio

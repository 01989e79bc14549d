/*
 * Simulates playback with a position anchored to a moment on the main run loop's clock: while
 * playing, it is anchorPosition_ plus elapsed loop time times rate_, clamped to the item's actual
 * duration. Each change of pause state, rate or position moves the anchor to now and reschedules a
 * one-shot timer for the moment the item reaches its end. When that fires, reachEnd reports the
 * end and starts the queued item through become. The playback calls record themselves in calls_
 * before acting.
 */
#include "platform/audio/VirtualAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/foundation/RunLoop.h"

namespace platform::audio {

namespace {

std::string describe(std::string_view name, double value) {
  std::ostringstream text;
  text << name << ' ' << value;
  return text.str();
}

std::string describe(std::string_view name, EntryId entry, const std::string& location) {
  std::ostringstream text;
  text << name << ' ' << entry << ' ' << location;
  return text.str();
}

}  // namespace

VirtualAudioOutput::VirtualAudioOutput(Options options) : options_(options) {}

VirtualAudioOutput::~VirtualAudioOutput() {
  events_->close();
}

void VirtualAudioOutput::setListener(std::weak_ptr<AudioOutputListener> listener) {
  events_->setListener(std::move(listener));
}

void VirtualAudioOutput::load(EntryId entry, const std::string& location, double knownDuration) {
  calls_.push_back(describe("load", entry, location));
  // The replaced item's stop is sent before the new item's start, and a queued item is dropped
  // without any event.
  if (current_) events_->ended(current_->entry, EndReason::stopped);
  current_.reset();
  queued_.reset();
  become(makeItem(entry, location, knownDuration));
}

void VirtualAudioOutput::queueNext(EntryId entry, const std::string& location,
                                   double knownDuration) {
  calls_.push_back(describe("queueNext", entry, location));
  // With nothing current the item starts at once instead of waiting; otherwise it replaces any
  // queued item.
  if (!current_) {
    become(makeItem(entry, location, knownDuration));
    return;
  }
  queued_ = makeItem(entry, location, knownDuration);
}

void VirtualAudioOutput::stop() {
  calls_.emplace_back("stop");
  if (current_) events_->ended(current_->entry, EndReason::stopped);
  current_.reset();
  queued_.reset();
  endTimer_.reset();
}

void VirtualAudioOutput::play() {
  calls_.emplace_back("play");
  // A repeated play or pause is recorded but changes nothing; rebasing first freezes or restarts
  // the clock at the position reached.
  if (!paused_) return;
  rebase();
  paused_ = false;
  scheduleEnd();
}

void VirtualAudioOutput::pause() {
  calls_.emplace_back("pause");
  if (paused_) return;
  rebase();
  paused_ = true;
  scheduleEnd();
}

void VirtualAudioOutput::seek(double seconds) {
  calls_.push_back(describe("seek", seconds));
  if (!current_ || std::isnan(seconds)) return;
  // Seeking 500 in a 180 s item puts it at 180, and while playing the end timer then fires after
  // zero seconds.
  anchorPosition_ = std::clamp(seconds, 0.0, current_->actualDuration);
  anchorTime_ = now();
  scheduleEnd();
}

bool VirtualAudioOutput::setRate(double rate) {
  calls_.push_back(describe("rate", rate));
  // Refused rates change nothing. An accepted negative rate sets no end timer, so the item stays
  // current, held at position 0.
  if (!std::isfinite(rate) || rate == 0.0) return false;
  if (rate < 0 && !options_.negativeRates) return false;
  rebase();
  rate_ = rate;
  scheduleEnd();
  return true;
}

void VirtualAudioOutput::setVolume(double volume) {
  calls_.push_back(describe("volume", volume));
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0, 1.0);
}

double VirtualAudioOutput::position() const {
  if (!current_) return 0.0;
  if (paused_) return anchorPosition_;
  // Anchored at 10 s, 4 s of loop time at rate 1.5 gives 16 s.
  const double moved = anchorPosition_ + (now() - anchorTime_) * rate_;
  return std::clamp(moved, 0.0, current_->actualDuration);
}

double VirtualAudioOutput::duration() const {
  return current_ ? current_->actualDuration : 0.0;
}

void VirtualAudioOutput::setActualDuration(EntryId entry, double seconds) {
  actualDurations_[entry] = seconds;
}

void VirtualAudioOutput::failOnLoad(EntryId entry, std::string reason) {
  failures_[entry] = std::move(reason);
}

void VirtualAudioOutput::setDeviceAvailable(bool available, std::string reason) {
  deviceAvailable_ = available;
  deviceReason_ = std::move(reason);
  if (!available && current_) dropForMissingDevice();
}

std::optional<EntryId> VirtualAudioOutput::currentEntry() const {
  if (!current_) return std::nullopt;
  return current_->entry;
}

std::optional<EntryId> VirtualAudioOutput::queuedEntry() const {
  if (!queued_) return std::nullopt;
  return queued_->entry;
}

VirtualAudioOutput::Item VirtualAudioOutput::makeItem(EntryId entry, const std::string& location,
                                                      double knownDuration) const {
  Item item{.entry = entry, .location = location, .knownDuration = knownDuration};
  // A set actual duration wins, then a positive known duration, then the default: known 0 with no
  // setting gives 180. Negatives become 0.
  if (const auto actual = actualDurations_.find(entry); actual != actualDurations_.end()) {
    item.actualDuration = actual->second;
  } else {
    item.actualDuration = knownDuration > 0 ? knownDuration : options_.defaultDuration;
  }
  item.actualDuration = std::max(item.actualDuration, 0.0);
  return item;
}

// Makes `item` current at its start; a failing item hands over to the queued one, as a real
// playlist moves on past a file it cannot open.
void VirtualAudioOutput::become(Item item) {
  // Loops so that each failing item pulls in the queued one: with 5 failing and 6 queued, one call
  // reports 5 failed and starts 6. A missing device stops the chain at the first item.
  std::optional<Item> next = std::move(item);
  while (next) {
    current_ = std::move(next);
    next.reset();
    anchorPosition_ = 0.0;
    anchorTime_ = now();
    if (!deviceAvailable_) {
      dropForMissingDevice();
      return;
    }
    if (const auto failure = failures_.find(current_->entry); failure != failures_.end()) {
      events_->failed(current_->entry, failure->second);
      current_.reset();
      next = std::exchange(queued_, std::nullopt);
      continue;
    }
    // The item starts at position 0 but keeps the paused state, and a new output is paused until
    // play().
    events_->started(current_->entry);
  }
  scheduleEnd();
}

void VirtualAudioOutput::reachEnd() {
  if (!current_) return;
  const Item ended = std::move(*current_);
  current_.reset();
  endTimer_.reset();
  const bool early = isEarlyEnd(ended.actualDuration, ended.knownDuration);
  events_->ended(ended.entry, early ? EndReason::endedEarly : EndReason::finished);
  if (queued_) become(*std::exchange(queued_, std::nullopt));
}

void VirtualAudioOutput::dropForMissingDevice() {
  events_->deviceUnavailable(deviceReason_);
  current_.reset();
  queued_.reset();
  endTimer_.reset();
}

void VirtualAudioOutput::rebase() {
  // position() reads the old anchor and rate, so this must run before paused_ or rate_ changes.
  anchorPosition_ = position();
  anchorTime_ = now();
}

void VirtualAudioOutput::scheduleEnd() {
  endTimer_.reset();
  if (!current_ || paused_ || rate_ <= 0) return;
  // A 180 s item at 60 s playing at rate 2 gets a timer after 60 s of loop time.
  const double remaining = (current_->actualDuration - position()) / rate_;
  endTimer_ =
      foundation::Timer::scheduled(remaining, false, [this](foundation::Timer&) { reachEnd(); });
}

double VirtualAudioOutput::now() const {
  return foundation::RunLoop::main()->now();
}

}  // namespace platform::audio

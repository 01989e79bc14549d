/*
 * Keeps the main thread's record of which mpv playlist entries are the caller's and turns mpv's
 * events about them into listener calls. load and queue send loadfile through loadFile, which
 * files each entry under the id mpv returns. receive matches fileLoaded and fileEnded events to
 * those records by that id, marks entries started, moves current_ and queued_, and passes ends to
 * ended. A failed sound device stops mpv and clears every record, and after close() receive
 * ignores whatever still arrives.
 */
#include "platform/audio/MpvPlaylist.h"

#include <string_view>

#include "platform/audio/MpvLibrary.h"
#include "platform/foundation/Log.h"

namespace platform::audio {

namespace {

constexpr std::string_view kCategory = "audio";

// mpv's text for the event's error code, then ": " and the first logged error line when there is
// one.
std::string reasonFor(const MpvEvent& event) {
  std::string reason = libmpv().error_string(event.error);
  if (!event.detail.empty()) reason += ": " + event.detail;
  return reason;
}

}  // namespace

// Closing events_ first drops deliveries already queued; the null handle_ is what receive checks
// to drop later events.
void MpvPlaylist::close() noexcept {
  events_->close();
  handle_ = nullptr;
}

void MpvPlaylist::load(EntryId entry, const std::string& location, double knownDuration) {
  dropQueued();
  pendingSeek_.reset();
  // The item that was current ends when mpv says so, as stopped.
  current_ = loadFile(entry, location, knownDuration, "replace");
}

void MpvPlaylist::queue(EntryId entry, const std::string& location, double knownDuration) {
  // At most one entry ever waits behind the current one, because an earlier queued entry is
  // forgotten first.
  dropQueued();
  // Keeps the playlist at the playing file, so it does not grow over a long session.
  const char* clear[] = {"playlist-clear", nullptr};
  if (const int status = libmpv().command(handle_, clear); status < 0) {
    foundation::Log::warning(
        kCategory, std::string("cannot clear the playlist: ") + libmpv().error_string(status));
  }
  // "append-play" also starts it should mpv have gone idle meanwhile.
  queued_ = loadFile(entry, location, knownDuration, "append-play");
}

void MpvPlaylist::forget() {
  dropQueued();
  current_.reset();
  pendingSeek_.reset();
}

double MpvPlaylist::currentKnownDuration() const {
  if (!current_) return 0.0;
  const auto found = entries_.find(*current_);
  return found == entries_.end() ? 0.0 : found->second.knownDuration;
}

// command_ret returns mpv's reply as a node, and its playlist_entry_id is the id that later events
// carry. A refused command and a reply without the id both reach the listener as failures and
// return nullopt, leaving the caller's current_ or queued_ empty.
std::optional<std::int64_t> MpvPlaylist::loadFile(EntryId entry, const std::string& location,
                                                  double knownDuration, const char* mode) {
  const char* args[] = {"loadfile", location.c_str(), mode, nullptr};
  mpv_node result{};
  const int status = libmpv().command_ret(handle_, args, &result);
  if (status < 0) {
    foundation::Log::warning(kCategory,
                             "cannot load " + location + ": " + libmpv().error_string(status));
    events_->failed(entry, libmpv().error_string(status));
    return std::nullopt;
  }
  std::optional<std::int64_t> id;
  if (result.format == MPV_FORMAT_NODE_MAP) {
    for (int i = 0; i < result.u.list->num; ++i) {
      const mpv_node& value = result.u.list->values[i];
      if (std::string_view(result.u.list->keys[i]) == "playlist_entry_id" &&
          value.format == MPV_FORMAT_INT64) {
        id = value.u.int64;
      }
    }
  }
  libmpv().free_node_contents(&result);
  if (!id) {
    // Without the id its events could not be told apart; mpv of this age always gives one.
    foundation::Log::warning(kCategory, "mpv gave no playlist entry for " + location);
    events_->failed(entry, "no playlist entry");
    return std::nullopt;
  }
  entries_[*id] = {.entry = entry, .location = location, .knownDuration = knownDuration};
  return id;
}

// Forgets the queued item unless mpv has already started it (its end will still come).
void MpvPlaylist::dropQueued() {
  if (!queued_) return;
  // A started entry stays in entries_ so that its coming fileEnded still finds it and reports it
  // stopped.
  if (const auto found = entries_.find(*queued_);
      found != entries_.end() && !found->second.started) {
    entries_.erase(found);
  }
  queued_.reset();
}

void MpvPlaylist::receive(const MpvEvent& event) {
  if (handle_ == nullptr) return;
  const auto found = entries_.find(event.playlistEntry);
  switch (event.kind) {
    case MpvEvent::Kind::seekDone:
      pendingSeek_.reset();
      return;
    case MpvEvent::Kind::fileLoaded:
      // This is how a queued entry becomes current once mpv moves on to it; a seek target set for
      // the previous item no longer applies.
      if (found == entries_.end()) return;  // replaced before it opened
      found->second.started = true;
      current_ = event.playlistEntry;
      if (queued_ == event.playlistEntry) queued_.reset();
      pendingSeek_.reset();
      events_->started(found->second.entry);
      return;
    case MpvEvent::Kind::fileEnded:
      if (found == entries_.end()) return;
      const Entry entry = std::move(found->second);
      entries_.erase(found);
      // Only the current entry's end clears current_. After load A (id 1) then load B (id 2), A's
      // end arrives with current_ already 2, so B stays current while A is reported stopped.
      if (current_ == event.playlistEntry) {
        current_.reset();
        pendingSeek_.reset();
      }
      if (queued_ == event.playlistEntry) queued_.reset();
      ended(entry, event);
      return;
  }
}

void MpvPlaylist::ended(const Entry& entry, const MpvEvent& event) {
  // eof gives finished or endedEarly from the last position and the known duration; stop and other
  // stay silent for an entry that never started, such as one replaced before it opened.
  switch (event.end) {
    case MpvEvent::End::eof: {
      const bool early = AudioOutput::isEarlyEnd(event.endPosition, entry.knownDuration);
      events_->ended(entry.entry, early ? EndReason::endedEarly : EndReason::finished);
      return;
    }
    case MpvEvent::End::error:
      if (event.error == MPV_ERROR_AO_INIT_FAILED) {
        deviceUnavailable(reasonFor(event));
      } else {
        foundation::Log::warning(kCategory,
                                 "cannot play " + entry.location + ": " + reasonFor(event));
        events_->failed(entry.entry, reasonFor(event));
      }
      return;
    case MpvEvent::End::stop:
    case MpvEvent::End::other:
      if (entry.started) events_->ended(entry.entry, EndReason::stopped);
      return;
  }
}

// The queued item would fail the same way, so everything goes; the caller keeps its queue.
void MpvPlaylist::deviceUnavailable(const std::string& reason) {
  foundation::Log::warning(kCategory, "no sound device: " + reason);
  const char* args[] = {"stop", nullptr};
  if (const int status = libmpv().command_async(handle_, 0, args); status < 0) {
    foundation::Log::warning(kCategory, std::string("cannot stop after the sound device failed: ") +
                                            libmpv().error_string(status));
  }
  // With the records gone, the ends mpv sends for these entries find nothing and produce no
  // further listener calls.
  entries_.clear();
  current_.reset();
  queued_.reset();
  pendingSeek_.reset();
  events_->deviceUnavailable(reason);
}

}  // namespace platform::audio

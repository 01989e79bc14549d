/*
 * Plays one file or stream from the terminal while printing progress, and returns an exit code.
 * play resolves the location through the library and registers notification observers and two
 * timers that share local flags with the run loop. It then starts playback and blocks in the loop
 * until a state observer or the watchdog stops it. Only a run that started, ran out of queue and
 * added no failed items returns 0.
 */
#include "app/shell/TerminalPlayback.h"

#include <string>

#include "app/playback/HVPlaybackManager.h"
#include "kit/library/DisplayFormatting.h"
#include "kit/playback/HVNowPlayingManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"

namespace orvane {

namespace media = platform::media;
using platform::foundation::Notification;
using platform::foundation::NotificationCenter;

namespace {

constexpr double kProgressInterval = 1.0;
constexpr double kStartTimeout = 30.0;  // streams may take a while to connect

// Shows "Untitled" for a missing title and appends the artist only when there is one.
std::string describe(const media::Item& item) {
  const auto& tags = item.data().tags;
  std::string text = tags.title.empty() ? std::string("Untitled") : tags.title;
  if (!tags.artist.empty()) text += " — " + tags.artist;
  return text;
}

}  // namespace

int TerminalPlayback::play(AppServices& services, platform::foundation::BlockingRunLoop& loop,
                           const std::string& location, std::FILE* progress, std::FILE* errors) {
  const auto item = services.library()->outsideItem(location);
  if (!item) {
    std::fprintf(errors, "orvane: %s is not a file or stream that can be played\n",
                 location.c_str());
    return 1;
  }
  const auto& player = services.player();
  // The failure count is taken first, so only failures during this run count against success.
  const auto failedBefore = player->itemsFailed();
  bool started = false;
  bool finished = false;
  bool done = false;
  auto& center = NotificationCenter::defaultCenter();
  // A terminal listener cannot pause: any stop or pause ends the run.
  const auto stateObserver = center.observe(
      hvkit::HVNowPlayingPlaybackStateDidChangeNotification, [&](const Notification&) {
        const auto state = player->playbackState();
        if (state == media::PlaybackState::playing) {
          started = true;
          return;
        }
        // Before the start, a pause is only the item being opened; an ended queue is a
        // failure to play.
        const bool ended = player->nowPlayingItem() == nullptr;
        // A stop or pause ends the run once playing has started or once the queue has ended; a
        // pause before the start with an item still present is ignored.
        if ((state == media::PlaybackState::stopped || state == media::PlaybackState::paused) &&
            (started || ended)) {
          // Success needs playback to have started, the queue to have run out and no new failed
          // items, so a stop in mid-song still leaves an item and counts as failure.
          finished = started && ended && player->itemsFailed() == failedBefore;
          done = true;
          loop.stop();
        }
      });
  const auto itemObserver = center.observe(
      hvkit::HVNowPlayingDisplayedItemDidChangeNotification, [&](const Notification& posted) {
        if (const auto shown = posted.object.as<media::Item>())
          std::fprintf(progress, "Playing %s\n", describe(*shown).c_str());
      });
  const auto ticker = platform::foundation::Timer::scheduled(
      kProgressInterval, true, [&](platform::foundation::Timer&) {
        // Without a current item the length is shown as zero.
        const double length =
            player->nowPlayingItem() ? player->nowPlayingItem()->data().tags.duration : 0;
        // "\r" redraws the same terminal line each second; the newline written after the loop
        // finishes that line.
        std::fprintf(progress, "\r%s / %s ",
                     hvkit::formattedPlaybackDuration(player->currentPlaybackTime()).c_str(),
                     hvkit::formattedPlaybackDuration(length).c_str());
        std::fflush(progress);
      });

  // A missing sound device leaves the player paused at the start: give up after a while
  // rather than wait for ever.
  const auto watchdog = platform::foundation::Timer::scheduled(
      kStartTimeout, false, [&](platform::foundation::Timer&) {
        // The watchdog fires once and does nothing when playback has started by then.
        if (started) return;
        std::fprintf(errors, "orvane: playback did not start within %.0f seconds\n", kStartTimeout);
        done = true;
        loop.stop();
      });

  HVPlaybackManager::playCollection(media::Collection::withItem(item), 0, media::ShuffleMode::off);
  // A state change posted during playCollection may already have set done, and the loop is then
  // not entered.
  if (!done) loop.run();
  // Both timers are invalidated before returning, since their callbacks capture these locals by
  // reference.
  ticker->invalidate();
  watchdog->invalidate();
  std::fputs("\n", progress);
  if (!finished) {
    std::fprintf(errors, "orvane: %s did not play to its end; the log above says why\n",
                 location.c_str());
    return 1;
  }
  return 0;
}

}  // namespace orvane

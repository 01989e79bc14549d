/*
 * Test support for SystemPlayer. Everything runs on a virtual main loop and a virtual audio
 * output, with songs built in memory. FailingLocationsOutput wraps the virtual output and forwards
 * every call to it. On load or queueNext it first marks the entry to fail when its location is in
 * the failing set. SystemPlayerTest owns the loop, both outputs, an audio session and a random
 * source seeded with 7. makePlayer fills in any options the test left empty with these. Its
 * helpers make songs with increasing ids, read the play order and the current title, and record
 * notifications as text lines in notifications.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSession.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/media/SystemPlayer.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::media::testing {

// Passes everything to a virtual output, making the items at chosen locations fail to play
// whatever their entry ids.
class FailingLocationsOutput final : public audio::AudioOutput {
 public:
  explicit FailingLocationsOutput(std::shared_ptr<audio::VirtualAudioOutput> inner)
      : inner_(std::move(inner)) {}

  // Tests fill this with full locations such as "/music/B.mp3". A location is matched by exact
  // string equality.
  std::set<std::string> failing;

  void setListener(std::weak_ptr<audio::AudioOutputListener> listener) override {
    inner_->setListener(std::move(listener));
  }
  void load(audio::EntryId entry, const std::string& location, double known) override {
    // The failure is armed before the inner output receives the load, so the entry fails when the
    // inner output handles it.
    mark(entry, location);
    inner_->load(entry, location, known);
  }
  void queueNext(audio::EntryId entry, const std::string& location, double known) override {
    mark(entry, location);
    inner_->queueNext(entry, location, known);
  }
  void stop() override { inner_->stop(); }
  void play() override { inner_->play(); }
  void pause() override { inner_->pause(); }
  // The remaining overrides forward to the inner output unchanged.
  bool isPaused() const override { return inner_->isPaused(); }
  void seek(double seconds) override { inner_->seek(seconds); }
  bool setRate(double rate) override { return inner_->setRate(rate); }
  double rate() const override { return inner_->rate(); }
  bool supportsNegativeRate() const noexcept override { return inner_->supportsNegativeRate(); }
  void setVolume(double volume) override { inner_->setVolume(volume); }
  double volume() const override { return inner_->volume(); }
  double position() const override { return inner_->position(); }
  double duration() const override { return inner_->duration(); }

 private:
  void mark(audio::EntryId entry, const std::string& location) {
    // The message carries the location, which lets tests count log lines for one bad path.
    if (failing.contains(location)) inner_->failOnLoad(entry, "cannot decode " + location);
  }

  std::shared_ptr<audio::VirtualAudioOutput> inner_;
};

// A player on a virtual output and a virtual main loop, with songs made in memory.
class SystemPlayerTest : public ::testing::Test {
 protected:
  // A song of `seconds` at /music/<title>.mp3 on album `album` (0: none).
  static ItemPtr song(const std::string& title, std::uint64_t album = 0, double seconds = 100) {
    // The counter is a function-level static, so ids keep rising across all tests in one run and
    // no two songs share one. The first song made gets id 1.
    static std::uint64_t nextID = 1;
    auto data = std::make_shared<ItemData>();
    data->persistentID = nextID++;
    data->path = "/music/" + title + ".mp3";
    data->assetURL = "file://" + data->path;
    data->tags.title = title;
    data->tags.duration = seconds;
    data->albumPersistentID = album;
    return std::make_shared<Item>(std::move(data), std::make_shared<UserState>());
  }
  static std::vector<ItemPtr> songs(std::initializer_list<const char*> titles,
                                    double seconds = 100) {
    std::vector<ItemPtr> made;
    // Every song from songs() has no album (0).
    for (const char* title : titles)
      made.push_back(song(title, 0, seconds));
    return made;
  }
  // Gives "-" for a null item, so an empty now-playing slot shows in expectations as "-".
  static std::string title(const ItemPtr& item) { return item ? item->data().tags.title : "-"; }

  // A player on a fresh output (now `output`), unless the options name one.
  std::shared_ptr<SystemPlayer> makePlayer(SystemPlayer::Options options = {}) {
    // Without an output in the options, output and failingOutput are replaced by fresh objects, so
    // afterwards they refer to the newest player's output. When a test passes its own output,
    // these members still refer to the older objects and not to that player's output.
    if (!options.output) {
      output = std::make_shared<audio::VirtualAudioOutput>();
      failingOutput = std::make_shared<FailingLocationsOutput>(output);
      options.output = failingOutput;
    }
    // The shared seeded random source makes shuffle orders repeat from run to run.
    if (!options.random) options.random = random;
    if (!options.session) options.session = session;
    return SystemPlayer::create(std::move(options));
  }

  // Titles in play order.
  static std::vector<std::string> playOrder(const SystemPlayer& player) {
    std::vector<std::string> titles;
    // Asks the player for each index from 0 up to numberOfItems() - 1, so the list follows the
    // player's play order, shuffled or not.
    for (std::size_t i = 0; i < player.numberOfItems(); ++i)
      titles.push_back(title(player.nowPlayingItemAtIndex(i)));
    return titles;
  }
  static std::string now(const SystemPlayer& player) { return title(player.nowPlayingItem()); }

  // Writes down the player's notifications as "item <title>" ("item -" for none) and
  // "state <n>".
  void recordNotifications() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Both observations are kept in fixture members, so they remain for the test's lifetime. Each
    // lambda captures this to append to notifications.
    itemObserver_ =
        center.observe(SystemPlayer::kNowPlayingItemDidChangeNotification,
                       [this](const foundation::Notification& note) {
                         auto player = note.object.as<SystemPlayer>();
                         // ASSERT_NE inside the lambda returns only from the lambda, so a missing
                         // player records nothing for that notification.
                         ASSERT_NE(player, nullptr);
                         notifications.push_back("item " + title(player->nowPlayingItem()));
                       });
    stateObserver_ =
        center.observe(SystemPlayer::kPlaybackStateDidChangeNotification,
                       [this](const foundation::Notification& note) {
                         auto player = note.object.as<SystemPlayer>();
                         ASSERT_NE(player, nullptr);
                         // The playback state is recorded as its integer value, e.g. "state 1".
                         notifications.push_back(
                             "state " + std::to_string(static_cast<int>(player->playbackState())));
                       });
  }

  foundation::VirtualMainLoop main;
  // A default output and its wrapper exist from construction, so tests can read output before
  // calling makePlayer.
  std::shared_ptr<audio::VirtualAudioOutput> output = std::make_shared<audio::VirtualAudioOutput>();
  std::shared_ptr<FailingLocationsOutput> failingOutput =
      std::make_shared<FailingLocationsOutput>(output);
  std::shared_ptr<audio::AudioSession> session = std::make_shared<audio::AudioSession>();
  // A fixed seed of 7 makes each shuffle reproducible.
  std::shared_ptr<foundation::SeededRandomSource> random =
      std::make_shared<foundation::SeededRandomSource>(7);
  std::vector<std::string> notifications;

 private:
  foundation::ScopedObserver itemObserver_;
  foundation::ScopedObserver stateObserver_;
};

}  // namespace platform::media::testing

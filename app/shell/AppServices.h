#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/SystemPlayer.h"

namespace orvane {

// The process-wide services that every screen relies on, set up once at start in the order
// they depend on each other: settings, the library, the app's own store, the player and what
// follows it, and the tip store. Main thread, with the main RunLoop installed.
class AppServices {
 public:
  struct Options {
    std::filesystem::path musicFolder;
    platform::foundation::StandardDirectories directories;
    // Where the player plays; required.
    std::shared_ptr<platform::audio::AudioOutput> output;
    // Where the library keeps its database; empty: the data folder. The demo library is
    // indexed apart, so that it never mixes with the user's own.
    std::filesystem::path indexFolder;
    // The library, when the caller opened it ahead (on another thread while the window
    // loads); none: opened here from the folders above.
    std::shared_ptr<platform::media::MediaLibrary> library;
  };

  // Makes `directories` current, opens the library (without scanning: beginScan is the
  // caller's), loads the store (a store that cannot load ends the program), restores the
  // player's queue, paused, and installs the player as the process's. Throws what opening the
  // library throws, and std::invalid_argument without an output.
  static std::unique_ptr<AppServices> start(Options options);

  // Saves the player's queue and the store's unsaved changes, and uninstalls the player.
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  const std::shared_ptr<platform::media::MediaLibrary>& library() const noexcept {
    return library_;
  }
  const std::shared_ptr<platform::media::SystemPlayer>& player() const noexcept { return player_; }

 private:
  AppServices() = default;

  std::shared_ptr<platform::media::MediaLibrary> library_;
  std::shared_ptr<platform::media::SystemPlayer> player_;
};

}  // namespace orvane

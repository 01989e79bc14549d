#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/foundation/ObserverRegistry.h"
#include "platform/foundation/ScopedObserver.h"

namespace platform::audio {

// Where sound goes.
enum class AudioRoute { speakers, bluetooth };

// "speakers" or "bluetooth".
std::string_view routeName(AudioRoute route) noexcept;

// The program's view of the system's sound: the output volume the player applies and the
// route sound takes. Main thread only.
class AudioSession {
 public:
  using VolumeObserver = std::function<void(double volume)>;

  // The one session of the process, made on first use.
  static const std::shared_ptr<AudioSession>& shared();

  AudioSession() = default;
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  // 0 silent to 1 full; starts at 1.
  double outputVolume() const noexcept { return volume_; }
  // Clamps to 0…1 and ignores NaN. Observers are told the new value when it changed.
  void setOutputVolume(double volume);
  // `observer` hears each new volume until the returned registration goes.
  [[nodiscard]] foundation::ScopedObserver observeOutputVolume(VolumeObserver observer);

  // Always speakers: the sound server only tells whether its default sink is a Bluetooth device
  // over its own connection protocol or through a helper process, neither of which is cheap
  // enough to ask on the main thread.
  AudioRoute currentRoute() const noexcept { return AudioRoute::speakers; }

 private:
  double volume_ = 1.0;
  const std::shared_ptr<foundation::ObserverRegistry<double>> observers_ =
      std::make_shared<foundation::ObserverRegistry<double>>();
};

}  // namespace platform::audio

#pragma once

namespace hvkit {

// Shows and hides the floating now playing bar for HVNowPlayingManager. The interface layer
// installs one when it places the bar in its host controller; until then the manager keeps
// only its own state.
class NowPlayingBarPresenter {
 public:
  virtual ~NowPlayingBarPresenter() = default;
  virtual bool isBarShown() const = 0;
  // Called only when the wanted state differs from isBarShown(), on the main thread.
  virtual void setBarShown(bool shown) = 0;
};

}  // namespace hvkit

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"

namespace platform::ui {

class Window;

// How the screen is turned. Values as the system reports them.
enum class InterfaceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

bool isLandscape(InterfaceOrientation orientation) noexcept;
bool isPortrait(InterfaceOrientation orientation) noexcept;

// One screen's worth of the application's interface: its windows and the screen they are
// on. The orientation follows the screen's shape: landscape (right) when wider than tall,
// else portrait. Holds its windows strongly. `revision()` grows on every change. Main
// thread only.
class Scene : public std::enable_shared_from_this<Scene> {
 public:
  explicit Scene(graphics::Rect screenBounds = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  graphics::Rect screenBounds() const noexcept { return screen_; }
  // A rotation or another screen: the windows recompute their traits.
  void setScreenBounds(graphics::Rect bounds);
  InterfaceOrientation interfaceOrientation() const noexcept;

  const std::vector<std::shared_ptr<Window>>& windows() const noexcept { return windows_; }
  // Adds `window` (leaving its previous scene). Null is ignored.
  void addWindow(const std::shared_ptr<Window>& window);
  void removeWindow(const std::shared_ptr<Window>& window);
  // The key window, or null when none is key.
  std::shared_ptr<Window> keyWindow() const;
  // Makes `window` (one of this scene's) the key window; the others stop being key.
  void makeKey(const std::shared_ptr<Window>& window);

  std::uint64_t revision() const noexcept { return revision_; }

 private:
  graphics::Rect screen_;
  std::vector<std::shared_ptr<Window>> windows_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/TraitCollection.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

class Scene;

// A window on a scene's screen, showing one root view controller. The renderer reports its
// frame and safe-area insets; the window derives the traits it hands down its controllers:
// - idiom: Device's fixed idiom, else phone below 600 points of window width, pad from there;
// - phone: horizontally compact, vertically compact when the screen is landscape (wider
//   than tall), else regular;
// - pad: horizontally regular from 600 points of window width, compact below (split view),
//   vertically regular;
// - appearance: the window's override, else the device's; text size: the device's.
// A visible window's root controller appears (not animated) and disappears when it is
// hidden or replaced. `revision()` grows on every change. Main thread only.
class Window : public std::enable_shared_from_this<Window> {
 public:
  explicit Window(graphics::Rect frame = {});
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  graphics::Rect frame() const noexcept { return frame_; }
  graphics::Rect bounds() const noexcept { return {{}, frame_.size}; }
  // The controllers get viewWillTransitionToSize first (ViewController::transitionToSize), then its
  // view takes the new bounds, the traits are recomputed and handed down, and the root lays out.
  void setFrame(graphics::Rect frame);
  EdgeInsets safeAreaInsets() const noexcept { return safeArea_; }
  void setSafeAreaInsets(EdgeInsets insets);

  std::shared_ptr<ViewController> rootViewController() const noexcept { return root_; }
  // Refused with a warning for a controller that has a parent or is presented.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  bool isHidden() const noexcept { return hidden_; }
  void setHidden(bool hidden);
  bool isKeyWindow() const noexcept { return key_; }
  // Shows the window and makes it the key window of its scene (the others stop being key).
  void makeKeyAndVisible();

  // The colour of controls and highlights below; none uses the system blue.
  const std::optional<graphics::Color>& tintColor() const noexcept { return tint_; }
  void setTintColor(std::optional<graphics::Color> color);
  // Forces light or dark on everything in the window; Unspecified follows the device.
  UserInterfaceStyle overrideUserInterfaceStyle() const noexcept { return styleOverride_; }
  void setOverrideUserInterfaceStyle(UserInterfaceStyle style);

  std::shared_ptr<Scene> windowScene() const noexcept { return scene_.lock(); }
  // The scene's screen bounds, or this window's bounds outside a scene.
  graphics::Rect screenBounds() const;
  // True when the frame equals the screen bounds (no split view).
  bool fillsScreen() const { return frame_ == screenBounds(); }

  const TraitCollection& traitCollection() const noexcept { return traits_; }
  // Recomputes the traits (after a device or scene change) and hands them down.
  void updateTraitCollection();

  std::uint64_t revision() const noexcept { return revision_; }

 private:
  friend class Scene;
  void setScene(const std::shared_ptr<Scene>& scene);
  void setKey(bool key);
  TraitCollection computeTraits() const;
  void placeRoot();

  graphics::Rect frame_;
  EdgeInsets safeArea_;
  std::shared_ptr<ViewController> root_;
  bool hidden_ = true;
  bool key_ = false;
  std::optional<graphics::Color> tint_;
  UserInterfaceStyle styleOverride_ = UserInterfaceStyle::Unspecified;
  std::weak_ptr<Scene> scene_;
  TraitCollection traits_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui

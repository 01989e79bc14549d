/*
 * Keeps a scene's windows and screen bounds in step. Adding a window detaches it from any other
 * scene and points it at this one. Removing a window clears its key state and its scene. Changing
 * the bounds makes every window recompute its traits. revision_ grows on each such change.
 */
#include "platform/ui/Scene.h"

#include <algorithm>

#include "platform/ui/Window.h"

namespace platform::ui {

bool isLandscape(InterfaceOrientation orientation) noexcept {
  return orientation == InterfaceOrientation::LandscapeLeft ||
         orientation == InterfaceOrientation::LandscapeRight;
}

bool isPortrait(InterfaceOrientation orientation) noexcept {
  return orientation == InterfaceOrientation::Portrait ||
         orientation == InterfaceOrientation::PortraitUpsideDown;
}

Scene::Scene(graphics::Rect screenBounds) : screen_(screenBounds) {}

void Scene::setScreenBounds(graphics::Rect bounds) {
  if (screen_ == bounds) return;
  screen_ = bounds;
  ++revision_;
  // Iterates over a copy, so a window that adds or removes windows while updating its traits
  // cannot invalidate the loop.
  for (const auto& window : std::vector(windows_))
    window->updateTraitCollection();
}

InterfaceOrientation Scene::interfaceOrientation() const noexcept {
  // Square screens count as portrait: 800x600 gives LandscapeRight, while 600x800 and 600x600 give
  // Portrait. A zero or negative side gives Unknown.
  if (screen_.size.width <= 0 || screen_.size.height <= 0) return InterfaceOrientation::Unknown;
  return screen_.size.width > screen_.size.height ? InterfaceOrientation::LandscapeRight
                                                  : InterfaceOrientation::Portrait;
}

void Scene::addWindow(const std::shared_ptr<Window>& window) {
  if (!window || std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
  if (auto previous = window->windowScene()) previous->removeWindow(window);
  windows_.push_back(window);
  ++revision_;
  window->setScene(shared_from_this());
  // A window that arrives already key becomes the only key window here.
  if (window->isKeyWindow()) makeKey(window);
}

void Scene::removeWindow(const std::shared_ptr<Window>& window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  windows_.erase(it);
  ++revision_;
  window->setKey(false);
  window->setScene(nullptr);
}

std::shared_ptr<Window> Scene::keyWindow() const {
  for (const auto& window : windows_) {
    if (window->isKeyWindow()) return window;
  }
  return nullptr;
}

void Scene::makeKey(const std::shared_ptr<Window>& window) {
  for (const auto& other : windows_)
    other->setKey(other == window);
  ++revision_;
}

}  // namespace platform::ui

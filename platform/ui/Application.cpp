/*
 * Keeps the single application object and forwards system events to its delegate. Setters bump
 * revision_ so the renderer notices changes. setIdleTimerDisabled skips the bump for an unchanged
 * value, while the other setters bump even for equal values. The lifecycle calls order their steps
 * by the callback's tense: did-callbacks run after the state is set, will-callbacks before. Each
 * delegate call works on a local copy of delegate_.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Device.h"

namespace platform::ui {

Application::Application() {
  // Registered once, when shared() first builds the object.
  Device::current().setChangeHandler([this] { updateWindows(); });
}

Application& Application::shared() {
  static Application application;
  return application;
}

// Fields are reset in place on the static object; revision_ is not reset and keeps counting.
void Application::resetShared() {
  Application& application = shared();
  application.delegate_.reset();
  application.scenes_.clear();
  application.state_ = ApplicationState::Inactive;
  application.idleTimerDisabled_ = false;
  application.opened_.clear();
  application.shortcuts_.clear();
  application.activity_.reset();
  Device::current().reset();
}

void Application::connectScene(const std::shared_ptr<Scene>& scene) {
  // Null and already connected scenes return without bumping revision_.
  if (!scene || std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end()) return;
  scenes_.push_back(scene);
  ++revision_;
}

void Application::disconnectScene(const std::shared_ptr<Scene>& scene) {
  // Bumps revision_ even when the scene was not connected.
  scenes_.erase(std::remove(scenes_.begin(), scenes_.end(), scene), scenes_.end());
  ++revision_;
}

std::shared_ptr<Window> Application::keyWindow() const {
  // Scenes are searched in connect order, so with two key windows the earlier scene's window wins.
  for (const auto& scene : scenes_) {
    if (auto window = scene->keyWindow()) return window;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> all;
  for (const auto& scene : scenes_) {
    all.insert(all.end(), scene->windows().begin(), scene->windows().end());
  }
  return all;
}

void Application::updateWindows() {
  for (const auto& window : windows())
    window->updateTraitCollection();
}

void Application::setIdleTimerDisabled(bool disabled) {
  if (idleTimerDisabled_ == disabled) return;
  idleTimerDisabled_ = disabled;
  ++revision_;
}

void Application::openURL(const std::string& url) {
  opened_.push_back(url);
  ++revision_;
}

std::vector<std::string> Application::takeOpenedURLs() {
  return std::exchange(opened_, {});
}

void Application::setShortcutItems(std::vector<ShortcutItem> items) {
  shortcuts_ = std::move(items);
  ++revision_;
}

void Application::setCurrentUserActivity(std::shared_ptr<UserActivity> activity) {
  activity_ = std::move(activity);
  ++revision_;
}

bool Application::launch(const LaunchOptions& options) {
  // The copy keeps the delegate alive through both calls even if a callback calls setDelegate.
  auto delegate = delegate_;
  if (!delegate) return true;
  delegate->applicationWillFinishLaunching(*this, options);
  // will-finish's answer is dropped; only did-finish's reaches the caller.
  return delegate->applicationDidFinishLaunching(*this, options);
}

void Application::becomeActive() {
  state_ = ApplicationState::Active;
  ++revision_;
  if (auto delegate = delegate_) delegate->applicationDidBecomeActive(*this);
}

void Application::resignActive() {
  // The delegate sees the old Active state before it changes.
  if (auto delegate = delegate_) delegate->applicationWillResignActive(*this);
  state_ = ApplicationState::Inactive;
  ++revision_;
}

void Application::enterBackground() {
  state_ = ApplicationState::Background;
  ++revision_;
  if (auto delegate = delegate_) delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
  if (auto delegate = delegate_) delegate->applicationWillEnterForeground(*this);
  // Coming to the foreground lands in Inactive; becomeActive must follow to reach Active.
  state_ = ApplicationState::Inactive;
  ++revision_;
}

void Application::terminate() {
  // The state is left as it was.
  if (auto delegate = delegate_) delegate->applicationWillTerminate(*this);
}

void Application::performShortcutItem(const ShortcutItem& item) {
  if (auto delegate = delegate_) delegate->applicationPerformActionForShortcutItem(*this, item);
}

bool Application::handleOpenURL(const std::string& url) {
  auto delegate = delegate_;
  return delegate && delegate->applicationOpenURL(*this, url);
}

bool Application::continueUserActivity(const UserActivity& activity) {
  auto delegate = delegate_;
  return delegate && delegate->applicationContinueUserActivity(*this, activity);
}

}  // namespace platform::ui

/*
 * Holds the single Device instance's settings; each setter stores its value and then calls
 * `changed()`, which runs the installed handler so windows can recompute traits.
 */
#include "platform/ui/Device.h"

#include <utility>

#include "platform/ui/Application.h"

namespace platform::ui {

Device& Device::current() {
  static Device device;
  return device;
}

void Device::reset() {
  major_ = 17;
  minor_ = 0;
  idiom_.reset();
  style_ = UserInterfaceStyle::Light;
  category_ = ContentSizeCategory::Large;
  reduceMotion_ = false;
  // Runs the handler even when the values already matched the defaults.
  changed();
}

void Device::setSystemVersion(int major, int minor) {
  major_ = major;
  minor_ = minor;
  changed();
}

bool Device::isSystemVersionAtLeast(int major, int minor) const noexcept {
  // For example, a 17.2 device asked for 17.0 gives true (equal majors, 2 >= 0), while 16.9 gives
  // false.
  return major_ > major || (major_ == major && minor_ >= minor);
}

void Device::setFixedIdiom(std::optional<UserInterfaceIdiom> idiom) {
  idiom_ = idiom;
  changed();
}

void Device::setUserInterfaceStyle(UserInterfaceStyle style) {
  // `style_` therefore never holds Unspecified.
  style_ = style == UserInterfaceStyle::Unspecified ? UserInterfaceStyle::Light : style;
  changed();
}

void Device::setPreferredContentSizeCategory(ContentSizeCategory category) {
  category_ = category;
  changed();
}

void Device::setReduceMotionEnabled(bool enabled) {
  reduceMotion_ = enabled;
  changed();
}

UserInterfaceIdiom Device::userInterfaceIdiom() const {
  if (idiom_) return *idiom_;
  auto window = Application::shared().keyWindow();
  // With no key window, Phone is returned.
  return window ? window->traitCollection().userInterfaceIdiom : UserInterfaceIdiom::Phone;
}

TraitCollection Device::defaultTraitCollection() const noexcept {
  TraitCollection traits;
  // When unfixed, this is Unspecified rather than Phone, unlike `userInterfaceIdiom()`.
  traits.userInterfaceIdiom = idiom_.value_or(UserInterfaceIdiom::Unspecified);
  traits.userInterfaceStyle = style_;
  traits.preferredContentSizeCategory = category_;
  return traits;
}

void Device::changed() {
  // A copy: the handler may replace itself.
  if (auto handler = handler_) handler();
}

}  // namespace platform::ui

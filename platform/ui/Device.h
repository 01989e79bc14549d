#pragma once

#include <functional>
#include <optional>

#include "platform/ui/TraitCollection.h"

namespace platform::ui {

// The device and the user's system-wide settings: system version, appearance, text size,
// Reduce Motion, and the idiom when it is fixed rather than taken from the window width.
// One instance (`current()`); tests set its fields and `reset()` it. Main thread only.
class Device {
 public:
  // Called after every change, so windows can recompute their traits. One handler; the
  // application installs it.
  using ChangeHandler = std::function<void()>;

  static Device& current();

  // Back to the defaults: system version 17.0, light appearance, text size Large, Reduce
  // Motion off, idiom from the window width. Keeps the change handler and calls it.
  void reset();

  // The system version as major.minor; compare with `isSystemVersionAtLeast`.
  int systemVersionMajor() const noexcept { return major_; }
  int systemVersionMinor() const noexcept { return minor_; }
  void setSystemVersion(int major, int minor = 0);
  bool isSystemVersionAtLeast(int major, int minor = 0) const noexcept;

  // Set: every window has this idiom. Unset (the default): phone below 600 points of window
  // width, pad from there.
  std::optional<UserInterfaceIdiom> fixedIdiom() const noexcept { return idiom_; }
  void setFixedIdiom(std::optional<UserInterfaceIdiom> idiom);

  // The device's idiom as a whole: the fixed idiom, else that of the application's key
  // window, else Phone.
  UserInterfaceIdiom userInterfaceIdiom() const;

  // The system's appearance (Light or Dark; Unspecified reads as Light).
  UserInterfaceStyle userInterfaceStyle() const noexcept { return style_; }
  void setUserInterfaceStyle(UserInterfaceStyle style);

  ContentSizeCategory preferredContentSizeCategory() const noexcept { return category_; }
  void setPreferredContentSizeCategory(ContentSizeCategory category);

  bool isReduceMotionEnabled() const noexcept { return reduceMotion_; }
  void setReduceMotionEnabled(bool enabled);

  // The traits of a controller that is in no window: the fixed idiom if any, no size
  // classes, the system appearance and text size.
  TraitCollection defaultTraitCollection() const noexcept;

  void setChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }

 private:
  Device() = default;
  void changed();

  int major_ = 17;
  int minor_ = 0;
  std::optional<UserInterfaceIdiom> idiom_;
  UserInterfaceStyle style_ = UserInterfaceStyle::Light;
  ContentSizeCategory category_ = ContentSizeCategory::Large;
  bool reduceMotion_ = false;
  ChangeHandler handler_;
};

}  // namespace platform::ui

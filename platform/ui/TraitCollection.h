#pragma once

#include <string_view>

namespace platform::ui {

// The kind of device a window behaves as. Values as the system reports them.
enum class UserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1 };

enum class UserInterfaceSizeClass { Unspecified = 0, Compact = 1, Regular = 2 };

// Light or dark appearance. Values as the system reports and stores them.
enum class UserInterfaceStyle { Unspecified = 0, Light = 1, Dark = 2 };

// The user's text size, smallest to largest; the last five are the accessibility sizes.
enum class ContentSizeCategory {
  ExtraSmall,
  Small,
  Medium,
  Large,  // the system default
  ExtraLarge,
  ExtraExtraLarge,
  ExtraExtraExtraLarge,
  AccessibilityMedium,
  AccessibilityLarge,
  AccessibilityExtraLarge,
  AccessibilityExtraExtraLarge,
  AccessibilityExtraExtraExtraLarge,
};

bool isAccessibilityCategory(ContentSizeCategory category) noexcept;
// How much larger than the default body text the category draws (1 for Large).
double contentSizeScale(ContentSizeCategory category) noexcept;

// The environment a view controller draws in: what the window, the device and the user's
// settings make of it. A plain value; the window computes it and hands it down the
// controller hierarchy (see ViewController::traitCollectionDidChange).
struct TraitCollection {
  UserInterfaceIdiom userInterfaceIdiom = UserInterfaceIdiom::Unspecified;
  UserInterfaceSizeClass horizontalSizeClass = UserInterfaceSizeClass::Unspecified;
  UserInterfaceSizeClass verticalSizeClass = UserInterfaceSizeClass::Unspecified;
  UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::Unspecified;
  ContentSizeCategory preferredContentSizeCategory = ContentSizeCategory::Large;

  bool operator==(const TraitCollection&) const noexcept = default;
};

}  // namespace platform::ui

/*
 * Maps a text size to a ContentSizeCategory in two ways. One takes a font's point size, walks a
 * table of bands from largest to smallest and takes the first band whose lower bound the size
 * reaches. The other matches a category name without regard to case. desktopContentSizeCategory
 * tries the ORVANE_TEXT_SIZE environment variable by name first. Only when that is unset, empty or
 * unknown does it fall back to the point size of QGuiApplication's font, so a known name always
 * overrides the desktop.
 */
#include "gui/TextSize.h"

#include <QFont>
#include <QGuiApplication>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/foundation/Log.h"

namespace orvane::gui {

namespace {

using platform::ui::ContentSizeCategory;

// One row of kBands: a size at or above `from`, and below the `from` of the row before it, maps to
// `category`.
struct Band {
  // The smallest point size of the band.
  double from;
  ContentSizeCategory category;
};

// Largest first. Desktops default to 10 (KDE, Xfce) or 11 points (GNOME); Qt itself falls
// back to 9 when the desktop tells it nothing, so all three read as the default.
constexpr std::array<Band, 11> kBands{{
    {28.0, ContentSizeCategory::AccessibilityExtraExtraExtraLarge},
    {24.0, ContentSizeCategory::AccessibilityExtraExtraLarge},
    {21.0, ContentSizeCategory::AccessibilityExtraLarge},
    {18.0, ContentSizeCategory::AccessibilityLarge},
    {16.0, ContentSizeCategory::AccessibilityMedium},
    {14.0, ContentSizeCategory::ExtraExtraExtraLarge},
    {13.0, ContentSizeCategory::ExtraExtraLarge},
    {12.0, ContentSizeCategory::ExtraLarge},
    {9.0, ContentSizeCategory::Large},
    {8.0, ContentSizeCategory::Medium},
    {7.0, ContentSizeCategory::Small},
}};

// A spelling accepted by contentSizeCategoryNamed and the category it stands for.
struct Name {
  std::string_view name;
  ContentSizeCategory category;
};

// Lookup table for contentSizeCategoryNamed, searched front to back. ExtraSmall is named here
// although kBands has no band for it; by point size it is reached only below 7 points.
constexpr std::array<Name, 12> kNames{{
    {"extraSmall", ContentSizeCategory::ExtraSmall},
    {"small", ContentSizeCategory::Small},
    {"medium", ContentSizeCategory::Medium},
    {"large", ContentSizeCategory::Large},
    {"extraLarge", ContentSizeCategory::ExtraLarge},
    {"extraExtraLarge", ContentSizeCategory::ExtraExtraLarge},
    {"extraExtraExtraLarge", ContentSizeCategory::ExtraExtraExtraLarge},
    {"accessibilityMedium", ContentSizeCategory::AccessibilityMedium},
    {"accessibilityLarge", ContentSizeCategory::AccessibilityLarge},
    {"accessibilityExtraLarge", ContentSizeCategory::AccessibilityExtraLarge},
    {"accessibilityExtraExtraLarge", ContentSizeCategory::AccessibilityExtraExtraLarge},
    {"accessibilityExtraExtraExtraLarge", ContentSizeCategory::AccessibilityExtraExtraExtraLarge},
}};

// Compares byte by byte after std::tolower under the current C locale. The cast to unsigned char
// keeps bytes above 0x7F, such as UTF-8 continuation bytes, out of tolower's negative-argument
// range. Strings of different length never match.
bool equalIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

ContentSizeCategory contentSizeCategoryForPointSize(double points) noexcept {
  // Not positive (or NaN): a font set in pixels, or none at all.
  if (!(points > 0.0)) return ContentSizeCategory::Large;
  for (const auto& band : kBands) {
    if (points >= band.from) return band.category;
  }
  return ContentSizeCategory::ExtraSmall;
}

// Returns the first kNames entry equal to `name` ignoring case, so "LARGE" gives Large. An empty
// or unknown name gives nullopt.
std::optional<ContentSizeCategory> contentSizeCategoryNamed(std::string_view name) noexcept {
  for (const auto& entry : kNames) {
    if (equalIgnoringCase(entry.name, name)) return entry.category;
  }
  return std::nullopt;
}

ContentSizeCategory desktopContentSizeCategory() {
  // An unset or empty variable is skipped without a warning. A set but unknown one logs and falls
  // through to the font.
  if (const char* chosen = std::getenv("ORVANE_TEXT_SIZE"); chosen && *chosen) {
    if (const auto category = contentSizeCategoryNamed(chosen)) return *category;
    platform::foundation::Log::warning(
        "ui", std::string("ORVANE_TEXT_SIZE: unknown text size \"") + chosen +
                  "\" ignored (one of extraSmall … extraExtraExtraLarge, accessibilityMedium … "
                  "accessibilityExtraExtraExtraLarge)");
  }
  // QFont::pointSizeF is -1 for a font sized in pixels, which contentSizeCategoryForPointSize
  // turns into Large.
  return contentSizeCategoryForPointSize(QGuiApplication::font().pointSizeF());
}

}  // namespace orvane::gui

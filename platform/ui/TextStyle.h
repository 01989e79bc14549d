#pragma once

namespace platform::ui {

// The system's text styles, from largest to smallest. The renderer maps each to a font
// size that follows the user's text size.
enum class TextStyle {
  LargeTitle,
  Title1,
  Title2,
  Title3,
  Headline,
  Body,
  Callout,
  Subheadline,
  Footnote,
  Caption1,
  Caption2,
};

}  // namespace platform::ui

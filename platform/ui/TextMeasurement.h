#pragma once

namespace platform::ui {

// The size a text takes when laid out: the widest line, the total height and the number of
// lines drawn.
struct TextMeasurement {
  double width = 0.0;
  double height = 0.0;
  int lineCount = 0;

  bool operator==(const TextMeasurement&) const noexcept = default;
};

}  // namespace platform::ui

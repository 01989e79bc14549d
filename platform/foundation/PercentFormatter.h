#pragma once

#include <string>

namespace platform::foundation {

// Fractions as percentages in the user's language. Any thread.
class PercentFormatter {
 public:
  // `fraction` × 100 with at most one fraction digit, rounded half to even: 0.125 reads as
  // "12.5%", 0.5 as "50%". "" for NaN or infinity.
  static std::string format(double fraction);
};

}  // namespace platform::foundation

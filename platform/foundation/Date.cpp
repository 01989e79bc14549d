/*
 * Reads the system clock as fractional Unix seconds and shifts them onto the reference-date scale.
 */
#include "platform/foundation/Date.h"

namespace platform::foundation {

Date Date::now() noexcept {
  using namespace std::chrono;
  const double unixSeconds =
      duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
  return fromUnixSeconds(unixSeconds);
}

}  // namespace platform::foundation

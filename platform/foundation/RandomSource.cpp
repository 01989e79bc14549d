/*
 * Lazily creates one process-wide generator, seeded by combining two random_device draws into 64
 * bits.
 */
#include "platform/foundation/RandomSource.h"

namespace platform::foundation {

RandomSource& RandomSource::system() {
  static SeededRandomSource source([] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }());
  return source;
}

}  // namespace platform::foundation

/*
 * Produces random version 4 UUID strings from 16 random bytes and checks strings for the
 * 8-4-4-4-12 hex layout. The bytes come either from a per-thread Mersenne Twister seeded by
 * std::random_device or from the caller's RandomSource.
 */
#include "platform/foundation/UUID.h"

#include <array>
#include <cstdint>
#include <random>

namespace platform::foundation {
namespace {

std::string format(std::array<std::uint8_t, 16> bytes) {
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes go before bytes 4, 6, 8 and 10, giving groups of 4, 2, 2, 2 and 6 bytes, or
    // 8-4-4-4-12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace

std::string makeUUIDString() {
  // One generator per thread, seeded from the system's entropy.
  thread_local std::mt19937_64 engine([] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }());
  std::array<std::uint8_t, 16> bytes{};
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i, bits >>= 8) {
    // Each 64-bit draw fills eight bytes, lowest byte first, through the shift in the loop header.
    if (i % 8 == 0) bits = engine();
    bytes[i] = static_cast<std::uint8_t>(bits);
  }
  return format(bytes);
}

std::string makeUUIDString(RandomSource& random) {
  std::array<std::uint8_t, 16> bytes{};
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i, bits >>= 8) {
    // uniformBelow(2^32) yields 32 random bits, so a fresh draw is needed every four bytes.
    if (i % 4 == 0) bits = random.uniformBelow(std::uint64_t{1} << 32);
    bytes[i] = static_cast<std::uint8_t>(bits);
  }
  return format(bytes);
}

bool isUUIDString(std::string_view text) noexcept {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Positions 8, 13, 18 and 23 are the dash slots of the 8-4-4-4-12 layout; every other position
    // must be a hex digit.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace platform::foundation

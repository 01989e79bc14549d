#include "tools/make-library/DamagedFile.h"

#include <algorithm>

#include "platform/foundation/RandomSource.h"
#include "tools/make-library/Templates.h"

namespace orvane::tools {
namespace {

// FNV-1a, so the same path always gets the same bytes.
std::uint64_t hashOf(std::string_view text) noexcept {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Enough for every template's signature and first header (FLAC's STREAMINFO ends at byte 42).
constexpr std::size_t kHeaderBytes = 64;

}  // namespace

std::string damagedFileBytes(const DamagedFileDescription& damaged) {
  const std::string_view good = audioTemplate(damaged.format);
  switch (damaged.kind) {
    case DamagedFileDescription::Kind::Empty:
      return {};
    case DamagedFileDescription::Kind::Truncated:
      return std::string(good.substr(0, good.size() / 3));
    case DamagedFileDescription::Kind::WrongExtension:
      return std::string(good);
    case DamagedFileDescription::Kind::Garbage: {
      std::string bytes(good.substr(0, std::min(kHeaderBytes, good.size())));
      platform::foundation::SeededRandomSource random(hashOf(damaged.path));
      while (bytes.size() < good.size())
        bytes.push_back(static_cast<char>(random.uniformBelow(256)));
      return bytes;
    }
  }
  return {};
}

}  // namespace orvane::tools

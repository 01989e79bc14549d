#pragma once

#include <atomic>
#include <compare>
#include <cstdint>

namespace platform::foundation {

// Names one observer registration (of a notification centre or of the defaults store), to
// remove it later. Tokens are unique within the process; the default token names nothing.
class ObserverToken {
 public:
  constexpr ObserverToken() noexcept = default;

  // A token no other registration of this process has. Any thread.
  static ObserverToken make() noexcept {
    static std::atomic<std::uint64_t> last{0};
    return ObserverToken(last.fetch_add(1) + 1);
  }

  constexpr bool isValid() const noexcept { return id_ != 0; }
  constexpr std::uint64_t id() const noexcept { return id_; }
  constexpr auto operator<=>(const ObserverToken&) const noexcept = default;

 private:
  constexpr explicit ObserverToken(std::uint64_t id) noexcept : id_(id) {}

  std::uint64_t id_ = 0;
};

}  // namespace platform::foundation

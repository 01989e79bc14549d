#pragma once

#include <cstdint>
#include <random>

namespace platform::foundation {

// Where random choices come from, so that tests can fix them.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniformly distributed integer in [0, bound); bound must be greater than 0.
  virtual std::uint64_t uniformBelow(std::uint64_t bound) = 0;

  // The process's generator, seeded once from the system's entropy. Not thread-safe:
  // use it from the main thread or give each thread its own SeededRandomSource.
  static RandomSource& system();
};

// A deterministic generator for tests and for threads of their own.
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t uniformBelow(std::uint64_t bound) override {
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform::foundation

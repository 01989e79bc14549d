#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/foundation/RandomSource.h"

namespace hvkit {

// `list` in a random order, every permutation equally likely (Fisher–Yates): for n from
// the size down to 2, the element at n - 1 trades places with the one at a uniformly random
// index below n. Lists of 0 or 1 elements come back unchanged. Draws from `random`, so the
// caller decides the thread and tests can seed it.
template <class T>
std::vector<T> randomizedArray(std::vector<T> list, platform::foundation::RandomSource& random) {
  for (std::size_t n = list.size(); n >= 2; --n) {
    const auto other = static_cast<std::size_t>(random.uniformBelow(n));
    if (other != n - 1) std::swap(list[n - 1], list[other]);
  }
  return list;
}

}  // namespace hvkit

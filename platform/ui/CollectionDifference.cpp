#include "platform/ui/CollectionDifference.h"

#include <algorithm>

namespace platform::ui {

std::vector<bool> CollectionDifference::stayingInOrder(
    const std::vector<std::size_t>& oldPositions) {
  // Patience sorting: tails[k] is the index of the smallest last value of an increasing run
  // of length k + 1; links lead back through each run.
  const std::size_t count = oldPositions.size();
  std::vector<std::size_t> tails;
  std::vector<std::ptrdiff_t> previous(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const auto place = std::lower_bound(
        tails.begin(), tails.end(), oldPositions[i],
        [&](std::size_t index, std::size_t value) { return oldPositions[index] < value; });
    if (place != tails.begin()) previous[i] = static_cast<std::ptrdiff_t>(*(place - 1));
    if (place == tails.end()) {
      tails.push_back(i);
    } else {
      *place = i;
    }
  }
  std::vector<bool> stays(count, false);
  std::ptrdiff_t at = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back());
  while (at >= 0) {
    stays[static_cast<std::size_t>(at)] = true;
    at = previous[static_cast<std::size_t>(at)];
  }
  return stays;
}

}  // namespace platform::ui

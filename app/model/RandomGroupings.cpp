#include "app/model/RandomGroupings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "kit/library/MediaItemAdditions.h"

namespace orvane::sorting {

using platform::foundation::RandomSource;
using platform::media::ItemPtr;

namespace {

// Only songs with both an album and a grouping tag can share a group; the tag is read in
// place, as the songs outlive the call.
struct SharedGroupKey {
  std::uint64_t album;
  std::string_view tag;
  bool operator==(const SharedGroupKey&) const = default;
};
struct SharedGroupKeyHash {
  std::size_t operator()(const SharedGroupKey& key) const noexcept {
    return std::hash<std::uint64_t>{}(key.album) * 31 + std::hash<std::string_view>{}(key.tag);
  }
};

}  // namespace

std::vector<ItemPtr> randomizedByGroupings(const std::vector<ItemPtr>& items,
                                           RandomSource& random) {
  // Each song's group, then the groups' members in input order (one flat array with
  // offsets), so that no list per group is allocated.
  std::vector<std::uint32_t> groupOf;
  groupOf.reserve(items.size());
  std::vector<std::uint32_t> groupSize;
  groupSize.reserve(items.size());
  std::vector<std::size_t> present;
  present.reserve(items.size());
  std::unordered_map<SharedGroupKey, std::uint32_t, SharedGroupKeyHash> shared;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const auto& data = items[i]->data();
    auto group = static_cast<std::uint32_t>(groupSize.size());
    if (data.albumPersistentID != 0 && !data.tags.grouping.empty()) {
      const auto [entry, added] =
          shared.try_emplace(SharedGroupKey{data.albumPersistentID, data.tags.grouping}, group);
      group = entry->second;
      if (!added) {
        ++groupSize[group];
        groupOf.push_back(group);
        present.push_back(i);
        continue;
      }
    }
    groupSize.push_back(1);
    groupOf.push_back(group);
    present.push_back(i);
  }

  std::vector<std::size_t> offset(groupSize.size() + 1, 0);
  for (std::size_t g = 0; g < groupSize.size(); ++g)
    offset[g + 1] = offset[g] + groupSize[g];
  std::vector<std::size_t> members(present.size());
  {
    std::vector<std::size_t> next(offset.begin(), offset.end() - 1);
    for (std::size_t k = 0; k < present.size(); ++k)
      members[next[groupOf[k]]++] = present[k];
  }

  std::vector<std::uint32_t> remaining(groupSize.size());
  for (std::size_t g = 0; g < remaining.size(); ++g)
    remaining[g] = static_cast<std::uint32_t>(g);

  std::vector<ItemPtr> result;
  result.reserve(present.size());
  while (!remaining.empty()) {
    const auto pick = static_cast<std::size_t>(random.uniformBelow(remaining.size()));
    const std::uint32_t group = remaining[pick];
    // Swap-remove: the order of the remaining keys carries no meaning.
    remaining[pick] = remaining.back();
    remaining.pop_back();

    const auto first = members.begin() + static_cast<std::ptrdiff_t>(offset[group]);
    const auto last = members.begin() + static_cast<std::ptrdiff_t>(offset[group + 1]);
    if (last - first > 1) {
      std::stable_sort(first, last, [&items](std::size_t a, std::size_t b) {
        return hvkit::precedesInAlbumOrder(*items[a], *items[b]);
      });
    }
    for (auto it = first; it != last; ++it)
      result.push_back(items[*it]);
  }
  return result;
}

}  // namespace orvane::sorting

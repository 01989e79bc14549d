#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/media/Entity.h"

// Building blocks of the sorts and filters of HVKit and the application: nulls dropped,
// ordered sets, and stable single-key sorts whose key is read once per entity.
namespace hvkit::sorting {

// The entities of `list` without nulls.
template <class Ptr>
std::vector<Ptr> withoutNulls(const std::vector<Ptr>& list) {
  std::vector<Ptr> result;
  result.reserve(list.size());
  std::copy_if(list.begin(), list.end(), std::back_inserter(result),
               [](const Ptr& entity) { return entity != nullptr; });
  return result;
}

// Not noexcept, so that hash tables keep each code (see platform::media::EntityHash).
struct EntityAddressHash {
  std::size_t operator()(const platform::media::Entity* entity) const { return entity->hash(); }
};
struct EntityAddressEqual {
  bool operator()(const platform::media::Entity* a,
                  const platform::media::Entity* b) const noexcept {
    return a->isEqual(*b);
  }
};

// Each entity once (isEqual), at its first place; nulls dropped.
template <class Ptr>
std::vector<Ptr> orderedSet(std::vector<Ptr> list) {
  std::unordered_set<const platform::media::Entity*, EntityAddressHash, EntityAddressEqual> seen;
  seen.reserve(list.size());
  std::vector<Ptr> result;
  result.reserve(list.size());
  for (Ptr& entity : list) {
    if (entity && seen.insert(entity.get()).second) result.push_back(std::move(entity));
  }
  return result;
}

// `list` (no nulls) stably sorted by `keyOf`, called once per entity before sorting;
// `before(a, b)` orders two keys and must be a strict weak order.
template <class Ptr, class KeyOf, class Before>
std::vector<Ptr> stableSortedByKey(const std::vector<Ptr>& list, KeyOf keyOf, Before before) {
  using Key = std::decay_t<decltype(keyOf(*list.front()))>;
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    keyed.emplace_back(keyOf(*list[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&before](const auto& a, const auto& b) { return before(a.first, b.first); });
  std::vector<Ptr> result;
  result.reserve(list.size());
  for (const auto& entry : keyed)
    result.push_back(list[entry.second]);
  return result;
}

// The keyed sort types compare ascending exactly when `reverse` is true, so the default
// shows the largest, latest or newest first. Absent keys (nullopt) are the smallest.
template <class Ptr, class KeyOf>
std::vector<Ptr> sortedByValue(const std::vector<Ptr>& list, KeyOf keyOf, bool reverse) {
  if (list.empty()) return {};
  return stableSortedByKey(
      list, keyOf, [reverse](const auto& a, const auto& b) { return reverse ? a < b : b < a; });
}

// The library reports a date that was never set as the reference date.
inline std::optional<platform::foundation::Date> presentDate(
    platform::foundation::Date date) noexcept {
  if (date.isReferenceDate()) return std::nullopt;
  return date;
}

}  // namespace hvkit::sorting

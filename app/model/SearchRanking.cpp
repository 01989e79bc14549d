#include "app/model/SearchRanking.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <numeric>

#include "kit/library/SmartAlphabeticalCompare.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextComparison.h"
#include "platform/media/Collection.h"

namespace orvane::sorting {

using platform::media::Collection;
using platform::media::Entity;

std::string searchResultText(const Entity& entity, std::string_view key) {
  if (entity.kind() == Entity::Kind::Collection) {
    const auto item = static_cast<const Collection&>(entity).representativeItem();
    return item ? item->valueForKey(key).stringValue() : std::string();
  }
  return entity.valueForKey(key).stringValue();
}

std::vector<std::size_t> searchRankingOrder(const std::vector<std::string>& texts,
                                            std::string_view term) {
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (term.empty()) return order;

  // Flags as bits, exact above prefix above contains. Ranking by the whole number keeps
  // every order in which one text's matches include the other's (more matches first) and
  // is a strict weak order, so the sort is well defined for any combination of matches.
  constexpr std::uint8_t kExact = 4, kPrefix = 2, kContains = 1;
  const std::string lowerTerm = platform::foundation::lowercased(term);
  std::vector<std::uint8_t> rank(texts.size(), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    const std::string lowerText = platform::foundation::lowercased(texts[i]);
    std::uint8_t flags = 0;
    if (platform::foundation::localizedCaseInsensitiveEquals(texts[i], term)) flags |= kExact;
    if (lowerText.starts_with(lowerTerm)) flags |= kPrefix;
    if (lowerText.find(lowerTerm) != std::string::npos) flags |= kContains;
    rank[i] = flags;
  }

  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const bool emptyA = texts[a].empty(), emptyB = texts[b].empty();
    if (emptyA || emptyB) return emptyB && !emptyA;
    if (rank[a] != rank[b]) return rank[a] > rank[b];
    return hvkit::smartAlphabeticalCompare(texts[a], texts[b]) < 0;
  });
  return order;
}

}  // namespace orvane::sorting

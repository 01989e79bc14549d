#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/Entity.h"

namespace orvane::sorting {

// The text a search result is ranked by: the value of `key` in string form, read on a
// playlist itself and on the representative item of a song or collection ("" when there is
// none).
std::string searchResultText(const platform::media::Entity& entity, std::string_view key);

// The order of `texts` as search results for `term`, as indices into `texts`. Texts that
// equal the term (ignoring case) come first, then texts that begin with it, then texts that
// contain it (both ignoring case), then the rest; within each rank the smart alphabetical
// compare decides, and empty texts come last. An empty term keeps the input order. Stable.
//
// Each text's matches are found once. A text that matches in an unusual combination (equal
// ignoring case but not beginning with the term once lower-cased, as "STRASSE" and
// "straße") ranks by its strongest match first: equal, then begins, then contains.
std::vector<std::size_t> searchRankingOrder(const std::vector<std::string>& texts,
                                            std::string_view term);

}  // namespace orvane::sorting

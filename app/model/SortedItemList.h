#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/RandomSource.h"
#include "platform/media/Item.h"

namespace orvane::sorting {

// Songs by `sortType` as a plain list, so that a song standing several times keeps every
// place (a playlist's songs); nulls are dropped. 0 keeps the input order (reversed when
// `reverse`); 1 sorts by alphabeticalTitleKey, A to Z unless `reverse`; the keyed types
// (2 play count, 3 play count × duration, 4 last played, 5 date added, 6 sortReleaseDate,
// 8 rating, 10 duration) compare ascending exactly when `reverse`, absent dates smallest;
// 7 shuffles, 9 shuffles by groupings (RandomGroupings.h). Above 10: the input order.
// Stable: equal keys keep their input order.
std::vector<platform::media::ItemPtr> sortedItemList(
    const std::vector<platform::media::ItemPtr>& items, std::uint64_t sortType, bool reverse,
    platform::foundation::RandomSource& random);

}  // namespace orvane::sorting

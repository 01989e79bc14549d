#pragma once

#include <vector>

#include "platform/foundation/RandomSource.h"
#include "platform/media/Item.h"

namespace orvane::sorting {

// Songs shuffled by groupings: songs of one album (album ID not 0) that carry the same
// non-empty "userGrouping" tag form one group, the movements of one work for example;
// every other song is a group of its own. Groups come in a uniformly random order, each
// group's songs by "discNumber" and then "albumTrackNumber", ties in input order. A plain
// list: a song that stands twice stands twice; nulls are dropped. Draws one random index
// per group from `random`.
std::vector<platform::media::ItemPtr> randomizedByGroupings(
    const std::vector<platform::media::ItemPtr>& items, platform::foundation::RandomSource& random);

}  // namespace orvane::sorting

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/KeyValueReading.h"

namespace hvkit {

// A test over one library entity (song, collection, playlist), read through its key paths.
using EntityPredicate = std::function<bool(const platform::foundation::KeyValueReading&)>;

// Matches an entity whose value at `keyPath` is a non-empty string containing `term`,
// ignoring case and diacritics ("beyonce" finds "Beyoncé"). Values that are absent or not
// strings never match, nor does an empty term. The predicate keeps copies of its
// arguments and may run on any thread, as long as the entities it reads may.
EntityPredicate stringPredicateForKeyPath(std::string keyPath, std::string term);

// Matches an entity whose value at `keyPath`, in its string form (numbers work too), is
// non-empty and holds every word of `term` (stringContainsSubstringsOfString). Same
// threading as stringPredicateForKeyPath.
EntityPredicate substringPredicateForKeyPath(std::string keyPath, std::string term);

// True when `string` is non-empty and each piece of `term` between whitespace and newline
// characters occurs in it, anywhere and in any order, ignoring case and diacritics: "road
// abbey" is in "Abbey Road (Remastered)". An empty piece, from leading, trailing or doubled
// whitespace, is never contained, so callers trim the term first. Any thread.
bool stringContainsSubstringsOfString(std::string_view string, std::string_view term);

}  // namespace hvkit

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/Query.h"
#include "platform/media/SnapshotSource.h"

namespace orvane {

// Turns a library query into the data kept in a PinnedQuery's "mediaQuery" and back. The data
// is a small JSON text: {"grouping": <0-7>, "predicates": [{"property": "<name>",
// "comparison": "equalTo" | "contains", "value": <bool, number, string, null or
// {"date": <seconds since the reference date>}>}]}. Callable from any thread.
class HVQueryTransformer {
 public:
  HVQueryTransformer() = delete;

  static std::vector<std::byte> transformedValue(const platform::media::Query& query);

  // The query that `data` describes, asking `source`; nullopt (and a warning in the log) for
  // data that is not such a description: bad JSON, an unknown grouping or comparison, a value
  // of a kind a predicate cannot hold. Never throws.
  static std::optional<platform::media::Query> reverseTransformedValue(
      std::span<const std::byte> data,
      std::shared_ptr<const platform::media::SnapshotSource> source);
};

}  // namespace orvane

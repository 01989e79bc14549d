#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform::store {

using Bytes = std::vector<std::byte>;

// One attribute's value: null (monostate), or the kind its attribute declares.
using AttributeValue =
    std::variant<std::monostate, std::string, foundation::Date, std::int64_t, bool, Bytes>;

inline bool isNull(const AttributeValue& value) noexcept {
  return std::holds_alternative<std::monostate>(value);
}

}  // namespace platform::store

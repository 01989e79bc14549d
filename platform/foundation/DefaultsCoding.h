#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/foundation/DefaultsValue.h"

namespace platform::foundation {

// The defaults file's format: a JSON object of key → value. Booleans, integers, strings,
// arrays and dictionaries are plain JSON; doubles are JSON numbers with a fraction or
// exponent ("2.0"). What plain JSON cannot say unambiguously is tagged as an object with a
// single "$" member: {"$data": "<base64>"}, {"$double": "nan" | "inf" | "-inf"}, and
// {"$dictionary": {…}} around a dictionary whose only key itself begins with "$".

// Why a text is not a defaults document.
class DefaultsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document for `values`, indented for people who read it. Strings that are not valid
// UTF-8 have their bad bytes replaced by U+FFFD.
std::string encodeDefaults(const DefaultsValue::Dictionary& values);

// The values of a document. Throws DefaultsFormatError when the text is not JSON, its top
// level is not an object, it nests deeper than kMaxDefaultsDepth, or a value has no
// defaults kind (null, a bad tag).
DefaultsValue::Dictionary decodeDefaults(std::string_view text);

inline constexpr int kMaxDefaultsDepth = 256;

}  // namespace platform::foundation

#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace hvkit {

// The string form of a value that may be a number or a string, so that callers need not
// know which: a string is itself, a number its decimal form ("42", "0.5", a bool "1" or
// "0"), an absent value "". Any thread.
inline std::string stringValue(const platform::foundation::Value& value) {
  return value.stringValue();
}
inline std::string stringValue(std::string_view text) {
  return std::string(text);
}
inline std::string stringValue(const std::string& text) {
  return text;
}
inline std::string stringValue(const char* text) {
  return text;
}

}  // namespace hvkit

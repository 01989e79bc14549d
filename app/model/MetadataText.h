#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/StyledString.h"

// The small texts that the display strings are built from. Any thread.
namespace orvane::metadata {

// HVKit's "Unknown", in the user's language.
std::string unknownText();

// The application's localised format `formatKey` ("%lu songs") with its "%lu" replaced by
// `count` in decimal. A translation without "%lu" is shown as it is.
std::string localizedCount(std::string_view formatKey, std::uint64_t count);

// `value` as "%.1f" writes it, whatever the process's C locale: 3.5 reads "3.5", 3 "3.0".
std::string oneDecimal(float value);

// `firstLine`, then a line break and `secondLine` when there is one; no line break without.
platform::ui::StyledString twoLines(std::string_view firstLine,
                                    const std::optional<platform::ui::StyledString>& secondLine);

}  // namespace orvane::metadata

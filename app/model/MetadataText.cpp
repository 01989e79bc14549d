/*
 * Builds the small localised texts that the display strings share: the kit's "Unknown", a count
 * spliced into an application format, a number with one decimal and a two-line styled string. Each
 * function stands alone and keeps no state between calls.
 */
#include "app/model/MetadataText.h"

#include <array>
#include <charconv>

#include "app/resources/AppResources.h"
#include "kit/resources/HVKitResources.h"

namespace orvane::metadata {

std::string unknownText() {
  return hvkit::HVKitResources::localizedString("Unknown");
}

std::string localizedCount(std::string_view formatKey, std::uint64_t count) {
  std::string text = AppResources::localizedString(formatKey);
  constexpr std::string_view placeholder = "%lu";
  // Only the first "%lu" is replaced, so a format such as "%lu of %lu" keeps its second
  // placeholder as written.
  if (const auto at = text.find(placeholder); at != std::string::npos) {
    text.replace(at, placeholder.size(), std::to_string(count));
  }
  return text;
}

std::string oneDecimal(float value) {
  // to_chars, unlike snprintf, never writes the locale's decimal comma.
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, 1);
  // An error leaves the text empty rather than returning a partial number.
  if (error != std::errc{}) return {};
  return std::string(buffer.data(), end);
}

platform::ui::StyledString twoLines(std::string_view firstLine,
                                    const std::optional<platform::ui::StyledString>& secondLine) {
  platform::ui::StyledString result(firstLine);
  if (secondLine) {
    result.append("\n");
    result.append(*secondLine);
  }
  return result;
}

}  // namespace orvane::metadata

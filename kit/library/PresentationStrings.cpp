/*
 * Passes standard titles through to the system's string table and builds styled text that starts
 * with an icon.
 */
#include "kit/library/PresentationStrings.h"

#include "platform/ui/SystemStrings.h"

namespace hvkit {

std::string localizedUIKitStringForKey(std::string_view key) {
  return platform::ui::SystemStrings::localizedString(key);
}

platform::ui::StyledString attributedString(std::string_view text,
                                            const platform::ui::SymbolImage& icon) {
  // The small scale is set on the icon that opens the string, so the text follows it after a
  // single space.
  platform::ui::StyledString result(icon.withScale(platform::ui::SymbolScale::Small));
  result.append(" ");
  result.append(text);
  return result;
}

}  // namespace hvkit

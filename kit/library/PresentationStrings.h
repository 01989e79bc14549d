#pragma once

#include <string>
#include <string_view>

#include "platform/ui/StyledString.h"
#include "platform/ui/SymbolImage.h"

namespace hvkit {

// The toolkit's own translation of a standard button title ("Search", "Delete", "Clear",
// "OK", "Cancel", "Done"), in the user's language, so it reads as the system's buttons do.
// A key without a translation comes back unchanged. Any thread.
std::string localizedUIKitStringForKey(std::string_view key);

// `icon` at the small symbol scale as an inline image, then one space and `text`, taken
// literally: the subtitle lines "[play.fill] 12x". The icon's name, weight and text style
// are kept. Any thread.
platform::ui::StyledString attributedString(std::string_view text,
                                            const platform::ui::SymbolImage& icon);

}  // namespace hvkit

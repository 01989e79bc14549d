#pragma once

#include <string_view>

#include "platform/ui/Font.h"

namespace hvkit {

// The height `text` takes in a label `constrainedWidth` points wide in `font`, with as many
// lines as it needs, wrapped at words: what the label is once sized to fit. Measured with the
// installed text measurer at the user's text size; an empty text takes 0. Main thread only.
double heightForLabelWithFont(std::string_view text, const platform::ui::Font& font,
                              double constrainedWidth);

}  // namespace hvkit

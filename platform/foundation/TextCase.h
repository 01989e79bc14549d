#pragma once

#include <string>
#include <string_view>

namespace platform::foundation {

// `text` in lower case by the rules of the user's language (Locale), for prefix tests
// and keys; ill-formed UTF-8 comes back as U+FFFD. Any thread.
std::string lowercased(std::string_view text);

}  // namespace platform::foundation

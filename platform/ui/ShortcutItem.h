#pragma once

#include <map>
#include <string>

namespace platform::ui {

// A launcher shortcut ("quick action") of the application: the launcher shows its title and
// symbol and hands it back to the application when chosen. A plain value.
struct ShortcutItem {
  std::string type;  // what the application acts on, e.g. "com.example.search"
  std::string localizedTitle;
  std::string localizedSubtitle;
  std::string symbolName;
  std::map<std::string, std::string> userInfo;

  bool operator==(const ShortcutItem&) const = default;
};

}  // namespace platform::ui

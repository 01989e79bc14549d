#pragma once

#include <optional>
#include <string>

#include "platform/ui/SymbolImage.h"

namespace platform::ui {

// Check mark state of a menu element: Off shows nothing, On a check mark, Mixed a dash.
enum class MenuElementState { Off, On, Mixed };

// What a menu element shows and whether it can be chosen. Hidden elements are not shown at all.
struct MenuElementAttributes {
  bool destructive = false;
  bool disabled = false;
  bool hidden = false;

  bool operator==(const MenuElementAttributes&) const noexcept = default;
};

// One entry of a menu: an `Action` or a submenu or inline group (`Menu`). The renderer
// switches on kind() and reads the concrete type with static_pointer_cast.
class MenuElement {
 public:
  enum class Kind { Action, Menu };

  virtual ~MenuElement() = default;
  MenuElement(const MenuElement&) = delete;
  MenuElement& operator=(const MenuElement&) = delete;

  virtual Kind kind() const noexcept = 0;

  const std::string& title() const noexcept { return title_; }
  // Second line under the title; empty for none.
  const std::string& subtitle() const noexcept { return subtitle_; }
  const std::optional<SymbolImage>& image() const noexcept { return image_; }

 protected:
  MenuElement(std::string title, std::string subtitle, std::optional<SymbolImage> image)
      : title_(std::move(title)), subtitle_(std::move(subtitle)), image_(std::move(image)) {}

  std::string title_;
  std::string subtitle_;
  std::optional<SymbolImage> image_;
};

}  // namespace platform::ui

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/SymbolImage.h"

namespace platform::ui {

// One button revealed by swiping a list row. Its handler receives a completion to call with
// true when the action was carried out (the row closes) or false (the row stays open).
// Main thread only.
class SwipeAction {
 public:
  enum class Style { Normal, Destructive };
  using Completion = std::function<void(bool)>;
  using Handler = std::function<void(SwipeAction&, Completion)>;

  SwipeAction(Style style, std::optional<std::string> title, Handler handler)
      : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}

  Style style() const noexcept { return style_; }
  const std::optional<std::string>& title() const noexcept { return title_; }
  const std::optional<SymbolImage>& image() const noexcept { return image_; }
  void setImage(std::optional<SymbolImage> image) { image_ = std::move(image); }
  // None: the style's colour (red for destructive, grey otherwise).
  const std::optional<graphics::Color>& backgroundColor() const noexcept { return background_; }
  void setBackgroundColor(std::optional<graphics::Color> color) { background_ = std::move(color); }

  // The user tapped the button (or swiped fully). `onCompleted` hears the handler's answer;
  // an answer given twice counts once.
  void perform(Completion onCompleted = {}) {
    if (!handler_) {
      if (onCompleted) onCompleted(false);
      return;
    }
    auto answered = std::make_shared<bool>(false);
    handler_(*this, [answered, onCompleted = std::move(onCompleted)](bool done) {
      if (*answered) return;
      *answered = true;
      if (onCompleted) onCompleted(done);
    });
  }

 private:
  Style style_;
  std::optional<std::string> title_;
  Handler handler_;
  std::optional<SymbolImage> image_;
  std::optional<graphics::Color> background_;
};

}  // namespace platform::ui

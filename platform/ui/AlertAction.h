#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/SymbolImage.h"

namespace platform::ui {

class AlertController;

// How an alert button looks and where it goes: a cancel action stands apart (last in an
// action sheet), a destructive one is drawn in red.
enum class AlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

// One button of an alert or action sheet. The handler runs after the alert has been
// dismissed (see AlertController::tapAction). What the action shows may change while the
// alert is on screen (a colour composer tints it, a text field enables it); every change
// raises revision(). Main thread only.
class AlertAction {
 public:
  // Receives the action; alertController() reaches the alert (and its text fields), so the
  // handler need not capture the alert, which would be a cycle.
  using Handler = std::function<void(AlertAction&)>;

  AlertAction(std::string title, AlertActionStyle style, Handler handler = {})
      : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}
  static std::shared_ptr<AlertAction> make(std::string title, AlertActionStyle style,
                                           Handler handler = {}) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
  }
  AlertAction(const AlertAction&) = delete;
  AlertAction& operator=(const AlertAction&) = delete;

  const std::string& title() const noexcept { return title_; }
  AlertActionStyle style() const noexcept { return style_; }

  // A disabled action is drawn dimmed and cannot be tapped.
  bool isEnabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled);

  // An image beside the title; none by default.
  const std::optional<SymbolImage>& image() const noexcept { return image_; }
  void setImage(std::optional<SymbolImage> image);
  // Title colour and image tint; none follows the style and the alert's tint.
  const std::optional<graphics::Color>& titleTextColor() const noexcept { return titleColor_; }
  void setTitleTextColor(std::optional<graphics::Color> color);
  const std::optional<graphics::Color>& imageTintColor() const noexcept { return imageTint_; }
  void setImageTintColor(std::optional<graphics::Color> color);

  // The alert this action was added to, while it lives; null before that.
  std::shared_ptr<AlertController> alertController() const noexcept { return alert_.lock(); }

  std::uint64_t revision() const noexcept { return revision_; }

 private:
  friend class AlertController;

  std::string title_;
  AlertActionStyle style_;
  Handler handler_;
  bool enabled_ = true;
  std::optional<SymbolImage> image_;
  std::optional<graphics::Color> titleColor_;
  std::optional<graphics::Color> imageTint_;
  std::weak_ptr<AlertController> alert_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui

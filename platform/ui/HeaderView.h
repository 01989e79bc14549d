#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/Font.h"
#include "platform/ui/StyledString.h"

namespace platform::ui {

// Whether a view draws its tint normally or dimmed (while a popover or sheet covers it).
enum class TintAdjustmentMode { Automatic, Normal, Dimmed };

// A header or action bar above a section: a label with an optional secondary line, a primary
// and a secondary button (both subviews, shown, without configuration until set). Which of
// them an interface file draws and where is the renderer's business; hiding a button hides
// it everywhere.
//
// Make it with `make` or a registration: the buttons are added in awakeFromNib, once the view
// is shared. Setters mark the view changed.
class HeaderView : public CollectionReusableView {
 public:
  explicit HeaderView(std::string reuseIdentifier = {})
      : CollectionReusableView(std::move(reuseIdentifier)) {}

  static std::shared_ptr<HeaderView> make(std::string reuseIdentifier = {});

  const StyledString& text() const noexcept { return text_; }
  void setText(StyledString text);
  const StyledString& secondaryText() const noexcept { return secondaryText_; }
  void setSecondaryText(StyledString text);
  const Font& textFont() const noexcept { return textFont_; }
  void setTextFont(Font font);

  // Null only before installButtons().
  const std::shared_ptr<Button>& primaryButton() const noexcept { return primary_; }
  const std::shared_ptr<Button>& secondaryButton() const noexcept { return secondary_; }

  // Adds the buttons (once).
  void awakeFromNib() override;

  // Set by the renderer when something covers the screen; calls tintColorDidChange.
  TintAdjustmentMode tintAdjustmentMode() const noexcept { return tintMode_; }
  void setTintAdjustmentMode(TintAdjustmentMode mode);

 protected:
  // The tint or its adjustment changed; subclasses react (for example by disabling buttons).
  virtual void tintColorDidChange() {}

 private:
  StyledString text_;
  StyledString secondaryText_;
  Font textFont_ = Font::preferredFont(TextStyle::Headline);
  std::shared_ptr<Button> primary_;
  std::shared_ptr<Button> secondary_;
  TintAdjustmentMode tintMode_ = TintAdjustmentMode::Automatic;
};

}  // namespace platform::ui

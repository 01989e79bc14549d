#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/ContextMenuInteractionDelegate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ViewController;

// A long-press menu on a view: the delegate answers a configuration for each press, whose
// preview and menu are built only then. Attach it to the view it serves; the renderer finds
// a view's interactions with interactionsFor(view).
//
// The renderer's calls:
//   begin(location)      a long press; false when the delegate offers no menu (or another
//                        menu of this interaction is open)
//   chooseAction(a)      the user picked `a` in the open menu: the menu closes first, then
//                        the action is performed (false, and the menu stays, when `a` is
//                        not in it; false after closing when `a` is disabled)
//   tapPreview()         the menu closes, then the configuration's preview hook runs
//   dismiss()            the menu closes without a choice
// The view and the delegate are held weakly: the interaction belongs to whoever made it
// (usually the screen whose delegate it is). Main thread only.
class ContextMenuInteraction : public std::enable_shared_from_this<ContextMenuInteraction> {
 public:
  explicit ContextMenuInteraction(std::weak_ptr<ContextMenuInteractionDelegate> delegate)
      : delegate_(std::move(delegate)) {}
  static std::shared_ptr<ContextMenuInteraction> make(
      std::weak_ptr<ContextMenuInteractionDelegate> delegate) {
    return std::make_shared<ContextMenuInteraction>(std::move(delegate));
  }

  // Serves `view` from now on (a null view detaches).
  void attach(const std::shared_ptr<View>& view);
  std::shared_ptr<View> view() const noexcept { return view_.lock(); }
  // The living interactions attached to `view`, in the order attached.
  static std::vector<std::shared_ptr<ContextMenuInteraction>> interactionsFor(const View& view);

  // The menu on screen: its configuration, preview and menu; all null while closed.
  bool isMenuVisible() const noexcept { return configuration_ != nullptr; }
  const std::shared_ptr<ContextMenuConfiguration>& configuration() const noexcept {
    return configuration_;
  }
  const std::shared_ptr<ViewController>& preview() const noexcept { return preview_; }
  const std::shared_ptr<Menu>& menu() const noexcept { return menu_; }

  bool begin(graphics::Point location);
  bool chooseAction(const std::shared_ptr<Action>& action);
  void tapPreview();
  void dismiss();

 private:
  std::weak_ptr<ContextMenuInteractionDelegate> delegate_;
  std::weak_ptr<View> view_;
  std::shared_ptr<ContextMenuConfiguration> configuration_;
  std::shared_ptr<ViewController> preview_;
  std::shared_ptr<Menu> menu_;
};

}  // namespace platform::ui

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"

namespace platform::ui {

class ViewController;

// What a long press on a row or view shows: a preview above a menu. Both parts are built
// only when the menu is about to show (the renderer calls makePreview() and makeMenu()), so
// a screen can return configurations for every row cheaply. Main thread only.
class ContextMenuConfiguration {
 public:
  // Null (or no provider) shows the pressed view itself as the preview.
  using PreviewProvider = std::function<std::shared_ptr<ViewController>()>;
  // Receives the entries the system would suggest (none here) and returns the menu; null
  // (or no provider) shows the preview alone.
  using ActionProvider =
      std::function<std::shared_ptr<Menu>(const std::vector<std::shared_ptr<MenuElement>>&)>;
  // Runs when the user taps the preview; receives the preview controller (or null).
  using PreviewActionHandler = std::function<void(const std::shared_ptr<ViewController>&)>;

  ContextMenuConfiguration(std::string identifier, PreviewProvider previewProvider,
                           ActionProvider actionProvider)
      : identifier_(std::move(identifier)),
        previewProvider_(std::move(previewProvider)),
        actionProvider_(std::move(actionProvider)) {}

  // The screen's name for what was pressed (an index path, an entity ID); may be empty.
  const std::string& identifier() const noexcept { return identifier_; }

  // The renderer's calls when the menu opens: each calls its provider anew.
  std::shared_ptr<ViewController> makePreview() const {
    return previewProvider_ ? previewProvider_() : nullptr;
  }
  std::shared_ptr<Menu> makeMenu() const { return actionProvider_ ? actionProvider_({}) : nullptr; }

  // The hook that the preview tap runs (the screen usually opens the previewed item).
  void setWillPerformPreviewAction(PreviewActionHandler handler) {
    willPerformPreviewAction_ = std::move(handler);
  }
  bool hasPreviewAction() const noexcept { return static_cast<bool>(willPerformPreviewAction_); }
  // The renderer's call when the user taps the preview that makePreview() gave. Without a
  // hook the menu just closes.
  void performPreviewAction(const std::shared_ptr<ViewController>& preview) const {
    if (willPerformPreviewAction_) willPerformPreviewAction_(preview);
  }

 private:
  std::string identifier_;
  PreviewProvider previewProvider_;
  ActionProvider actionProvider_;
  PreviewActionHandler willPerformPreviewAction_;
};

}  // namespace platform::ui

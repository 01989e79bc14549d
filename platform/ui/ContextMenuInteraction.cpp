/*
 * Runs long-press menus for views. A file-wide registry of weak interactions lets the renderer
 * find a view's interactions. begin asks the delegate and builds the preview and the menu once.
 * chooseAction, tapPreview and dismiss close the menu by resetting the same three fields.
 */
#include "platform/ui/ContextMenuInteraction.h"

#include <algorithm>

#include "platform/ui/ViewController.h"

namespace platform::ui {

namespace {
// Every attached interaction, main thread only; expired entries are dropped on each use.
std::vector<std::weak_ptr<ContextMenuInteraction>>& attached() {
  static std::vector<std::weak_ptr<ContextMenuInteraction>> interactions;
  return interactions;
}

void pruneAttached() {
  std::erase_if(attached(), [](const auto& weak) {
    auto interaction = weak.lock();
    // An interaction whose view is gone, or that was detached with a null view, is dropped as
    // well.
    return !interaction || !interaction->view();
  });
}
}  // namespace

void ContextMenuInteraction::attach(const std::shared_ptr<View>& view) {
  view_ = view;
  pruneAttached();
  if (!view) return;
  auto self = weak_from_this();
  const bool known = std::ranges::any_of(attached(), [&](const auto& weak) {
    // Neither comes before the other in owner order, so both share one control block: the same
    // interaction, which is then added only once.
    return !weak.owner_before(self) && !self.owner_before(weak);
  });
  if (!known) attached().push_back(self);
}

std::vector<std::shared_ptr<ContextMenuInteraction>> ContextMenuInteraction::interactionsFor(
    const View& view) {
  pruneAttached();
  std::vector<std::shared_ptr<ContextMenuInteraction>> found;
  for (const auto& weak : attached()) {
    auto interaction = weak.lock();
    if (interaction && interaction->view().get() == &view) found.push_back(std::move(interaction));
  }
  return found;
}

bool ContextMenuInteraction::begin(graphics::Point location) {
  if (isMenuVisible()) return false;
  auto delegate = delegate_.lock();
  if (!delegate) return false;
  auto keepAlive = weak_from_this().lock();
  // Held strongly because the delegate may drop the last outside reference during this call.
  auto configuration = delegate->contextMenuInteractionConfigurationForMenu(*this, location);
  if (!configuration) return false;
  preview_ = configuration->makePreview();
  menu_ = configuration->makeMenu();
  configuration_ = std::move(configuration);
  return true;
}

bool ContextMenuInteraction::chooseAction(const std::shared_ptr<Action>& action) {
  if (!isMenuVisible() || !action || !menu_) return false;
  const auto actions = menu_->allActions();
  // This compares pointers, so an equal but different Action object is refused.
  if (std::ranges::find(actions, action) == actions.end()) return false;
  auto keepAlive = weak_from_this().lock();
  dismiss();
  return action->perform();
}

void ContextMenuInteraction::tapPreview() {
  if (!isMenuVisible()) return;
  auto keepAlive = weak_from_this().lock();
  // Copied before dismiss clears the fields, so the hook still runs with them.
  auto configuration = configuration_;
  auto preview = preview_;
  dismiss();
  configuration->performPreviewAction(preview);
}

void ContextMenuInteraction::dismiss() {
  configuration_.reset();
  preview_.reset();
  menu_.reset();
}

}  // namespace platform::ui

/*
 * make is the public way to build an action, so an action made this way is owned by a shared_ptr,
 * which perform's weak_from_this relies on. Each setter changes one shown property and bumps
 * revision_, though setState skips the bump when the state is unchanged. setHandler never bumps
 * it, since the handler is not shown. perform checks the attributes, updates any selection group,
 * then runs a copy of the handler.
 */
#include "platform/ui/Action.h"

#include "platform/ui/Menu.h"

namespace platform::ui {

namespace {
// Lets make() reach the protected constructor through make_shared.
struct ConstructibleAction : Action {
  ConstructibleAction(Action::Contents contents, Action::Handler handler)
      : Action(std::move(contents), std::move(handler)) {}
};
}  // namespace

Action::Action(Contents contents, Handler handler)
    : MenuElement(std::move(contents.title), std::move(contents.subtitle),
                  std::move(contents.image)),
      identifier_(std::move(contents.identifier)),
      attributes_(contents.attributes),
      state_(contents.state),
      handler_(std::move(handler)) {}

std::shared_ptr<Action> Action::make(Contents contents, Handler handler) {
  return std::make_shared<ConstructibleAction>(std::move(contents), std::move(handler));
}

std::shared_ptr<Action> Action::make(std::string title, std::optional<SymbolImage> image,
                                     Handler handler) {
  // Subtitle and identifier stay empty, attributes keep their defaults and the state is Off.
  return make(Contents{.title = std::move(title), .image = std::move(image)}, std::move(handler));
}

void Action::setTitle(std::string title) {
  title_ = std::move(title);
  ++revision_;
}

void Action::setSubtitle(std::string subtitle) {
  subtitle_ = std::move(subtitle);
  ++revision_;
}

void Action::setImage(std::optional<SymbolImage> image) {
  image_ = std::move(image);
  ++revision_;
}

void Action::setAttributes(MenuElementAttributes attributes) {
  attributes_ = attributes;
  ++revision_;
}

void Action::setState(MenuElementState state) {
  if (state_ == state) return;
  state_ = state;
  ++revision_;
}

bool Action::perform() {
  // A disabled or hidden action returns false before any state change or handler call.
  if (attributes_.disabled || attributes_.hidden) return false;
  // The handler may release the last menu or button that holds this action.
  std::shared_ptr<Action> keepAlive = weak_from_this().lock();
  // The group is reached only while its menu lives. This action is set On and its siblings Off,
  // and setState raises revision only for those whose state actually changed.
  if (auto group = selectionGroup_.lock()) {
    for (const auto& action : group->childActions()) {
      action->setState(action.get() == this ? MenuElementState::On : MenuElementState::Off);
    }
  }
  // Copied so that a handler replacing itself does not destroy the function while it runs.
  Handler handler = handler_;
  if (handler) handler(*this);
  return true;
}

}  // namespace platform::ui

/*
 * Ties the activity to the application's current-activity slot. invalidate resigns first, then
 * blocks becomeCurrent for good. resignCurrent clears the slot only when it holds this object.
 */
#include "platform/ui/UserActivity.h"

#include "platform/ui/Application.h"

namespace platform::ui {

void UserActivity::becomeCurrent() {
  if (valid_) Application::shared().setCurrentUserActivity(shared_from_this());
}

void UserActivity::resignCurrent() {
  auto& application = Application::shared();
  if (application.currentUserActivity().get() == this) application.setCurrentUserActivity(nullptr);
}

void UserActivity::invalidate() {
  resignCurrent();
  valid_ = false;
}

}  // namespace platform::ui

#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform::ui {

// Something the user is doing that the system may offer to continue later (search results,
// suggestions). The application makes one current; a continued activity comes back to the
// application delegate. Main thread only.
class UserActivity : public std::enable_shared_from_this<UserActivity> {
 public:
  explicit UserActivity(std::string activityType) : type_(std::move(activityType)) {}

  const std::string& activityType() const noexcept { return type_; }
  std::string title;
  std::map<std::string, std::string> userInfo;
  bool eligibleForSearch = false;
  bool eligibleForPrediction = false;
  std::string persistentIdentifier;

  // Makes this the application's current activity (see Application::currentUserActivity).
  // Ignored once invalidated.
  void becomeCurrent();
  // Stops being current, if it is.
  void resignCurrent();
  // Ends the activity for good; it stops being current.
  void invalidate();
  bool isValid() const noexcept { return valid_; }

 private:
  std::string type_;
  bool valid_ = true;
};

}  // namespace platform::ui

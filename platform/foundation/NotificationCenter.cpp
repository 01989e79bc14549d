/*
 * Forwards every call to an ObserverRegistry keyed by notification name. The registry is held by
 * shared_ptr, so ScopedObserver handles, which keep only a weak reference, can safely outlive the
 * centre.
 */
#include "platform/foundation/NotificationCenter.h"

#include <utility>

namespace platform::foundation {

NotificationCenter::NotificationCenter()
    : observers_(std::make_shared<ObserverRegistry<Notification>>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: observers may unregister from static destructors in any order.
  static auto* center = new NotificationCenter();
  return *center;
}

ObserverToken NotificationCenter::addObserver(std::string name, Callback callback) {
  return observers_->add(std::move(name), std::move(callback));
}

ScopedObserver NotificationCenter::observe(std::string name, Callback callback) {
  // The registry wraps the token in a removal that holds the registry only weakly.
  return observers_->scoped(addObserver(std::move(name), std::move(callback)));
}

void NotificationCenter::removeObserver(ObserverToken token) {
  observers_->remove(token);
}

void NotificationCenter::post(std::string name, NotificationObject object) const {
  // Packs the name and object into a Notification and delivers it through the other overload.
  post(Notification{std::move(name), std::move(object)});
}

void NotificationCenter::post(const Notification& notification) const {
  // The registry also calls observers registered under the empty name, for every notification.
  observers_->notify(notification.name, notification);
}

std::size_t NotificationCenter::observerCount() const {
  return observers_->count();
}

}  // namespace platform::foundation

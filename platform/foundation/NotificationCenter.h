#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/NotificationObject.h"
#include "platform/foundation/ObserverRegistry.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/ScopedObserver.h"

namespace platform::foundation {

// Delivers named notifications to the observers registered for them, synchronously on the
// posting thread, in registration order. Registration, removal and posting are callable from
// any thread and from inside a callback: an observer removed during a post is not called
// afterwards in that post, and one added during a post is first called by the next post.
class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // The process's centre; never destroyed.
  static NotificationCenter& defaultCenter();

  // Calls `callback` for every notification named `name` (for every notification when
  // `name` is empty) until removed.
  [[nodiscard]] ObserverToken addObserver(std::string name, Callback callback);
  // The same, removed when the returned object goes away (also after the centre is gone).
  [[nodiscard]] ScopedObserver observe(std::string name, Callback callback);
  // Unknown and invalid tokens are ignored. A callback already running on another thread
  // may still finish after this returns.
  void removeObserver(ObserverToken token);

  // Calls the observers of `name` before returning. An exception from a callback
  // propagates to the poster, and the observers after it are not called.
  void post(std::string name, NotificationObject object = {}) const;
  void post(const Notification& notification) const;

  // Registered observers, for tests and diagnostics.
  std::size_t observerCount() const;

 private:
  std::shared_ptr<ObserverRegistry<Notification>> observers_;
};

}  // namespace platform::foundation

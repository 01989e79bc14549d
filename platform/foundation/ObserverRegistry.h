#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/ScopedObserver.h"

namespace platform::foundation {

// Callbacks registered under a key, told in registration order. Shared by the notification
// centre (keyed by name) and the defaults store (keyed by setting). An observer registered
// under the empty key hears every key. Everything is callable from any thread, and from
// inside a callback: an observer removed while a notify is under way is not called
// afterwards in it; one added meanwhile is first called by the next notify.
template <class Argument>
class ObserverRegistry : public std::enable_shared_from_this<ObserverRegistry<Argument>> {
 public:
  using Callback = std::function<void(const Argument&)>;

  ObserverToken add(std::string key, Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->token = ObserverToken::make();
    entry->key = std::move(key);
    entry->callback = std::move(callback);
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    return entry->token;
  }

  // Unknown and invalid tokens are ignored. A callback running on another thread at that
  // moment may still finish; it is the last call.
  void remove(ObserverToken token) {
    std::shared_ptr<Entry> removed;  // released outside the lock
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->removed.store(true);
        removed = std::move(*it);
        entries_.erase(it);
        return;
      }
    }
  }

  // A removal for a ScopedObserver that still works after this registry is gone.
  ScopedObserver scoped(ObserverToken token) {
    std::weak_ptr<ObserverRegistry> weak = this->weak_from_this();
    return ScopedObserver(token, [weak, token] {
      if (auto registry = weak.lock()) registry->remove(token);
    });
  }

  // Calls the observers of `key` (and of every key) on this thread, without holding a lock.
  // An exception from a callback propagates; the observers after it are not called.
  void notify(std::string_view key, const Argument& argument) const {
    std::vector<std::shared_ptr<Entry>> matching;
    {
      std::lock_guard lock(mutex_);
      for (const auto& entry : entries_) {
        if (entry->key.empty() || entry->key == key) matching.push_back(entry);
      }
    }
    for (const auto& entry : matching) {
      if (!entry->removed.load() && entry->callback) entry->callback(argument);
    }
  }

  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  struct Entry {
    ObserverToken token;
    std::string key;
    Callback callback;  // immutable once registered
    std::atomic<bool> removed{false};
  };

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;  // guarded by mutex_, in registration order
};

}  // namespace platform::foundation

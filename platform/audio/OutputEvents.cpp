/*
 * Wraps each listener call in a closure and posts it to the main queue, where it runs only if this
 * object is still open and the listener still exists.
 */
#include "platform/audio/OutputEvents.h"

#include <utility>

#include "platform/foundation/MainQueue.h"

namespace platform::audio {

void OutputEvents::started(EntryId entry) {
  deliver([entry](AudioOutputListener& listener) { listener.outputStarted(entry); });
}

void OutputEvents::ended(EntryId entry, EndReason reason) {
  deliver([entry, reason](AudioOutputListener& listener) { listener.outputEnded(entry, reason); });
}

void OutputEvents::failed(EntryId entry, std::string reason) {
  deliver([entry, reason = std::move(reason)](AudioOutputListener& listener) {
    listener.outputFailed(entry, reason);
  });
}

void OutputEvents::deviceUnavailable(std::string reason) {
  deliver([reason = std::move(reason)](AudioOutputListener& listener) {
    listener.outputDeviceUnavailable(reason);
  });
}

void OutputEvents::deliver(std::function<void(AudioOutputListener&)> call) {
  if (closed_) return;
  // The closure holds this object through shared_from_this, which needs a shared_ptr owner;
  // closed_ is checked again on arrival because close() may come between posting and running.
  foundation::MainQueue::async([self = shared_from_this(), call = std::move(call)] {
    if (self->closed_) return;
    // The listener is looked up when the event arrives, so a later setListener() gets it.
    if (auto listener = self->listener_.lock()) call(*listener);
  });
}

}  // namespace platform::audio

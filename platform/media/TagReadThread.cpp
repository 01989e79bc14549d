#include "platform/media/TagReadThread.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::media {
namespace {

// What the waiting caller and the reading thread share; owned by both.
struct Handoff {
  std::mutex mutex;
  std::condition_variable finishedCondition;
  bool finished = false;   // guarded by mutex; written by the reading thread
  bool abandoned = false;  // guarded by mutex; written by the caller
};

}  // namespace

TagReadThread::Outcome TagReadThread::run(std::function<void()> work,
                                          std::chrono::milliseconds limit,
                                          std::size_t maxStuck) const {
  if (limit <= std::chrono::milliseconds::zero()) {
    work();
    return Outcome::Finished;
  }
  if (stuck_->load() >= maxStuck) return Outcome::TooManyStuck;

  auto handoff = std::make_shared<Handoff>();
  try {
    std::thread([handoff, stuck = stuck_, work = std::move(work)] {
      work();
      std::lock_guard lock(handoff->mutex);
      handoff->finished = true;
      if (handoff->abandoned) {
        stuck->fetch_sub(1);
      } else {
        handoff->finishedCondition.notify_one();
      }
    }).detach();
  } catch (const std::system_error&) {
    return Outcome::CouldNotStart;
  }

  std::unique_lock lock(handoff->mutex);
  if (handoff->finishedCondition.wait_for(lock, limit, [&] { return handoff->finished; })) {
    return Outcome::Finished;
  }
  handoff->abandoned = true;
  stuck_->fetch_add(1);
  return Outcome::TookTooLong;
}

}  // namespace platform::media

#include "platform/foundation/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <pthread.h>

#include "platform/foundation/Log.h"

namespace platform::foundation {

struct SerialQueue::State {
  State(std::string queueName, Mode queueMode) : name(std::move(queueName)), mode(queueMode) {}

  const std::string name;
  const Mode mode;
  std::mutex mutex;
  std::condition_variable changed;  // tasks queued, a task done, or closing; waits on mutex
  std::deque<Task> tasks;           // guarded by mutex
  bool closing = false;             // guarded by mutex
  bool draining = false;            // guarded by mutex; a thread is running the tasks inline
  std::thread worker;               // guarded by mutex; started with the first task
};

namespace {

// The queue whose task runs on this thread, for isCurrent() and sync's deadlock check.
thread_local const void* currentQueue = nullptr;

class CurrentQueueScope {
 public:
  explicit CurrentQueueScope(const void* queue) noexcept : previous_(currentQueue) {
    currentQueue = queue;
  }
  ~CurrentQueueScope() { currentQueue = previous_; }
  CurrentQueueScope(const CurrentQueueScope&) = delete;
  CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;

 private:
  const void* previous_;
};

void runLogged(const std::string& queueName, const SerialQueue::Task& task) noexcept {
  try {
    task();
  } catch (const std::exception& error) {
    Log::error("SerialQueue", "a task on \"" + queueName + "\" threw: " + error.what());
  } catch (...) {
    Log::error("SerialQueue", "a task on \"" + queueName + "\" threw");
  }
}

}  // namespace

SerialQueue::SerialQueue(std::string name, Mode mode)
    : state_(std::make_shared<State>(std::move(name), mode)) {}

SerialQueue::~SerialQueue() {
  std::thread worker;
  {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
    worker = std::move(state_->worker);
  }
  state_->changed.notify_all();
  if (!worker.joinable()) return;
  if (worker.get_id() == std::this_thread::get_id()) {
    worker.detach();  // the worker holds the state and ends once the queue is empty
  } else {
    worker.join();
  }
}

const std::string& SerialQueue::name() const noexcept {
  return state_->name;
}

SerialQueue::Mode SerialQueue::mode() const noexcept {
  return state_->mode;
}

bool SerialQueue::isCurrent() const noexcept {
  return currentQueue == state_.get();
}

void SerialQueue::async(Task task) {
  if (!task) return;
  const std::shared_ptr<State> state = state_;
  std::unique_lock lock(state->mutex);
  state->tasks.push_back(std::move(task));
  if (state->mode == Mode::Threaded) {
    if (!state->worker.joinable()) {
      state->worker = std::thread([state] {
        // Thread names are limited to 15 bytes; the start of the queue's name is enough.
        pthread_setname_np(pthread_self(), state->name.substr(0, 15).c_str());
        CurrentQueueScope scope(state.get());
        std::unique_lock workerLock(state->mutex);
        for (;;) {
          state->changed.wait(workerLock, [&] { return !state->tasks.empty() || state->closing; });
          if (state->tasks.empty()) return;
          Task next = std::move(state->tasks.front());
          state->tasks.pop_front();
          workerLock.unlock();
          runLogged(state->name, next);
          next = nullptr;  // release what the task holds before taking the lock again
          workerLock.lock();
        }
      });
    }
    lock.unlock();
    state->changed.notify_all();
    return;
  }

  if (state->draining) return;  // the thread running this queue's tasks takes it
  state->draining = true;
  CurrentQueueScope scope(state.get());
  while (!state->tasks.empty()) {
    Task next = std::move(state->tasks.front());
    state->tasks.pop_front();
    lock.unlock();
    runLogged(state->name, next);
    next = nullptr;
    lock.lock();
  }
  state->draining = false;
  lock.unlock();
  state->changed.notify_all();
}

void SerialQueue::runAndWait(Task task) {
  if (isCurrent()) {
    throw std::logic_error("SerialQueue::sync called from a task of \"" + state_->name + "\"");
  }
  std::mutex doneMutex;
  std::condition_variable doneChanged;
  bool done = false;  // guarded by doneMutex
  async([&] {
    task();
    std::lock_guard lock(doneMutex);
    done = true;
    doneChanged.notify_all();
  });
  std::unique_lock lock(doneMutex);
  doneChanged.wait(lock, [&] { return done; });
}

}  // namespace platform::foundation

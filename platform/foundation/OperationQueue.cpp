#include "platform/foundation/OperationQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

namespace platform::foundation {
namespace {

// The queue whose operation runs on this thread.
thread_local const void* currentQueue = nullptr;

}  // namespace

struct OperationQueue::State {
  using Lock = std::unique_lock<std::mutex>;

  State(std::string queueName, Mode queueMode) : name(std::move(queueName)), mode(queueMode) {}

  // The limit in force; the default is the number of cores.
  std::size_t limit(Lock&) const noexcept {
    if (maxConcurrent >= 1) return static_cast<std::size_t>(maxConcurrent);
    return std::max(1u, std::thread::hardware_concurrency());
  }
  bool idle(Lock&) const noexcept { return pending.empty() && active.empty(); }

  // Runs the next waiting operation on this thread, the lock released meanwhile.
  void runNext(Lock& lock) {
    std::shared_ptr<Operation> operation = std::move(pending.front());
    pending.pop_front();
    active.push_back(operation);
    lock.unlock();
    const void* previous = std::exchange(currentQueue, this);
    runOperation(*operation);
    currentQueue = previous;
    lock.lock();
    active.erase(std::find(active.begin(), active.end(), operation));
    changed.notify_all();
    // The operation may hold the last references to what it used: let go of them unlocked.
    lock.unlock();
    operation.reset();
    lock.lock();
  }

  static void runWorker(const std::shared_ptr<State>& state) {
    pthread_setname_np(pthread_self(), state->name.substr(0, 15).c_str());
    Lock lock(state->mutex);
    while (!state->pending.empty() && state->active.size() < state->limit(lock))
      state->runNext(lock);
    --state->workers;
    state->changed.notify_all();
  }

  static void startWorkersIfNeeded(const std::shared_ptr<State>& state, Lock& lock) {
    const std::size_t wanted =
        std::min(state->limit(lock), state->active.size() + state->pending.size());
    while (state->workers < wanted) {
      std::thread([state] { runWorker(state); }).detach();
      ++state->workers;
    }
  }

  void drainInline(Lock& lock) {
    if (draining) return;  // the thread already running this queue's operations takes it
    draining = true;
    while (!pending.empty())
      runNext(lock);
    draining = false;
  }

  const std::string name;
  const Mode mode;
  mutable std::mutex mutex;
  std::condition_variable changed;  // an operation done or a worker ended; waits on mutex
  std::deque<std::shared_ptr<Operation>> pending;           // guarded by mutex
  std::vector<std::shared_ptr<Operation>> active;           // guarded by mutex; running now
  std::size_t workers = 0;                                  // guarded by mutex; live worker threads
  int maxConcurrent = kDefaultMaxConcurrentOperationCount;  // guarded by mutex
  bool draining = false;  // guarded by mutex; inline mode: a thread is running operations
};

OperationQueue::OperationQueue(std::string name, Mode mode)
    : state_(std::make_shared<State>(std::move(name), mode)) {}

OperationQueue::~OperationQueue() {
  if (isCurrent()) return;  // the running workers keep the state until they end
  State::Lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->idle(lock) && state_->workers == 0; });
}

const std::string& OperationQueue::name() const noexcept {
  return state_->name;
}

OperationQueue::Mode OperationQueue::mode() const noexcept {
  return state_->mode;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
  State::Lock lock(state_->mutex);
  state_->maxConcurrent = count >= 1 ? count : kDefaultMaxConcurrentOperationCount;
  if (state_->mode == Mode::Threaded) State::startWorkersIfNeeded(state_, lock);
}

int OperationQueue::maxConcurrentOperationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->maxConcurrent;
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
  if (!operation) throw std::invalid_argument("OperationQueue::addOperation: no operation");
  if (!operation->markQueued()) {
    throw std::logic_error("OperationQueue::addOperation: the operation was added before");
  }
  const std::shared_ptr<State> state = state_;
  State::Lock lock(state->mutex);
  state->pending.push_back(std::move(operation));
  if (state->mode == Mode::Threaded) {
    State::startWorkersIfNeeded(state, lock);
  } else {
    state->drainInline(lock);
  }
}

std::shared_ptr<Operation> OperationQueue::addOperation(Operation::Body body) {
  auto operation = Operation::make(std::move(body));
  addOperation(operation);
  return operation;
}

std::shared_ptr<Operation> OperationQueue::addOperation(std::function<void()> body) {
  return addOperation(Operation::Body([body = std::move(body)](Operation&) {
    if (body) body();
  }));
}

void OperationQueue::cancelAllOperations() {
  std::lock_guard lock(state_->mutex);
  for (const auto& operation : state_->pending)
    operation->cancel();
  for (const auto& operation : state_->active)
    operation->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
  if (isCurrent()) {
    throw std::logic_error("OperationQueue::waitUntilAllOperationsAreFinished called from \"" +
                           state_->name + "\" itself");
  }
  State::Lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->idle(lock); });
}

std::size_t OperationQueue::operationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->pending.size() + state_->active.size();
}

bool OperationQueue::isCurrent() const noexcept {
  return currentQueue == state_.get();
}

}  // namespace platform::foundation

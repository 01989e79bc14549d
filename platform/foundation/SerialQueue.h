#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace platform::foundation {

// A named queue that runs tasks one at a time, in the order they were queued, on a worker
// thread of its own (started with the first task). In inline mode there is no thread:
// tasks run on the thread that queued them, which makes tests deterministic.
class SerialQueue {
 public:
  using Task = std::function<void()>;
  enum class Mode { Threaded, Inline };

  explicit SerialQueue(std::string name, Mode mode = Mode::Threaded);
  // Finishes every queued task, then ends the worker thread. When the last owner lets go of
  // the queue inside one of its own tasks, the worker finishes the queue and ends by itself.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& name() const noexcept;
  Mode mode() const noexcept;

  // Queues `task` and returns. Callable from any thread, also from the queue's own tasks.
  // Inline mode runs it on the calling thread before returning, unless the queue is already
  // running a task: then it runs right after the tasks before it, on that task's thread.
  // A task that throws is logged; the queue goes on with the next one.
  void async(Task task);

  // Runs `function` on the queue after the tasks already queued, waits for it and returns
  // its result; an exception it throws is rethrown here. Throws std::logic_error when called
  // from one of this queue's own tasks, where waiting could never end.
  template <class F>
  std::invoke_result_t<F&> sync(F&& function);

  // True inside one of this queue's tasks.
  bool isCurrent() const noexcept;

 private:
  struct State;
  void runAndWait(Task task);

  std::shared_ptr<State> state_;
};

template <class F>
std::invoke_result_t<F&> SerialQueue::sync(F&& function) {
  using Result = std::invoke_result_t<F&>;
  static_assert(!std::is_reference_v<Result>, "sync returns values, not references");
  std::exception_ptr error;
  if constexpr (std::is_void_v<Result>) {
    runAndWait([&] {
      try {
        function();
      } catch (...) {
        error = std::current_exception();
      }
    });
    if (error) std::rethrow_exception(error);
  } else {
    std::optional<Result> result;
    runAndWait([&] {
      try {
        result.emplace(function());
      } catch (...) {
        error = std::current_exception();
      }
    });
    if (error) std::rethrow_exception(error);
    return std::move(*result);
  }
}

}  // namespace platform::foundation

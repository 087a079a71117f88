#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace render {

// What a job of the baker will give, once it is done.
template <class T>
class Baked {
 public:
  Baked() = default;
  explicit Baked(std::future<T> result) : _result(std::move(result)) {}

  // False before a job was handed over, and after its result was taken.
  explicit operator bool() const { return _result.valid(); }
  bool Ready() const {
    return _result.valid() && _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // Waits for it if need be. A job that failed, or that the baker dropped on closing, gives an empty T.
  T Take() {
    try {
      return _result.get();
    } catch (...) {
      return T();
    }
  }

 private:
  std::future<T> _result;
};

// Paints pictures on threads of its own, so that art that takes many milliseconds to rasterise never holds up
// a frame. A job must touch nothing that the main thread uses: no GL, and no font faces but its thread's own.
class Baker {
 public:
  Baker();
  // Drops the jobs that have not begun, and waits for those that have.
  ~Baker();

  template <class T>
  Baked<T> Bake(std::function<T()> job) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
    Baked<T> baked(task->get_future());
    Push([task] { (*task)(); });
    return baked;
  }

  // Whether any job is waiting or running.
  bool IsBusy() const;

 private:
  void Push(std::function<void()> job);
  void Work(std::stop_token stop);

  mutable std::mutex _mutex;
  std::condition_variable_any _wake;
  std::queue<std::function<void()>> _jobs;
  int _running = 0;
  std::vector<std::jthread> _threads;
};

}  // namespace render

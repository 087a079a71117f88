#include "engine/render/gpu/baker.h"

namespace render {
namespace {

// Two, so that a large picture does not keep the small ones waiting, and the machine keeps cores for the
// game.
constexpr int kThreads = 2;

}  // namespace

Baker::Baker() {
  for (int i = 0; i < kThreads; ++i) _threads.emplace_back([this](std::stop_token stop) { Work(stop); });
}

Baker::~Baker() {
  {
    const std::scoped_lock lock(_mutex);
    _jobs = {};
  }
  for (std::jthread& thread : _threads) thread.request_stop();
  _wake.notify_all();
  _threads.clear();
}

bool Baker::IsBusy() const {
  const std::scoped_lock lock(_mutex);
  return _running > 0 || !_jobs.empty();
}

void Baker::Push(std::function<void()> job) {
  {
    const std::scoped_lock lock(_mutex);
    _jobs.push(std::move(job));
  }
  _wake.notify_one();
}

void Baker::Work(std::stop_token stop) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      if (!_wake.wait(lock, stop, [this] { return !_jobs.empty(); })) return;
      job = std::move(_jobs.front());
      _jobs.pop();
      ++_running;
    }
    job();
    const std::scoped_lock lock(_mutex);
    --_running;
  }
}

}  // namespace render

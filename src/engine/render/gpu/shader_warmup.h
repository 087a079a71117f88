#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/gpu/shader_source.h"
#include "engine/render/gpu/shader_variant.h"

namespace render {

// Has the driver compile ahead the ways of drawing that the game will need, before the frames that first draw
// them: threads of its own, each with a GL context of its own on a hidden window, draw every way once into a
// pixel, in the order of the list. A driver that keeps what it compiles on the disk, as the software driver
// does, finds it there when the game's context first draws that way, which then takes a few milliseconds
// rather than a hundred or more. Its cache is empty on a stranger's first start, and after the driver
// changed.
class ShaderWarmup {
 public:
  ShaderWarmup();
  // Stops after the draws under way, and waits for them.
  ~ShaderWarmup();

  // Starts on them, in their order, unless it has started already. Needs the game's GL context, current on
  // this thread. Ways of a shader that does not load, or where the driver gives no second context, are
  // left to the frames.
  void Start(const std::vector<ShaderVariant>& variants);
  // Once every way is drawn, lets go of the threads and their windows. For the main thread, between frames.
  void EndIfDone();
  // Leaves it out, as the game has drawn it itself.
  void Skip(const ShaderVariant& variant);
  // Whether the game's context had better wait for this way: it is listed and not yet drawn here, and the
  // driver's disk cache has shown itself empty, so that the game's own draw of it would compile it anew, for
  // as long as a hundred milliseconds or more. With the cache full it never waits: its own draw takes no
  // longer than the thread's. Nor does it wait long for one that it hurried.
  bool Awaits(const ShaderVariant& variant) const;
  // Whether a thread's draw has shown the driver's disk cache empty; waits up to `longest` for the first draw
  // of the list to show it, which the cache serves in a few milliseconds and which takes a hundred or more
  // without it, and takes one still under way after that as a sign of an empty cache too.
  bool ShowsCacheEmpty(std::chrono::milliseconds longest) const;
  // Whether a thread has drawn that way of the list.
  bool Drew(const ShaderVariant& variant) const;
  // Has the next free thread draw it before the rest of the list.
  void Hurry(const ShaderVariant& variant);
  // Whether ways are still being drawn.
  bool IsBusy() const { return _working > 0; }
  // How many of the list have been drawn.
  size_t Drawn() const { return _drawn; }

 private:
  enum class Progress : uint8_t { Waiting, Drawing, Done };
  struct Job {
    ShaderVariant variant;
    std::shared_ptr<const ShaderSource> source;
  };
  struct Windows;

  void Work(std::stop_token stop, void* window);
  bool Skips(const ShaderVariant& variant);
  // The job that a thread takes next, the hurried first; none once the list is through.
  std::optional<size_t> Take();

  std::vector<Job> _jobs;
  std::map<ShaderVariant, size_t> _jobOf;
  std::unique_ptr<std::atomic<Progress>[]> _progress;
  std::vector<size_t> _hurried;
  std::map<size_t, std::chrono::steady_clock::time_point> _hurriedSince;  // The game's thread's alone.
  Vec2Int _surfaceSize{1};
  std::atomic<bool> _cacheMissed = false;
  std::atomic<size_t> _next = 0;
  std::atomic<size_t> _drawn = 0;
  std::atomic<size_t> _timed = 0;  // Of those drawn, the ones that a thread drew rather than left out.
  std::atomic<int> _working = 0;
  std::mutex _mutex;
  std::set<ShaderVariant> _skipped;
  std::unique_ptr<Windows> _windows;
  std::vector<std::jthread> _threads;  // Last, so that they are joined before the windows go.
};

}  // namespace render

/*
 * Tests spheres against camera views in the Effects phase of each frame and reports when one comes
 * into sight or leaves it. A group owns its `Watch`, while the global `Culler` holds a weak
 * pointer, so destroying the group ends its tests. The `Culler` writes the result that `IsVisible`
 * reads, and a moved sphere counts from the next test.
 */
#include "engine/render/culling_group.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/view.h"

struct CullingGroup::Watch {
  Ref<Camera> camera;
  Vec3 center;
  float radius = 0;
  std::function<void(bool)> onChanged;
  // Empty until the first test, so that either result differs from it and is reported.
  std::optional<bool> visible;
};

namespace {

// Tests every group once a frame.
class Culler {
 public:
  Culler() : _everyFrame(frame::On(Phase::Effects, [this] { TestAll(); })) {}

  void Add(std::weak_ptr<CullingGroup::Watch> watch) { _watches.push_back(std::move(watch)); }

 private:
  void TestAll() {
    std::erase_if(_watches, [](const auto& watch) { return watch.expired(); });
    const Ref<Camera> main = Camera::Main();
    Ref<Camera> viewed;
    render::View view;
    // By index, since a report may add groups.
    for (size_t i = 0; i < _watches.size(); ++i) {
      // Holding the watch keeps its callback alive while it runs, even if that destroys the group.
      const std::shared_ptr<CullingGroup::Watch> watch = _watches[i].lock();
      if (!watch) continue;
      const Ref<Camera> camera = watch->camera ? watch->camera : main;
      // Without a camera the last result stands.
      if (!camera) continue;
      // Neighbours in the list with the same camera share one view.
      if (camera != viewed) {
        view = render::View(*camera, camera->PixelSize(), false);
        if (camera->WatchedReach() > 0)
          view = view.Widened(Vec2Int(glm::round(view.size * camera->WatchedReach())));
      }
      viewed = camera;
      const bool visible = view.SeesSphere(watch->center, watch->radius);
      // The result is stored before the report, so `IsVisible` already agrees with it inside the
      // callback.
      if (std::exchange(watch->visible, visible) != visible && watch->onChanged) {
        Guarded([&] { watch->onChanged(visible); });
      }
    }
  }

  std::vector<std::weak_ptr<CullingGroup::Watch>> _watches;
  Subscription _everyFrame;
};

}  // namespace

CullingGroup::CullingGroup(Ref<Camera> camera, Vec3 center, float radius, std::function<void(bool)> onChanged)
    : _watch(std::make_shared<Watch>(Watch{camera, center, radius, std::move(onChanged)})) {
  Global<Culler>().Add(_watch);
}

CullingGroup::~CullingGroup() = default;

void CullingGroup::SetSphere(Vec3 center, float radius) {
  _watch->center = center;
  _watch->radius = radius;
}

bool CullingGroup::IsVisible() const { return _watch->visible.value_or(false); }

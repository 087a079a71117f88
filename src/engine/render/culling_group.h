#pragma once

#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Camera;

// Watches whether a sphere is in a camera's view, once a frame, drawn or not. The first test always
// reports, and later ones report changes. Destroying the group ends the reports, from inside one too.
class CullingGroup {
 public:
  // A null camera stands for whichever is the main one.
  CullingGroup(Ref<Camera> camera, Vec3 center, float radius, std::function<void(bool visible)> onChanged);
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;
  ~CullingGroup();

  void SetSphere(Vec3 center, float radius);
  bool IsVisible() const;

  struct Watch;

 private:
  std::shared_ptr<Watch> _watch;
};

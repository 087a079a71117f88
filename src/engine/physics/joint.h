#pragma once

#include <array>
#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class RigidBody;

namespace physics::detail {
struct Link;
}

// How far a joint lets its bodies turn about one of its axes, in degrees from the rest pose. The
// angle is that of the connected body (or the world) as seen from the joint's own body.
struct AngularMotion {
  enum class Kind { Free, Limited, Locked };

  static AngularMotion Free() { return {}; }
  static AngularMotion Locked() { return {.kind = Kind::Locked}; }
  // The two ends may come in either order.
  static AngularMotion Limited(float low, float high, float bounciness = 0) {
    return {.kind = Kind::Limited, .low = low, .high = high, .bounciness = bounciness};
  }

  Kind kind = Kind::Free;
  float low = 0;
  float high = 0;
  float bounciness = 0;
  float spring = 0;  // Torque per radian, back towards the rest pose.
  float damper = 0;
};

// Ties the RigidBody of its node to another or, with none connected, to the world. A new one leaves
// every motion free. Its rest pose is the one the bodies have at the first step after a setting
// changed. When the connected body is deactivated or destroyed the joint lets go, until it is
// connected anew. Joined bodies do not collide with each other.
class Joint : public Component {
 public:
  enum class Axis { X, Y, Z };

  // Everything but the connected body, so that one joint can be made like another.
  struct Settings {
    Vec3 anchor{0};         // In the node's space.
    Vec3 axis{1, 0, 0};     // The joint's x axis in the node's space; its y stays nearest the node's.
    bool anchored = false;  // Whether the anchor is pinned to the connected body.
    std::array<AngularMotion, 3> angular;  // A limit about y must stay within 90 degrees.
    // The connected body acts this many times lighter while the joint holds.
    float connectedMassScale = 1;
    // The own body's world rotation in the rest pose, if not the one it has.
    std::optional<Quat> restRotation;
  };

  Joint();
  ~Joint() override;

  Ref<RigidBody> ConnectedBody() const { return _connectedBody; }
  void SetConnectedBody(Ref<RigidBody> body);

  const Settings& GetSettings() const { return _settings; }
  void SetSettings(const Settings& settings);
  void SetAnchor(Vec3 anchor);
  void SetAxis(Vec3 axis);
  void SetAngularMotion(Axis axis, AngularMotion motion);
  void SetConnectedMassScale(float scale);
  void SetRestRotation(Quat rotation);

  void OnActivated() override;
  void OnDeactivated() override;
  void OnParentChanged() override;

 private:
  friend struct physics::detail::Link;

  void Rebuild();

  Ref<RigidBody> _connectedBody;
  bool _isConnected = false;  // Tells a destroyed body from none.
  Settings _settings;
  physics::detail::Link* _link = nullptr;  // Owned by the simulation while we are active.
};

// A joint pinned at its anchor that turns about its axis only; limit or spring it through Axis::X.
class HingeJoint : public Joint {
 public:
  explicit HingeJoint(Vec3 anchor = Vec3(0), Vec3 axis = Vec3(0, 0, 1));
};

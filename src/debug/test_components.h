#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

class MeshRenderer;
class RigidBody;

// A body that the arrow keys set turning, ever faster as the game runs: red while it sleeps, green while it
// moves. Its node must have the rigid body and the mesh renderer.
class Rotation : public Component {
 public:
  void OnCreated() override;
  void OnPhysicsStep() override;

  float _speed = 10;

 private:
  Ref<RigidBody> _rigidbody;
  Ref<MeshRenderer> _meshRenderer;
};

// On a camera: shows its picture at a quarter of its width and height, through the material both ways.
class TestPostProcess : public Component {
 public:
  void OnActivated() override;
  void OnDeactivated() override;

  Material _postProcessMaterial;
};

#pragma once

#include <memory>

#include "board/objects/editor_selectable_template.h"

class Collider;
class RigidBody;

// A balloon's settings. A level file sets none of them: a balloon read from one has these defaults.
class BalloonDef : public EditorTemplateDef {
 public:
  float Size() const { return _size; }
  float Rotation() const { return _rotation; }
  float BottomAnchorForce() const { return _bottomAnchorForce; }
  float UpForce() const { return _upForce; }
  float MaxSpeed() const { return _maxSpeed; }

  std::shared_ptr<EditorTemplateDef> Clone() const override { return std::make_shared<BalloonDef>(*this); }
  void Fields(Archive&) override {}

 private:
  float _size = 1;
  float _rotation = 0;  // Degrees about z.
  float _bottomAnchorForce = 0;
  float _upForce = 0;
  float _maxSpeed = 10;
};

// A ribbon's size. As with balloons, a level file sets nothing: it is (0, 0).
class BalloonRibbonDef : public EditorTemplateDef {
 public:
  Vec2 Size() const { return _size; }

  std::shared_ptr<EditorTemplateDef> Clone() const override {
    return std::make_shared<BalloonRibbonDef>(*this);
  }
  void Fields(Archive&) override {}

 private:
  Vec2 _size{0};
};

// A balloon that floats up, hangs its knot below it and never goes faster than its limit. Pieces push it.
class Balloon : public EditorSelectableTemplate {
 public:
  void Build(Node& root);
  void OnPhysicsStep() override;
  RigidBody& Body() const { return *_myRigidbody; }

 private:
  void OnInit() override;

  Ref<Node> _bottomAnchor;
  Ref<RigidBody> _myRigidbody;
  std::shared_ptr<BalloonDef> _balloonDef;
};

// A strip that pops every balloon that touches it.
class BalloonRibbon : public EditorSelectableTemplate {
 public:
  void Build(Node& root);

 private:
  void OnInit() override;
  void OnTriggerEnter(Collider& other);

  std::shared_ptr<BalloonRibbonDef> _balloonDef;
};

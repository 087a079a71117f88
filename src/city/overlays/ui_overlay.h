#pragma once

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Camera;
class Image;
class Label;

namespace CityBuilder {
class Character;
}

namespace CityBuilder::UI {

// A piece of interface that follows a node of the world.
class UIOverlay : public Component {
 public:
  // The camera that sees the target.
  void Setup(Ref<Camera> worldCamera) { _worldCamera = worldCamera; }
  virtual void SetTarget(Ref<Node> target) { _target = target; }

  void OnLateFrame() override;

  // Set in the template.
  Vec3 offset{0};
  bool isInWorldCanvas = false;
  // A node below it that steps aside while a popup stands over the home screen (not its own, which would stop
  // it from coming back); none keeps it in sight throughout.
  Ref<Node> hiddenUnderPopups;
  // Set for one with buttons: it slides along the screen's edges, off the home screen's bars, rather than
  // under them or out of sight, while what it follows lies there.
  bool keepsToOpenView = false;

 private:
  void PlaceAt(Vec2 screen);

  Ref<Node> _target;
  Ref<Camera> _worldCamera;
};

// A speech bubble over a citizen, with a picture or a short text.
class CharacterOverlay : public UIOverlay {
 public:
  void Build(Node& root);

  void SetTarget(Ref<Node> target) override;
  Ref<Character> GetCharacter() const { return _character; }
  void Show(float duration);
  void Hide();
  void ForceHide() { HideAfter(0); }

  double TimeToShow = 0;  // On the frame clock.

 private:
  void HideAfter(float seconds);
  Task<> HideRoutine(float seconds);
  void ScaleTo(float scale);

  Ref<Image> _icon;
  Ref<Label> _localizeLbl;
  Ref<Character> _character;
};

}  // namespace CityBuilder::UI

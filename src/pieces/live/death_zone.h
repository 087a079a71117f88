#pragma once

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Collider;
class Piece;
class TriggerCollidersActions;

// A band across the top of the board. Pieces that rest in it shiver, and use up one shared countdown.
class DeathZone : public Component {
 public:
  enum class DeathZoneState { Good = 0, Warning = 1, Danger = 2, Dead = 3 };
  static constexpr char kTemplate[] = "DeathZone";

  // With the piece that used up the last of the time.
  Event<Ref<Piece>> OnPieceDeathZone;

  void Build(Node& root);
  void OnCreated() override;
  // Lays the lines at their height above the level.
  void Init(Vec3 levelPos);
  void ShowTutorial(bool active);

  DeathZoneState State() const { return _deathZoneState; }
  // A change restarts the countdown.
  void SetState(DeathZoneState newState);

 private:
  void OnDeadZoneStay(Collider& other);
  void OnDeadZoneExit(Collider& other);
  void ShowLines();

  Ref<Node> _warningLineRenderer;
  Ref<Node> _dangerLineRenderer;
  Ref<TriggerCollidersActions> _deadZone;
  float _deathTime = 2;
  float _offsetVisualPosY = 10;
  float _currentDeathTime = 0;
  DeathZoneState _deathZoneState = DeathZoneState::Good;
};

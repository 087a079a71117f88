#pragma once

#include <vector>

#include "board/objects/editor_selectable_template.h"
#include "engine/animation/curve.h"

class BoxCollider;
class Piece;
class PieceTrigger;
class WaterRenderer;
enum class WaterRaiseType;

// A body of water as data. Fills are fractions of its height.
struct WaterDef : EditorTemplateDef {
  void Fields(Archive& archive) override;

  float _fillAtStart = 0;
  float _raiseDelta = 0;
  float _lowerDelta = 0;
  Vec2 _size{0};
};

// What a designer tunes of every water: assets/tuning/Water.json.
struct WaterTemplateData {
  float _drag = 5;  // Of a piece in the water.
  float _maxForceUp = 30;
  // The share of the most lift by depth: 0 at the surface, 1 at the bottom.
  Curve _forceUpDependingOnPieceDepth{Ease::OutQuad};
  Curve _raiseAnimationCurve{Ease::InOutSine};
  float _raiseAnimationDuration = 1.2f;
  // How far above the surface a piece's lift fades out.
  float _liftFadeAboveSurface = 0.25f;

  static const WaterTemplateData& Get();
  void Fields(Archive& archive);
};

// Slows the pieces in it and lifts them to its surface. It is placed by the middle of its bottom.
class Water : public EditorSelectableTemplate {
 public:
  void Build(Node& root);
  void OnPhysicsStep() override;

  float FillAmount() const { return _fillAmount; }
  float Top() const;
  // Steps that come during one rise add up.
  void ChangeWaterRaiseLevel(WaterRaiseType raiseType);

 private:
  void OnInit() override;
  void SetFill(float fillAmount);
  void AdvanceRise();
  void Lift(const Piece& piece) const;
  void OnPieceEnter(Piece& piece);
  void OnPieceExit(Piece& piece);

  Ref<WaterRenderer> _waterRenderer;
  Ref<BoxCollider> _volume;
  Ref<PieceTrigger> _waterTrigger;
  std::vector<Ref<Piece>> _piecesInWater;
  Vec2 _size{0};
  float _fillAmount = 0;
  float _desiredFillAmount = 0;
  float _fillAmountOnStartRaise = 0;
  float _raiseTimer = 0;
};

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "level/rules/goals/goal_definition.h"
#include "look/animation/transform_animation_data.h"
#include "pieces/model/piece_layer_types.h"

class CinemachineCameraController;
class GoalIcon;
class GoalProjectile;
class LayoutGroup;
class Piece;

// How the pieces of one kind fly to their goal.
struct AnimationByLayer {
  PieceLayerTypes Type{};
  ITransformAnimationData AnimationData;
};

// A level's goals as a row of icons with counters. Whoever holds one calls Init, Show and Deinit.
class GoalsUi : public Component {
 public:
  // A new last child of `parent` of that size. The icons are as high as it is, or smaller if they are many.
  static GoalsUi& AddChild(Node& parent, Vec2 size, bool showGoalText = true);

  void Init(const GoalList& goals);
  void Show();
  void ShowDebug();
  void Deinit();
  // Ends the flights without their callbacks.
  void RemoveProjectiles();
  void Reset() { RemoveProjectiles(); }

  void UpdateAllGoalsUi(const GoalList& goals);
  void UpdateGoalUi(const GoalDefinition& goal, bool playFeedback);
  // `piece` is a display piece that stands where the board's piece was.
  void PieceToGoalAnimation(Ref<Piece> piece, const GoalDefinition& goalDef,
                            const CinemachineCameraController& cameraController, Action onAnimationDone);

 private:
  void Build(Node& root);
  Ref<GoalIcon> FindIcon(const GoalDefinition& goal) const;
  ITransformAnimationData AnimationFor(const Piece& piece) const;
  Vec3 BoardToLocal(Vec3 world, const CinemachineCameraController& cameraController) const;

  Ref<Node> _iconsParent;
  Ref<LayoutGroup> _layoutGroup;
  Ref<Node> _animationReference;
  ITransformAnimationData _defaultAnimation;
  std::vector<AnimationByLayer> _animationDatas;
  float _iconSize = 0;
  bool _showGoalText = true;
  std::vector<Ref<GoalIcon>> _goalIcons;
  std::vector<Ref<GoalProjectile>> _goalProjectiles;
  Subscription _timerDisposable;
};

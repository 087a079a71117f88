#pragma once

#include <functional>
#include <memory>

#include "core/player/pre_level_booster_type.h"
#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "pieces/model/piece_layer_types.h"

class GoalDefinition;
class LevelsBasedGameplay;
class Node;
class Piece;

// What the game of balls shows on the level's HUD, which the interface builds: the moves, the goals, the orb
// meter, the offers beside the launcher and the buttons. The interface's HUD controller implements it and
// registers the way to make one with its templates; a level makes its HUD through MakeLevelHud.
class LevelHud {
 public:
  enum class RvGameplayType { None = 0, Shooter = 1, Orb = 2 };
  using GoalAction = std::function<void(GoalDefinition&)>;
  using ConvertAction = std::function<void(Ref<Piece>, PieceLayerTypes)>;

  virtual ~LevelHud() = default;

  // Once the level and its systems exist. The HUD stays hidden until ShowHud.
  virtual void Init(bool exitActive, std::function<void(bool paused)> onSettings,
                    std::function<void(bool toGameplay)> onBackToGameplay,
                    std::function<void(bool livesPurchased)> retryLevel, Action onQuitLevel,
                    std::function<void(PreLevelBoosterType)> onRVShooterUi, Action onRVOrbUi,
                    float orbMaxTimeToFill, std::function<void(bool paused)> onRVStarted) = 0;
  virtual void Deinit() = 0;
  // At a restart: Reset before the level is loaded again, Refresh after.
  virtual void Reset() = 0;
  virtual void Refresh() = 0;
  virtual void OnFrame() = 0;

  // ShowHud puts the screen on the stack; the "real" ones only slide its widgets.
  virtual void ShowHud() = 0;
  virtual void RealShowHud(bool showShooter) = 0;
  virtual void RealHideHud(bool hideShooter) = 0;
  virtual void EnableButtons() = 0;
  virtual void DisableButtons() = 0;
  virtual void ShowRv(bool active, RvGameplayType rvType) = 0;
  virtual void OnLevelEnd() = 0;
  virtual void OnLevelWon() = 0;

  virtual void SetMoves(int moves, bool animated) = 0;
  virtual void UpdateShoot(bool animated) = 0;
  virtual void UpdateMoves() = 0;
  // The moves counter jolts, as a booster lands in the launcher.
  virtual void PunchMoves() = 0;
  virtual Ref<Node> GetMovesUITransform() const = 0;

  virtual void UpdateGoal(const GoalDefinition& goal, bool playFeedback) = 0;
  virtual void UpdateAllGoals() = 0;
  virtual void ResetGoalsUi() = 0;
  // The piece itself flies; a copy flies. A restart or Deinit ends a flight without its callback.
  virtual void MoveToGoal(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone) = 0;
  virtual void CreateUiPieceAndMoveToGoal(Ref<Piece> piece, GoalDefinition& goal,
                                          GoalAction onAnimationDone) = 0;

  // While the HUD is not visible nothing flies, and the three feedbacks finish inside the call.
  virtual void UpdateOrbSlider(float progress) = 0;
  virtual void PlayMergeToOrbFeedback(Vec3 worldPos, float valueToAdd, int chainCount, int tierPiecCreated,
                                      std::function<void(float valueToAdd)> onFeebackFinish) = 0;
  virtual void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                              ConvertAction onFeebackFinish) = 0;
  virtual void PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece,
                                                     PieceLayerTypes layerToAdd,
                                                     ConvertAction onFeebackFinish) = 0;
  virtual void MoveToOrb(Ref<Piece> piece, Vec3 boardCenter, Action onAnimationDone) = 0;
};

using LevelHudMaker = std::function<std::unique_ptr<LevelHud>(LevelsBasedGameplay& gameplay)>;
void SetLevelHudMaker(LevelHudMaker maker);
std::unique_ptr<LevelHud> MakeLevelHud(LevelsBasedGameplay& gameplay);

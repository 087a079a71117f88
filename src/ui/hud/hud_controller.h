#pragma once

#include <functional>
#include <memory>

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "level/controller/level_hud.h"
#include "ui/hud/gameplay_settings_controller.h"
#include "ui/hud/moves_ui.h"

class Animator;
class BoosterBarController;
class GoalDefinition;
class Hud;
class LevelsBasedGameplay;
class Piece;
class PieceDefinition;

// The level's one way into the HUD: it turns what happens in play into changes of the view. It lives as long
// as the level controller, and has a Hud from Init to Deinit.
class HudController : public Object, public LevelHud {
 public:
  explicit HudController(LevelsBasedGameplay& gameplay);
  ~HudController() override;

  GameplaySettingsController& GetGameplaySettingsController() { return _gameplaySettingsController; }
  MovesUiController& GetMovesUiController() { return _movesUiController; }
  BoosterBarController& GetBoosterBarController() { return *_boosterBarController; }
  // The HUD of that level, which the interface made.
  static HudController& Of(LevelsBasedGameplay& gameplay);

  // Once the level and its systems exist. The HUD stays hidden until ShowHud.
  void Init(bool exitActive, std::function<void(bool paused)> onSettings,
            std::function<void(bool toGameplay)> onBackToGameplay,
            std::function<void(bool livesPurchased)> retryLevel, Action onQuitLevel,
            std::function<void(PreLevelBoosterType)> onRVShooterUi, Action onRVOrbUi, float orbMaxTimeToFill,
            std::function<void(bool paused)> onRVStarted) override;
  void Deinit() override;
  // At a restart: Reset before the level is loaded again, Refresh after.
  void Reset() override;
  void Refresh() override;
  void OnFrame() override;

  // These two put the screen on the stack and take it off; the "real" ones only slide its widgets.
  void ShowHud() override;
  void HideHud(bool isRetry);
  void RealShowHud(bool showShooter) override;
  void RealHideHud(bool hideShooter) override;
  void EnableButtons() override;
  void DisableButtons() override;
  void ShowBottomHud(bool show);
  void ShowRv(bool active, RvGameplayType rvType) override;
  void ShowLevelBackgroundOverlay(float offset);
  void HideLevelBackgroundOverlay();
  void OnLevelEnd() override;
  void OnLevelWon() override;

  void SetMoves(int moves, bool animated) override;
  void UpdateShoot(bool animated) override;
  void UpdateMoves() override;
  void PunchMoves() override;
  Ref<Node> GetMovesUITransform() const override;

  void UpdateGoal(const GoalDefinition& goal, bool playFeedback) override;
  void UpdateAllGoals() override;
  void ResetGoalsUi() override;
  // The piece itself flies; a copy flies. A restart or Deinit ends a flight without its callback.
  void MoveToGoal(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone) override;
  void CreateUiPieceAndMoveToGoal(Ref<Piece> piece, GoalDefinition& goal,
                                  GoalAction onAnimationDone) override;

  // While the HUD is not visible nothing flies, and the three feedbacks finish inside the call.
  void UpdateOrbSlider(float progress) override;
  void PlayMergeToOrbFeedback(Vec3 worldPos, float valueToAdd, int chainCount, int tierPiecCreated,
                              std::function<void(float valueToAdd)> onFeebackFinish) override;
  void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                      ConvertAction onFeebackFinish) override;
  void PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                             ConvertAction onFeebackFinish) override;
  void MoveToOrb(Ref<Piece> piece, Vec3 boardCenter, Action onAnimationDone) override;

  int GetClearScoreScoreShown() const;
  Vec3 GetClearScoreScorePosition() const;
  void ClearScoreOnEndGameSequenceStart(float timeRequiredToDecrease, int score);
  // Element 0 is the score, 1 the moves counter.
  void ClearScoreShowOnTopOfOverlay(int index);
  void ClearScoreHideOnTopOfOverlay(int index);
  void DEBUG_ClearScoreAddScoreFor3Stars();
  void DEBUG_ResetClearScoreAnims();

 private:
  bool IsHudVisible() const;
  void SetWidgetsVisible(bool visible);
  bool WantsHandHint(RvGameplayType rvType) const;
  Ref<Piece> CreateFlyingCopy(Piece& piece, const PieceDefinition& definition);
  void PieceToGoalAnimation(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone);
  void PieceToOrbAnimation(Ref<Piece> piece, Vec3 boardCenter, Action onAnimationDone);

  LevelsBasedGameplay& _gameplay;
  Ref<Hud> _hud;
  Ref<Animator> _animator;
  GameplaySettingsController _gameplaySettingsController;
  MovesUiController _movesUiController;
  std::unique_ptr<BoosterBarController> _boosterBarController;
};

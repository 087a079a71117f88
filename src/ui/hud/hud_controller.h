#pragma once

#include <functional>
#include <memory>

#include "economy/boosters/pre_level_booster_def.h"
#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "pieces/model/piece_layer_types.h"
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
class HudController : public Object {
 public:
  enum class RvGameplayType { None = 0, Shooter = 1, Orb = 2 };
  using GoalAction = std::function<void(GoalDefinition&)>;
  using ConvertAction = std::function<void(Ref<Piece>, PieceLayerTypes)>;

  explicit HudController(LevelsBasedGameplay& gameplay);
  ~HudController() override;

  GameplaySettingsController& GetGameplaySettingsController() { return _gameplaySettingsController; }
  MovesUiController& GetMovesUiController() { return _movesUiController; }
  BoosterBarController& GetBoosterBarController() { return *_boosterBarController; }

  // Once the level and its systems exist. The HUD stays hidden until ShowHud.
  void Init(bool exitActive, std::function<void(bool paused)> onSettings,
            std::function<void(bool toGameplay)> onBackToGameplay,
            std::function<void(bool livesPurchased)> retryLevel, Action onQuitLevel,
            std::function<void(PreLevelBoosterDef::PreLevelBoosterType)> onRVShooterUi, Action onRVOrbUi,
            float orbMaxTimeToFill, std::function<void(bool paused)> onRVStarted);
  void Deinit();
  // At a restart: Reset before the level is loaded again, Refresh after.
  void Reset();
  void Refresh();
  void OnFrame();

  // These two put the screen on the stack and take it off; the "real" ones only slide its widgets.
  void ShowHud();
  void HideHud(bool isRetry);
  void RealShowHud(bool showShooter);
  void RealHideHud(bool hideShooter);
  void EnableButtons();
  void DisableButtons();
  void ShowBottomHud(bool show);
  void ShowRv(bool active, RvGameplayType rvType);
  void ShowLevelBackgroundOverlay(float offset);
  void HideLevelBackgroundOverlay();
  void OnLevelEnd();
  void OnLevelWon();

  void SetMoves(int moves, bool animated);
  void UpdateShoot(bool animated);
  void UpdateMoves();
  Ref<Node> GetMovesUITransform() const;

  void UpdateGoal(const GoalDefinition& goal, bool playFeedback);
  void UpdateAllGoals();
  void ResetGoalsUi();
  // The piece itself flies; a copy flies. A restart or Deinit ends a flight without its callback.
  void MoveToGoal(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone);
  void CreateUiPieceAndMoveToGoal(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone);

  // While the HUD is not visible nothing flies, and the three feedbacks finish inside the call.
  void UpdateOrbSlider(float progress);
  void PlayMergeToOrbFeedback(Vec3 worldPos, float valueToAdd, int chainCount, int tierPiecCreated,
                              std::function<void(float valueToAdd)> onFeebackFinish);
  void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                      ConvertAction onFeebackFinish);
  void PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                             ConvertAction onFeebackFinish);
  void MoveToOrb(Ref<Piece> piece, Vec3 boardCenter, Action onAnimationDone);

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

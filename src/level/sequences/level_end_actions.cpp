/*
 * Supplies the steps of the won and lost sequences. Steps that wait for a screen or an ad create a
 * Completion, let the callback complete it and await it, so the sequence stands still until that
 * callback comes. Steps that work on the level reach it through _gameplay, which must be injected
 * before they run.
 */
#include "level/sequences/level_end_actions.h"

#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "engine/render/shader_values.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/level_screens.h"
#include "level/level_videos.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/stage/board_effects.h"
#include "level/stage/level.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_renderer.h"

using Orvalis::ServiceLocator;

Task<> DisableGameplayInputAction::Execute() {
  _gameplay->DisableGameplayInput();
  co_return;
}

Task<> OpenCelebrationScreenAction::Execute() {
  Completion<> ended;
  GetLevelScreens().Celebrate([ended] { ended.Complete(); });
  co_await ended;
}

Task<> TryShowFSAction::Execute() {
  Completion<> done;
  level_videos::ShowInterstitial(fsType, [done] { done.Complete(); });
  co_await done;
}

Task<> OpenWinScreenAction::Execute() {
  Completion<> closed;
  // Goals, level number and stars are read once, as the panel opens, so the stars must be settled
  // by then.
  GetLevelScreens().ShowWonPanel(_gameplay->GetGoalsSystem().CurrentGoals(),
                                 PlayerData::Current().GetPlayerProgressionData().CurrentLevel(),
                                 ServiceLocator::GetService<GameScoreSystem>()->StarsEarnedForLevel(),
                                 [closed] { closed.Complete(); });
  co_await closed;
}

Task<> HideWinScreenAction::Execute() {
  Completion<> removed;
  GetLevelScreens().HideWonPanel([removed] { removed.Complete(); });
  co_await removed;
}

Task<> ResetLooseEffectFactor::Execute() {
  // A global shader value, so it must be set before the pieces turn grey.
  render::GlobalValues().SetFloat("_GreyscaleClampFactor", 0);
  co_return;
}

Task<> ShowLevelLooseEffectAction::Execute() {
  const BoardDeathAnimData& data = GameData::Get().VisualLevelData().boardDeathAnimData;
  // The effect lives in this task's frame, and awaiting it here keeps it alive until its animation
  // ends. A current level must exist, as it is dereferenced.
  BoardLoseEffect effect(data.boardDeathAnimCurve, *_gameplay->CurrentLevel(), _gameplay->GetPiecesManager());
  co_await effect.PlayShowEffect(data.boardDeathAnimTime);
}

Task<> DisableGameLooseEffect::Execute() {
  // Works through each piece's own renderer and leaves the global clamp factor as it is.
  for (const Ref<Piece>& piece : _gameplay->GetPiecesManager().GameplayPieces()) {
    piece->GetPieceRenderer().DeactivateGreyScale();
  }
  co_return;
}

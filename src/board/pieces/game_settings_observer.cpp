/*
 * Passes new tuning data on to the pieces already on the board. OnCreated puts a callback into the
 * settings service; when it runs, the gameplay pieces are walked twice, first to store the new
 * drag values and then to refresh rotation limits.
 */
#include "board/pieces/game_settings_observer.h"

#include "board/pieces/pieces_manager.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"

void GameSettingsObserver::OnCreated() {
  _gameSettings = Orvalis::ServiceLocator::GetService<GameSettings>();
  // The service outlives the level.
  _gameSettings->OnDataChangedCallback = [self = Ref<GameSettingsObserver>(this)] {
    // Null once this component is destroyed, so a late change does nothing.
    if (self) self->OnDataChanged();
  };
}

void GameSettingsObserver::OnDataChanged() {
  UpdatePhysics();
  UpdateRotationLimits();
}

void GameSettingsObserver::UpdatePhysics() {
  const PhysicsGameData& data = _gameSettings->GetGameData().PhysicsData();
  for (const auto& piece : _piecesManager->GameplayPieces()) {
    piece->GetPiecePhysics().SetDrag(data.airDrag, data.airAngularDrag, /*storeDrag=*/true);
  }
}

void GameSettingsObserver::UpdateRotationLimits() {
  for (const auto& piece : _piecesManager->GameplayPieces()) {
    // Pieces without this behavior are skipped.
    if (auto limit = piece->GetPieceBehaviors().GetPieceBehavior<PieceLimitRotationBehavior>())
      limit->Refresh();
  }
}

/*
 * Point values are taken from the remote settings once the services are ready, then handed out or
 * multiplied on request; no score is kept here. If the settings have no model, the points stay 0
 * and the lists empty. The calls that change the display do nothing while no ClearScoreUi is set.
 */
#include "level/rules/score/clear_score_system.h"

#include "level/progression/progression_override_system.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/chain_step.h"
#include "engine/base/global.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/score/clear_score_ui.h"
#include "level/sheets/level_records.h"

namespace {

constexpr int kUnlimitedMoves = 100;

}  // namespace

void ClearScoreSystem::SetDebugPageMaker(DebugPageMaker maker) {
  // OnAllSystemsReady reads this once, so a maker set after that adds no page.
  Global<DebugPageMaker>() = std::move(maker);
}

void ClearScoreSystem::OnAllSystemsReady() {
  SetupSettings();
  if (const auto& addDebugPage = Global<DebugPageMaker>()) addDebugPage(*this);
}

void ClearScoreSystem::SetupSettings() {
  const auto* settings =
      Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_ClearScore>();
  if (!settings) return;
  _blockersToIgnoreInScore = PieceLayerType::GetPieceLayerTypesFromName(settings->blockersToIgnoreInScore);
  _goalsThatScore = PieceLayerType::GetPieceLayerTypesFromName(settings->goalsThatScore);
  _mergePoints = settings->mergePoints;
  _comboPoints = settings->comboPoints;
  _blockerDestroyedPoints = settings->blockerDestroyedPoints;
  _goalCollectedPoints = settings->goalCollectedPoints;
  _remainingMovesPoints = settings->remainingMovesPoints;
  _levelWonCoins = settings->levelWonCoins;
}

int ClearScoreSystem::LevelWonCoins(int level) const {
  if (_levelWonCoins.empty()) return 0;
  // A negative label takes the first entry and one past the end the last: with 3 entries, label 5
  // reads entry 2. The list must not be empty here, or size - 1 would wrap around.
  const int label = std::max(static_cast<int>(LevelLabelingOf(level)), 0);
  return std::max(_levelWonCoins[std::min<size_t>(label, _levelWonCoins.size() - 1)], 0);
}

int ClearScoreSystem::GetComboPoints(int combo) const {
  // Steps are one less than the combo: a combo of 2 asks for step 1.
  return _comboPoints.empty() ? 0 : EntryForChainStep(_comboPoints, combo - 1);
}

int ClearScoreSystem::GetPointsFromRemainingMoves() const {
  const int moves = LevelSnapshot::Get().RemainingMoves();
  // At 5 points a move, 99 moves give 495 and 100 give 0.
  return moves < kUnlimitedMoves ? moves * _remainingMovesPoints : 0;
}

void ClearScoreSystem::DEBUG_DoCombo(int comboIndex) {
  if (comboIndex >= 2 && _clearScoreUi) _clearScoreUi->OnCombo(comboIndex, GetComboPoints(comboIndex));
}

void ClearScoreSystem::SetScoreAndMoves(int score, int moves) {
  if (moves >= 1 && score >= 0 && _clearScoreUi) _clearScoreUi->SetScoreAndMoves(score, moves);
}

/*
 * Turns time away from the game into extra moves in two steps. Leaving stamps the time, and
 * enabling or returning converts the absence into pending moves. GiveExtraMoves later shifts these
 * into the capped stock, from which SpendOneMove takes one at a time. Two queued commands, one for
 * the main screen and one for gameplay, are given the feature to work with.
 */
#include "features/resting_bonus/resting_bonus_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/flow/command_queue.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "engine/engine.h"
#include "features/resting_bonus/resting_bonus_screens.h"
#include "features/sheets/feature_records.h"

using Orvalis::ServiceLocator;

namespace RestingBonus {

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

}  // namespace

std::shared_ptr<JsonComposedPersistentData> RestingBonusFeature::CreateData() {
  return std::make_shared<RestingBonusData>();
}

std::shared_ptr<FeatureDebug> RestingBonusFeature::CreateDebug() {
  return std::make_shared<RestingBonusDebug>(*this);
}

// Also guards CalculateMovesToGive, which uses the settings and the data without checking them.
bool RestingBonusFeature::HasRequiredLevel() const {
  return _settings && GetData<RestingBonusData>() && IsRightLevel();
}

void RestingBonusFeature::Enable() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_RestingBonus>();
  AddPresentationCommand();
  AddGameplayCommand();
  if (HasRequiredLevel()) CalculateMovesToGive();
}

void RestingBonusFeature::Disable() {
  if (!_settings) return;
  _settings = nullptr;
  RemovePresentationCommand();
  RemoveGameplayCommand();
}

void RestingBonusFeature::UpdateLastActiveTime() {
  // The stamp never moves back, so a clock set to an earlier time cannot lengthen the next
  // absence.
  Data().SetLastActiveTime(std::max(Now(), Data().LastActiveTime()));
}

// The delay counts against every absence by itself, and what is left over a whole move is lost.
void RestingBonusFeature::CalculateMovesToGive() {
  // With a delay of 400 and 600 per move, 4100 away leaves 3700, which gives 6 moves and drops
  // 100. A shorter absence than the delay gives none.
  const int64_t away = std::max<int64_t>(Now() - Data().LastActiveTime() - _settings->timeCountDelay, 0);
  if (_settings->timeforMove > 0)
    Data().SetMovesToGive(Data().MovesToGive() + int(away / _settings->timeforMove));
  // Stamping now keeps the same absence from being counted twice.
  UpdateLastActiveTime();
}

void RestingBonusFeature::GiveExtraMoves() {
  // With 3 in stock, 6 pending and a maximum of 5, the stock becomes 5 and the other 4 are lost,
  // since the pending count is cleared next.
  Data().SetExtraMoves(std::min(Data().ExtraMoves() + Data().MovesToGive(), _settings->maxMoves));
  Data().SetMovesToGive(0);
}

void RestingBonusFeature::SpendOneMove() { Data().SetExtraMoves(std::max(Data().ExtraMoves() - 1, 0)); }

void RestingBonusFeature::OnAppQuit() {
  if (IsEnabled()) UpdateLastActiveTime();
}

void RestingBonusFeature::OnAppFocusChanged(bool hasFocus) {
  if (!IsEnabled()) return;
  // Leaving is stamped at any level; only the return needs the required one.
  if (!hasFocus) return UpdateLastActiveTime();
  if (HasRequiredLevel()) CalculateMovesToGive();
}

void RestingBonusFeature::AddPresentationCommand() {
  _showWelcomePopupCommand = std::make_shared<ShowRestingBonusPresentationPopupCommand>(*this);
  MainScreenCommandQueue::Main().AddCommand(_showWelcomePopupCommand);
}

void RestingBonusFeature::RemovePresentationCommand() {
  if (_showWelcomePopupCommand) MainScreenCommandQueue::Main().RemoveCommand(_showWelcomePopupCommand);
  _showWelcomePopupCommand = nullptr;
}

void RestingBonusFeature::AddGameplayCommand() {
  _showExtraMovesCommand = std::make_shared<ShowExtraMovesCommand>(*this);
  Global<CommandQueue::GameplayCommandQueue>().AddCommand(_showExtraMovesCommand);
}

void RestingBonusFeature::RemoveGameplayCommand() {
  if (_showExtraMovesCommand)
    Global<CommandQueue::GameplayCommandQueue>().RemoveCommand(_showExtraMovesCommand);
  _showExtraMovesCommand = nullptr;
}

// Writes past the maximum, which applies again at the next GiveExtraMoves.
void RestingBonusDebug::AddMove() { _feature->Data().SetExtraMoves(_feature->Data().ExtraMoves() + 1); }

void RestingBonusDebug::AddMovesToGive() {
  _feature->Data().SetMovesToGive(_feature->Data().MovesToGive() + 1);
}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> RestingBonusDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugRestingBonusFeature>(GetFeature());
}

}  // namespace RestingBonus

void SRDebugerPanel::SRDebugRestingBonusFeature::DescribeFeature(DebugOptions& options) {
  options.Button("AddMove添加移动", [this] { Debug().AddMove(); });
  options.Button("AddOfflineMoves添加离线动作", [this] { Debug().AddMovesToGive(); });
}

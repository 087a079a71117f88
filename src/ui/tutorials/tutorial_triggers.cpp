#include "ui/tutorials/tutorial_triggers.h"

#include "board/boosters/boosters_system.h"
#include "core/config/remote_settings_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/booster_inventory.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/transaction_info.h"
#include "core/tuning/game_settings.h"
#include "core/utils/string_utils.h"
#include "economy/rewards/reward_definition.h"
#include "economy/rewards/rewards_system.h"
#include "engine/engine.h"
#include "level/controller/gameplay_state.h"
#include "level/level_messages.h"
#include "level/progression/bonus_levels.h"
#include "level/sheets/level_records.h"
#include "publisher/utils/data_prefs.h"
#include "ui/hud/hud.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"

using Orvalis::ServiceLocator;
namespace StringUtils = Halvex::Oskerle::Utils::StringUtils;
namespace messages = GlobalGameMessages::GameplayMessages;

namespace {

// Set between two popups of the kinds that a level brings, so that a tutorial waiting for its turn lets the
// second popup go first.
bool presentationGoesOn = false;

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

const rcm::RCM_GameplayTutorials& GameplayTutorials() {
  return *ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_GameplayTutorials>();
}

// A level's play begins after its pre-level boosters, outside a bonus fruit level.
Subscription OnPlayAfterPreLevelBoosters(std::function<void()> call) {
  return GameplayStateVariable::Get().State.Stream().Pairwise().Subscribe(
      [call = std::move(call)](const Change<GameplayState>& change) {
        if (change.previous == GameplayState::ShowingPreLevelBoosters &&
            change.current == GameplayState::Playing && !IsBonusLevelOn())
          call();
      });
}

}  // namespace

// Base

void TutorialTrigger::OnStarted() {
  _tutorialSystem = ServiceLocator::GetService<TutorialSystem>();
  auto whenReady = [this] {
    _waitServiceLocatorDisposable.Dispose();
    SyncState();
  };
  if (ServiceLocator::IsReady()) return whenReady();
  _waitServiceLocatorDisposable = timers::EveryFrame([whenReady] {
    if (ServiceLocator::IsReady()) whenReady();
  });
}

void TutorialTrigger::SyncState() {
  if (!_tutorialSystem->IsTutorialFinished(_tutorialSequence.TutorialID())) return;
  _isTutorialCompleted = true;
  DestroyTrigger();
}

void TutorialTrigger::ActivateSequence(std::function<void()> onFinish) {
  // A level may bring a new booster and a new blocker at once: the tutorial that falls due while another
  // runs waits for its end, where the tutorial system would refuse it and leave it waiting for ever.
  const TutorialSequence* running = _tutorialSystem->ActiveTutorialSequence().Value();
  if (running && running != &_tutorialSequence) {
    _waitTurnDisposable = timers::EveryFrame([this, onFinish = std::move(onFinish)]() mutable {
      if (_tutorialSystem->ActiveTutorialSequence().Value() || presentationGoesOn) return;
      _waitTurnDisposable.Dispose();
      ActivateSequence(std::move(onFinish));
    });
    return;
  }
  _tutorialSystem->StartTutorialSequence(_tutorialSequence, std::move(onFinish));
  _sequenceDisposable.emplace();
  _sequenceDisposable->Add(_tutorialSystem->ActiveTutorialSequence().Stream().Pairwise().Subscribe(
      [this](const Change<TutorialSequence*>& change) {
        if (change.previous == &_tutorialSequence) OnTutorialFinished();
      }));
}

void TutorialTrigger::OnTutorialFinished() { DestroyTrigger(); }

void TutorialTrigger::OnTutorialCanceled() {
  Dispose();
  _tutorialSystem->CancelSequence(_tutorialSequence);
}

void TutorialTrigger::FinishTutorial() { _tutorialSystem->FinishTutorial(_tutorialSequence.TutorialID()); }

void TutorialTrigger::Dispose() {
  _waitServiceLocatorDisposable.Dispose();
  _waitTurnDisposable.Dispose();
  _sequenceDisposable.reset();
}

void TutorialTrigger::DestroyTrigger() { GetNode().Destroy(); }

void TutorialTrigger::OnDestroyed() {
  Dispose();
  if (_tutorialSystem && _tutorialSystem->ActiveTutorialSequence().Value() == &_tutorialSequence)
    OnTutorialCanceled();
}

// First flow

void FirstFlowTrigger::OnStarted() {
  TutorialTrigger::OnStarted();
  if (_isTutorialCompleted) return;
  if (ServiceLocator::IsReady()) return OnServicesReady();
  _serviceLocatorDisposable = timers::EveryFrame([this] {
    if (ServiceLocator::IsReady()) OnServicesReady();
  });
}

void FirstFlowTrigger::OnServicesReady() {
  _serviceLocatorDisposable.Dispose();
  if (CurrentLevel() < 2) return ActivateSequence(nullptr);
  FinishTutorial();
  DestroyTrigger();
}

void FirstFlowTrigger::OnDestroyed() {
  TutorialTrigger::OnDestroyed();
  _serviceLocatorDisposable.Dispose();
}

// Gameplay kinds

void GameplayTutorialTrigger::SyncState() {
  _gameplayTutorials = &GameplayTutorials();
  _stateChangeDisposable = OnPlayAfterPreLevelBoosters([this] { CheckTutorialActivation(); });
  DestroyIfAllCompleted();
}

void GameplayTutorialTrigger::DestroyIfAllCompleted() {
  for (const auto* entry : ConfiguredEntries()) {
    if (entry->isAvailable && !_tutorialSystem->IsTutorialFinished(TutorialIdOf(entry->id))) return;
  }
  _isTutorialCompleted = true;
  DestroyTrigger();
}

void GameplayTutorialTrigger::OnDestroyed() {
  TutorialTrigger::OnDestroyed();
  _stateChangeDisposable.Dispose();
}

// Boosters

const GameplayTutorialTrigger::Entries& BoostersTutorialTrigger::ConfiguredEntries() const {
  return _gameplayTutorials->boosters;
}

void BoostersTutorialTrigger::CheckTutorialActivation() {
  if (!ServiceLocator::GetService<GameSettings>()->DebugSettings().testLevelDefinition.empty()) return;
  const int level = CurrentLevel();
  bool pending = false;
  // Those of levels already passed are finished together, since each finish writes the profile to the disk.
  std::vector<std::string> passed;
  for (const auto* entry : _gameplayTutorials->boosters) {
    if (!entry->isAvailable) continue;
    const std::optional<ERewardType> reward = ParseEnumeratorName(entry->affectedBooster);
    if (!reward) {
      logging::Error("The booster tutorial {} names no reward: {}", entry->id, entry->affectedBooster);
      continue;
    }
    _tutorialSequence.SetTutorialID(TutorialIdOf(entry->affectedBooster));
    if (_tutorialSystem->IsTutorialFinished(_tutorialSequence.TutorialID())) continue;
    if (entry->unlockLevel < level) {
      passed.push_back(_tutorialSequence.TutorialID());
      continue;
    }
    if (entry->unlockLevel > level) {
      pending = true;
      continue;
    }
    _tutorialSystem->FinishTutorials(passed);
    const std::string seededKey = fmt::format("BoostersTutorial_{}", EnumeratorName(*reward));
    if (!DataPrefs::HasKey(seededKey)) {
      // The boosters and the note that they were given reach the disk in one step: a kill between them would
      // give them again at the next start, or never.
      const SaveGroup seeding = PersistenceDataSystem::SaveTogether();
      ServiceLocator::GetService<RewardsSystem>()->AddReward(
          RewardDefinition(*reward, entry->seedingAmount),
          TransactionInfo(TransactionLocation::Seeding, Tracking::TransactionPlacement::initial_seeding,
                          Tracking::TransactionSubPlacement::from_meta));
      DataPrefs::SetString(seededKey, std::to_string(entry->seedingAmount));
    }
    // Seeded once only: one who has spent them since a tutorial that was cut short would be led to the
    // shop, where its steps lose their way. It waits for another start of the level.
    if (!PlayerData::Current().GetBoosterInventory().HasEnoughBoosters(
            Boosters::BoostersSystem::GetBoosterType(*reward)))
      return;
    for (TutorialBoosterActionDefinition* action : _boosterTutorialsActions)
      action->LevelPieceName = entry->pieceInBoard;
    return ActivateSequence(nullptr);
  }
  _tutorialSystem->FinishTutorials(passed);
  if (!pending) DestroyTrigger();
}

// Power-ups

const GameplayTutorialTrigger::Entries& PowerupsTutorialTrigger::ConfiguredEntries() const {
  return _gameplayTutorials->preboosters;
}

void PowerupsTutorialTrigger::CheckTutorialActivation() {
  const int level = CurrentLevel();
  bool pending = false;
  // Those of levels already passed are finished together, since each finish writes the profile to the disk.
  std::vector<std::string> passed;
  for (const auto* entry : _gameplayTutorials->preboosters) {
    const auto popup = std::ranges::find_if(_powerupsPopupTemplates, [&](const PowerupsTemplates& candidate) {
      return StringUtils::Equals(candidate.type, entry->id, StringUtils::Comparison::IgnoreCase);
    });
    _tutorialSequence.SetTutorialID(TutorialIdOf(entry->id));
    if (_tutorialSystem->IsTutorialFinished(_tutorialSequence.TutorialID())) continue;
    if (entry->unlockLevel < level) {
      passed.push_back(_tutorialSequence.TutorialID());
      continue;
    }
    if (entry->unlockLevel == level && popup != _powerupsPopupTemplates.end()) {
      _tutorialSystem->FinishTutorials(passed);
      _showPopupAction.uiTemplates = {popup->templateKey};
      return ActivateSequence(nullptr);
    }
    pending = true;
  }
  _tutorialSystem->FinishTutorials(passed);
  if (!pending) DestroyTrigger();
}

// A level that brings two kinds shows the second popup once the first is closed; the finished one is
// skipped, since the system has marked it.
void PowerupsTutorialTrigger::OnTutorialFinished() {
  Dispose();
  presentationGoesOn = true;
  _nextPopupDisposable = timers::AfterFrames(1, [this] {
    presentationGoesOn = false;
    CheckTutorialActivation();
  });
}

void PowerupsTutorialTrigger::OnDestroyed() {
  GameplayTutorialTrigger::OnDestroyed();
  if (_nextPopupDisposable) presentationGoesOn = false;
  _nextPopupDisposable.Dispose();
}

// Orb

void OrbTutorialTrigger::OnStarted() {
  _disposable.emplace();
  TutorialTrigger::OnStarted();
}

void OrbTutorialTrigger::SyncState() {
  const int unlockLevel = GameplayTutorials().orbUnlockLevel;
  const int level = CurrentLevel();
  if (level > unlockLevel && !_tutorialSystem->IsTutorialFinished(_tutorialSequence.TutorialID())) {
    FinishTutorial();
    return DestroyTrigger();
  }
  _disposable->Add(OnPlayAfterPreLevelBoosters([this, unlockLevel] {
    if (CurrentLevel() == unlockLevel) _checkStartSequence = true;
  }));
}

void OrbTutorialTrigger::OnFrame() {
  if (!_checkStartSequence) return;
  const Ref<UiPackage::UiScreen> top = UiPackage::UiSystem::GetTopScreen();
  if (!top || !top.As<Hud>() || !top->IsVisible()) return;
  _checkStartSequence = false;
  ActivateSequence(nullptr);
}

void OrbTutorialTrigger::ActivateSequence(std::function<void()> onFinish) {
  TutorialTrigger::ActivateSequence(std::move(onFinish));
  _disposable->Add(broker::Subscribe<messages::LevelFinishedMessage>(
      [this](const messages::LevelFinishedMessage& message) {
        if (!message.isWin) OnTutorialCanceled();
      }));
}

// A running orb tutorial outlives its trigger: a lost level is what cancels it.
void OrbTutorialTrigger::OnDestroyed() {
  _disposable.reset();
  Dispose();
}

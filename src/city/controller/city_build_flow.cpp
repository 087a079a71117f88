/*
 * Runs the building part of the city controller: working through the stash of pending buildings,
 * placing them and handing out special ones. The main routine takes the front entry, lets citizens
 * arrive, enters build mode and waits on a placement. The player's confirmation reaches
 * FinishBuildMode, which completes that placement through EndPlacement; the waiting routine then
 * saves, moves citizens in and goes on to the next entry. A placement that ends without a building
 * stops the loop and leaves its entry in the stash.
 */
#include "city/build/build_mode.h"
#include "city/build/build_panel.h"
#include "city/build/special_building_screen.h"
#include "city/citizens/citizens_manager.h"
#include "city/controller/building_randomizer.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_logic.h"
#include "city/rewards/map_rewards.h"
#include "city/stash/building_stash.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/town_features.h"
#include "city/world/road_builder.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/engine.h"
#include "level/effects/haptic_manager.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"

#include <charconv>

namespace CityBuilder {

namespace {

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

// Gives the player a moment to see the choices before the build button comes in.
constexpr float kSecondsBeforeBuildButton = 0.3f;
constexpr float kRankUpSeconds = 2;

const Data::BuildingSettings& Catalogue() { return Data::CitySettings::Get().GetBuildingSettings(); }

}  // namespace

const BuildingDefinition* CityController::GetBuildingDefinitionFromReward(
    const RewardDefinition& reward) const {
  if (reward.Type != ERewardType::SpecialBuilding) return nullptr;
  int id = 0;
  const char* end = reward.SpecialId.data() + reward.SpecialId.size();
  const auto parsed = std::from_chars(reward.SpecialId.data(), end, id);
  // The whole text must be a number: "12" is accepted, while "12a", " 12" and an empty text are
  // not. AddSpecialBuilding then draws a building instead.
  if (parsed.ec != std::errc() || parsed.ptr != end) return nullptr;
  // The fruit building comes only once.
  if (id == _fruitsBuildingId && CheckFruitBuildingIsBuilt()) return nullptr;
  return Catalogue().FindBuilding(id);
}

bool CityController::CheckFruitBuildingIsBuilt() const {
  // With the fruit levels off the building counts as built, which keeps it from being handed out
  // as a reward.
  if (!town_features::FruitLevelsEnabled()) return true;
  return std::ranges::any_of(_state->Buildings(), [this](const Data::BuildingState& building) {
    return building.id == _fruitsBuildingId;
  });
}

void CityController::StartContinuosBuildMode(PendingCounter counter) {
  // Only one run at a time, since two would share the one build mode and placement.
  const bool isBusy = _continousBuildingMode.IsRunning() || IsOnLevelUp() || IsOnTutorial.Value();
  if (isBusy || _buildingStash->BuildingsPending().empty()) return;
  _continousBuildingMode = Start(StartContinuosBuildModeRoutine(std::move(counter)));
}

void CityController::StopContinuosBuildMode() {
  if (!_continousBuildingMode.IsRunning()) return;
  _continousBuildingMode.Stop();
  // A stopped routine does not reach its own clean-up, so the interface is restored here. The
  // front entry stays pending and is taken up by the next run.
  LeaveBuildMode();
}

void CityController::LeaveBuildMode() {
  if (_buildMode) _buildMode->StopBuild();
  if (Mode() == CityMode::Build) SetIdleMode();
  _mainScreen->GetBuildPanel().HideBuildingButtons();
  _mainScreen->PlayBuildButtonAnimation(false, false);
  _mainScreen->ShowTopPanel();
  ShowCityMainUI();
}

// An entry leaves the stash in ConfirmationRoutine once it is built, or here if its id is unknown.
// That is what moves the loop forward, as it always looks at the front.
Task<> CityController::StartContinuosBuildModeRoutine(PendingCounter counter) {
  while (!_buildingStash->BuildingsPending().empty()) {
    CallIfSet(counter, _buildingStash->PendingCount());
    const int id = _buildingStash->BuildingsPending().front();
    const bool isRegular = id == BuildingStash::kRegularBuilding;
    if (!isRegular && !Catalogue().FindBuilding(id)) {
      // Left in place, an unknown id would block the entries behind it.
      _buildingStash->RemovePendingBuilding();
      continue;
    }
    HideCityMainUI();
    co_await _citizensManager->AddPeopleIntoTown(false);
    const Task<bool> step = isRegular
                                ? BuildModeRoutine(_randomizer->GetCurrentChoices())
                                : BuildSpecialModeRoutine(_randomizer->GetChoicesForBuilding(id).front());
    if (!co_await step) break;
  }
  // Reports the count once more, as the last building has left the stash since the loop last did
  // so.
  CallIfSet(counter, _buildingStash->PendingCount());
  LeaveBuildMode();
}

Task<bool> CityController::BuildModeRoutine(BuildingChoices choices) {
  const Placement placement = InitBuildingChoices(choices);
  co_await NextFrame();
  co_await Seconds(kSecondsBeforeBuildButton);
  co_return co_await ConfirmationRoutine(placement);
}

Task<bool> CityController::BuildSpecialModeRoutine(BuildingPlacementInfo choice) {
  _mainScreen->ForwardTopPanel();
  co_await Seconds(Data::CityMetaSettings::Get().delayAfterSpecialBuildingScreen);
  _mainScreen->GetBuildPanel().HideBuildingButtons();
  _mainScreen->GetBuildPanel().SetBuildingIcon(false);
  // Not by selection, so this building does not add to the count that decides when a premium
  // building is due. The placement must exist before build mode is entered, which can end it at
  // once.
  const Placement placement = BeginPlacement(false);
  EnterBuildMode(choice);
  co_await NextFrame();
  co_return co_await ConfirmationRoutine(placement);
}

Task<bool> CityController::ConfirmationRoutine(Placement placement) {
  _mainScreen->PlayBuildButtonAnimation(true, false);
  // Resumes when EndPlacement completes the placement; null means that nothing was built.
  const Ref<IBuilding> building = co_await placement;
  if (!building) co_return false;
  // The town and the stash reach the disk in one step: a kill between two writes would lose the building, or
  // leave it in the stash as well. The saved town is then announced, by a save of its own that puts it in the
  // server's outbox: in the next frame where frames are drawn, as this one has waited for the disk already.
  {
    const SaveGroup built = PersistenceDataSystem::SaveTogether();
    _state->Stage();
    _buildingStash->RemovePendingBuilding();
  }
  _state->SetDirty();
  SaveInAFrameOfItsOwn(1);
  // From here on the building is saved, so stopping the routine during the animations below loses
  // only those.
  _mainScreen->PlayBuildButtonAnimation(false, false);
  co_await FinishBuildRoutine(building);
  OnBuildingBuilt().Fire(building);
  co_return true;
}

// Citizens move in first, then the badge is refreshed with a pause only if the screen reports a
// change, and map rewards are unlocked last.
Task<> CityController::FinishBuildRoutine(Ref<IBuilding> building) {
  co_await _citizensManager->MoveCharactersToHouse(building);
  const Sprite badge = Data::CityMetaSettings::Get().GetLevelInfo(_state->GameLevel()).badge;
  if (_mainScreen->UpdateState(badge, true)) co_await Seconds(kRankUpSeconds);
  co_await _mapsRewards->UnlockRewardsRoutine();
}

// Replaces the current placement with a fresh one and returns a handle to it. The routine waits on
// the handle, while EndPlacement completes the member, so both must refer to the same placement:
// begin it before anything that can end it.
CityController::Placement CityController::BeginPlacement(bool bySelection) {
  _placingBySelection = bySelection;
  _placement = {};
  return _placement;
}

CityController::Placement CityController::InitBuildingChoices(const BuildingChoices& choices) {
  const Placement placement = BeginPlacement(true);
  _mainScreen->GetBuildPanel().InitBuildingChoices(
      choices, [self = Ref<CityController>(this)](const BuildingPlacementInfo& choice) {
        // The panel keeps this callback, so a choice may still arrive after the controller or its
        // build mode has gone; it is then ignored.
        if (self && self->_buildMode) self->SelectBuildingToBuild(choice, false);
      });
  // Starts on the second choice, the middle one of three, or on the only one there is.
  SelectBuildingToBuild(choices.at(choices.size() == 1 ? 0 : 1), true);
  return placement;
}

void CityController::SelectBuildingToBuild(const BuildingPlacementInfo& choice, bool initPanel) {
  BuildPanel& panel = _mainScreen->GetBuildPanel();
  panel.SelectBuilding(*choice.Definition, initPanel);
  panel.SetBuildingIcon(Catalogue().BuildingRv && choice.Definition->Type() == Data::EBuildingType::Premium);
  EnterBuildMode(choice);
}

// Also called when the player switches to another choice: the old building is withdrawn and the
// reward replaced, while the placement being waited for stays the same. The reward given is thus
// that of the choice selected last.
void CityController::EnterBuildMode(const BuildingPlacementInfo& choice) {
  SetMode(CityMode::Build);
  if (_buildMode) _buildMode->StopBuild();
  _placementReward = choice.Reward;
  _buildMode = std::make_unique<BuildMode>(*this, *_world.city, *choice.Definition, IsOnTutorial.Value());
  // The building could not be set up, so the placement ends at once and the waiting routine gets
  // null instead of hanging.
  if (!_buildMode->InitBuild()) EndPlacement(nullptr);
}

void CityController::FinishBuildMode() {
  // Build mode finishes before EndPlacement destroys it. A null result ends the placement without
  // a building.
  if (Mode() == CityMode::Build && _buildMode) EndPlacement(_buildMode->FinishBuild());
}

void CityController::EndPlacement(Ref<IBuilding> building) {
  if (building) {
    // Frees the randomizer to draw anew; until then it would repeat the same offer.
    _state->ResetChoices();
    GivePlacementReward(_placementReward);
    if (_placingBySelection) _state->SetBuildingsBySelection(_state->BuildingsBySelection() + 1);
  }
  _mainScreen->GetBuildPanel().HideBuildingButtons();
  SetIdleMode();
  // Comes last, so that whoever was waiting finds the mode idle and the reward already given.
  _placement.Complete(building);
}

void CityController::SetIdleMode() {
  _buildMode.reset();
  SetMode(CityMode::Idle);
}

// Records the building first, then lays the roads around it, and updates the navigation mesh last
// so that it takes the new roads into account.
void CityController::AddBuildingToState(const IBuilding& building, int x, int z, const PlaceList& places,
                                        bool spaceChanged) {
  const BuildingDefinition& definition = building.Definition();
  _state->AddBuilding(definition.ID(), x, z);
  ServiceLocator::GetService<GameTrackingSystem>()->TrackHousePlaced(
      definition.Type() == Data::EBuildingType::Basic, spaceChanged, x, z);
  _world.roadBuilder->BuildAroundBuilding(places);
  UpdateNavMesh();
}

void CityController::GivePlacementReward(const std::optional<RewardDefinition>& reward) {
  if (!reward || reward->Type == ERewardType::None) return;
  const TransactionInfo origin(TransactionLocation::BuildingPlacement,
                               Tracking::TransactionPlacement::special_tile,
                               Tracking::TransactionSubPlacement::from_meta);
  ServiceLocator::GetService<RewardsSystem>()->AddReward(*reward, origin);
  _mainScreen->ShowTopBar(true, false);
  _mainScreen->GetRewardsAnimator().AnimateItems({*reward}, nullptr);
}

const BuildingDefinition& CityController::AddSpecialBuilding(const RewardDefinition& reward,
                                                             bool addToStash) {
  const BuildingDefinition* definition = GetBuildingDefinitionFromReward(reward);
  if (!definition) definition = GetRandomBuilding();
  if (addToStash) _buildingStash->AddPendingBuilding(definition->ID());
  return *definition;
}

const BuildingDefinition* CityController::GetRandomBuilding() const {
  // Special buildings still in the stash count along with those in town. With one pending and two
  // built, the next is the entry at index 3; past the end of that list a kind is drawn from the
  // settings, and a basic building stands in if that yields nothing.
  const auto isSpecial = [](const auto& building) { return building->Definition().IsSpecialBuilding(); };
  const auto handedOut = _buildingStash->SpecialBuildingsPendingCount() +
                         std::ranges::count_if(_world.city->Buildings(), isSpecial);
  const Data::BuildingList firstOnes = Catalogue().SpecialBuildingsPreSeasonPass();
  if (handedOut < std::ssize(firstOnes)) return firstOnes[handedOut];
  const Data::SpecialBuilding* kind = Data::CityMetaSettings::Get().GetSpecialBuilding();
  const BuildingDefinition* drawn = kind ? _randomizer->GetSpecialBuilding(*kind) : nullptr;
  return drawn ? drawn : Catalogue().FindRandomBasicBuilding();
}

void CityController::StartSpecialBuilding(const RewardDefinition& reward, bool addToStash,
                                          Action finishCallback) {
  // The building is chosen, and put in the stash if asked, before the screen opens. Closing the
  // screen early cannot lose it.
  Start(SpecialBuildingScreenRoutine(&AddSpecialBuilding(reward, addToStash), std::move(finishCallback)));
}

Task<> CityController::SpecialBuildingScreenRoutine(const BuildingDefinition* definition,
                                                    Action finishCallback) {
  UiSystem::ShowScreen<SpecialBuildingScreen>([definition](SpecialBuildingScreen& screen) {
    ServiceLocator::GetService<HapticManager>()->ApplyHaptic(
        HapticManager::HapticDuration::SpecialBuildingUnlocked);
    screen.Init(*definition, nullptr);
  });
  // Lets the screen come up first: the wait below ends as soon as it is not on top.
  co_await Seconds(0.2f);
  co_await WaitWhile(UiSystem::IsTopScreen<SpecialBuildingScreen>);
  CallIfSet(finishCallback);
}

}  // namespace CityBuilder

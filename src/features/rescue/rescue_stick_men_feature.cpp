/*
 * Places a camp of stranded citizens outside the town and, once they are rescued, hands the map
 * over to points of interest that give rewards on a cooldown. Enable wires the parts together, and
 * each city load then reads the saved Collected flag to choose between the camp and the points of
 * interest. Placing the camp also gives the tutorial command its target, and a finished building
 * arms that command for the main screen's queue. Collecting a point of interest records the claim,
 * grants its rewards and, when their presentation ends, starts the next cooldown.
 */
#include "features/rescue/rescue_stick_men_feature.h"

#include <array>

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/sheets/city_records.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/messages/meta_messages.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/event_params.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/animation/tween.h"
#include "engine/async/broker.h"
#include "engine/async/timers.h"
#include "engine/engine.h"
#include "features/rescue/rescue_citizen_place.h"
#include "features/rescue/rescue_stick_men_data.h"
#include "look/kit.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

constexpr float kButtonWidth = 380;
constexpr int kCampDistance = 6;  // Its nearest cell stands four cells beyond the ring around the town.
// The first side that has room, in this order.
constexpr std::array<Vec3Int, 4> kCampDirections{{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}};

// Counted in seconds: the five-minute debug cooldown adds 300 to it.
int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

// These strings go into the tracking events, so changing one changes what is reported. A type
// without its own case is reported as None.
std::string ChestName(ChestSettings::ChestType type) {
  switch (type) {
    case ChestSettings::ChestType::Small: return "Small";
    case ChestSettings::ChestType::Premium: return "Premium";
    case ChestSettings::ChestType::Tier1: return "Tier1";
    case ChestSettings::ChestType::Tier2: return "Tier2";
    case ChestSettings::ChestType::Tier3: return "Tier3";
    case ChestSettings::ChestType::Tier4: return "Tier4";
    case ChestSettings::ChestType::Balloon: return "Balloon";
    default: return "None";
  }
}

// Both ways of granting, with a chest and without, use this one origin, so their rewards are
// booked alike.
TransactionInfo PointOfInterestTransaction() {
  return {TransactionLocation::PointOfInterest, Tracking::TransactionPlacement::special_tile,
          Tracking::TransactionSubPlacement::from_meta};
}

}  // namespace

// The popup

void RescueStickMenTuto::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_RESCUE_STICK_TUTO_TITLE", look::Orange);
  const look::Widget stage = look::Group(popup.body, "Figures", {640, 260});
  look::Rays(stage, 440, look::Gold);
  look::Icon(stage, "emoji:⛺", 220).At(0, 0);
  look::Icon(stage, "emoji:😢", 110).At(-200, 40).Rotate(8);
  look::Icon(stage, "emoji:🆘", 110).At(200, 40).Rotate(-8);
  // Kept so that OnShow can animate the whole group at once.
  _figures = stage;
  look::Paragraph(popup.body, "ID_RESCUE_STICK_TUTO_DESC");
  _closeButton =
      look::Button(popup.footer, "Continue", look::Green, "ID_RESCUE_STICK_TUTO_BUTTON").Width(kButtonWidth);
  // With this control hidden the player leaves through the button, whose callback brings the home
  // screen's buttons back and finishes the command.
  popup.close.Hidden();
}

// Needs Build to have run, since that is where the button is made. The click looks up the stored
// callback only when it happens.
void RescueStickMenTuto::Init(Action closeCallback) {
  _closePopup = std::move(closeCallback);
  _closeButton->Init([this] { OnClosePopup(); });
}

// The figures start at scale zero and grow to full size in half a second each time the popup is
// shown.
void RescueStickMenTuto::OnShow() {
  if (!_figures) return;
  _figures->SetLocalScale(Vec3(0));
  tween::Scale(_figures, 1, 0.5f);
}

// The command

RescueStickMenTutoMainScreenCommand::RescueStickMenTutoMainScreenCommand(RescueStickMenData& data,
                                                                         int levelCap)
    : MainScreenCommand(kId, 2), _data(data), _levelCap(levelCap) {}

// ShowTutorial is not saved, while TutorialPresented belongs to the feature's data. The controller
// is set only once a camp stands on the map, so there is always a position to show. With a cap of
// 21, level 20 still waits and level 21 passes.
bool RescueStickMenTutoMainScreenCommand::CanExecute() {
  return ShowTutorial && !_data.TutorialPresented() && _controller &&
         PlayerData::Current().GetPlayerProgressionData().CurrentLevel() >= _levelCap;
}

// Stores a copy of the position, so it has to be called again whenever a camp is placed.
void RescueStickMenTutoMainScreenCommand::UpdateRewardPosition(CityBuilder::CityController& controller,
                                                               Vec3 position) {
  _controller = controller;
  _rewardPosition = position;
}

// The command stays unfinished while the popup is open; OnTutorialClose ends it.
void RescueStickMenTutoMainScreenCommand::OnExecute() {
  FDebug::debug::Log("RescueStickMenTutoMainScreenCommand ON Execute ");
  if (const Ref<MainScreen> home = GetMainScreen()) home->HideAllButtons();
  if (_controller)
    _controller->GetCamera().SetFocus(_rewardPosition, CityBuilder::CityCamera::kDefaultZoom, true);
  // The popup's callback runs later, when Disable may already have dropped the command, so it goes
  // through a Ref that is tested first and not through a bare this.
  const Ref<RescueStickMenTutoMainScreenCommand> self = *this;
  UiSystem::ShowScreen<RescueStickMenTuto>([self](RescueStickMenTuto& screen) {
    screen.Init([self] {
      if (self) self->OnTutorialClose();
    });
  });
  // Marked on showing and not on closing, so CanExecute refuses from here on even if the popup is
  // never closed by its button.
  _data.SetTutorialPresented(true);
}

// Finish comes last, so that whatever follows the command finds the buttons restored and the popup
// closed.
void RescueStickMenTutoMainScreenCommand::OnTutorialClose() {
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowAllButtons();
  UiSystem::CloseScreen<RescueStickMenTuto>();
  Finish();
}

// Tracking

namespace {

// Adds the extra parameters to the player's general status. Without a tracking service the event
// is dropped, so callers need no check of their own.
void Track(const std::string& name, const EventParams* extra = nullptr) {
  const auto tracking = ServiceLocator::TryGetService<GameTrackingSystem>();
  if (!tracking) return;
  EventParams params = tracking->GetStatusParams();
  if (extra) {
    for (const auto& [key, value] : *extra) params.Set(key, value);
  }
  tracking->TrackEvent(name, params);
}

}  // namespace

void RescueStickmenTracking::TrackRescueStickMen() {
  Track("RescueStickMen");
  Track("MetaRewardsUnlocked");
}

void RescueStickmenTracking::TrackRewardCreated(ChestSettings::ChestType chestType,
                                                const RewardDefinition& reward, Vec3Int cell) {
  TrackPOI("MetaRewardsCreated", chestType, reward, cell);
}

// The claim that completes the predefined list sends two events: its own and the one for the
// finished list.
void RescueStickmenTracking::TrackRewardCollected(ChestSettings::ChestType chestType,
                                                  const RewardDefinition& reward, Vec3Int cell,
                                                  bool predefinedListFinished) {
  TrackPOI("MetaRewardsOneClaimed", chestType, reward, cell);
  if (predefinedListFinished) TrackAllPredefinedRewardCollected();
}

void RescueStickmenTracking::TrackAllPredefinedRewardCollected() { Track("MetaRewardsPredefinedFinished"); }

void RescueStickmenTracking::TrackPOI(const std::string& eventName, ChestSettings::ChestType chestType,
                                      const RewardDefinition& reward, Vec3Int cell) {
  EventParams params;
  params.Set("MetaRewardInfoChestType", ChestName(chestType));
  params.Set("MetaRewardInfoType", std::string(EnumeratorName(reward.Type)));
  params.Set("MetaRewardInfoAmount", std::to_string(reward.Amount));
  // Only the ground coordinates are sent, joined by a dash: x 12 and z 7 give "12-7", and x -3 and
  // z 7 give "-3-7".
  params.Set("MetaRewardInfoPosition", std::to_string(cell.x) + "-" + std::to_string(cell.z));
  Track(eventName, &params);
}

// Debug

void SRDebugerPanel::SRDebugRescueStickMenFeature::EndTimers() {
  // Each button tests the Ref, so a press without a live feature does nothing.
  if (_rescue) _rescue->DEBUG_EndTimers();
}
void SRDebugerPanel::SRDebugRescueStickMenFeature::CreatePOI() {
  if (_rescue) _rescue->DEBUG_CreatePOI();
}
void SRDebugerPanel::SRDebugRescueStickMenFeature::FiveMinutesCooldown() {
  if (_rescue) _rescue->DEBUG_5minutesCooldown();
}

namespace {
// The cast is unchecked. It holds because CreateDebug builds the companion with the rescue feature
// itself.
RescueStickMenFeature& RescueOf(Feature& feature) { return static_cast<RescueStickMenFeature&>(feature); }
}  // namespace

void RescueStickMenDebug::EndTimers() { RescueOf(GetFeature()).DEBUG_EndTimers(); }
void RescueStickMenDebug::CreatePOI() { RescueOf(GetFeature()).DEBUG_CreatePOI(); }
void RescueStickMenDebug::DEBUG_5minutesCooldown() { RescueOf(GetFeature()).DEBUG_5minutesCooldown(); }

std::shared_ptr<SRDebugerPanel::SRDebugFeature> RescueStickMenDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugRescueStickMenFeature>(GetFeature(), RescueOf(GetFeature()));
}

// The feature

RescueStickMenData& RescueStickMenFeature::Data() const { return *GetData<RescueStickMenData>(); }

// Accepts missing data and answers false, whereas Data() dereferences the pointer and needs the
// data to exist.
bool RescueStickMenFeature::IsRescueCollected() const {
  const auto* data = GetData<RescueStickMenData>();
  return data && data->Collected();
}

std::shared_ptr<JsonComposedPersistentData> RescueStickMenFeature::CreateData() {
  return std::make_shared<RescueStickMenData>();
}

std::shared_ptr<FeatureDebug> RescueStickMenFeature::CreateDebug() {
  return std::make_shared<RescueStickMenDebug>(*this);
}

// Zero until Enable has found the settings, which also makes the debug loops over the slots do
// nothing.
int RescueStickMenFeature::MaxRewardsAmount() const { return _settings ? _settings->maxRewardsAmount : 0; }

// The order matters: the settings and the tracking must exist before the controller, which
// receives both in its constructor, and the timers need the slot count from the settings.
void RescueStickMenFeature::Enable() {
  _rewardDef.Template = RescueCitizenPlace::kTemplate;
  _rewardDef.size = {2, 0, 2};
  // The direction here is only a start; CreateReward replaces it in a copy for each side it tries.
  _rewardDef.rule = {kCampDistance, kCampDirections.front()};
  _tracking = std::make_unique<RescueStickmenTracking>();
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_PointOfInterest>();
  const GameData& gameData = GameData::Get();
  _pointOfInterestController = std::make_unique<PointOfInterestController>(
      gameData.GetIconRewardsData(), gameData.GetIconChestsData(), _settings, Data(),
      [this](const PointOfInterestController::MapRewardNIndex& entry, Action finish) {
        OnRewardCollected(entry, std::move(finish));
      },
      *_tracking);
  _tutoMainCommand = std::make_shared<RescueStickMenTutoMainScreenCommand>(Data(), _startTutorialLevel);
  MainScreenCommandQueue::Main().AddCommand(_tutoMainCommand);
  Disposables.Add(CityBuilder::CityController::OnLoaded().Subscribe(
      [this](CityBuilder::CityController& controller) { OnCityLoaded(controller); }));
  Disposables.Add(CityBuilder::CityController::OnBuildingBuilt().Subscribe(
      [this](Ref<CityBuilder::IBuilding> building) { OnBuildingBuilt(building); }));
  Disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnMainScreen(screen); }));
  Data().InitTimers(MaxRewardsAmount());
}

// Clearing the references also stops late callbacks: a chest that finishes after this reaches
// RewardCollected, which calls its finish action and then returns because the city is null.
void RescueStickMenFeature::Disable() {
  if (_tutoMainCommand) MainScreenCommandQueue::Main().RemoveCommand(_tutoMainCommand);
  _tutoMainCommand.reset();
  _reward = nullptr;
  _rescueCitizenPlace = nullptr;
  _cityController = nullptr;
  _mainScreen = nullptr;
}

// References from the previous city are cleared first, as its camp does not carry over. The level
// is tested only here, so a player who reaches it during play meets the camp at the next city
// load.
void RescueStickMenFeature::OnCityLoaded(CityBuilder::CityController& controller) {
  _cityController = controller;
  _reward = nullptr;
  _rescueCitizenPlace = nullptr;
  // Nothing stands on the map before the player's level reaches the feature's.
  if (!IsRightLevel()) return;
  if (Data().Collected()) {
    _pointOfInterestController->CreateLoadedPOI(controller);
  } else {
    CreateStickMenPlace(controller);
  }
}

// Any building will do. As the flag is not saved, a new session needs another building until the
// tutorial has been shown.
void RescueStickMenFeature::OnBuildingBuilt(const Ref<CityBuilder::IBuilding>& /*building*/) {
  if (_tutoMainCommand) _tutoMainCommand->ShowTutorial = true;
}

// Other screens fail the cast and leave the last main screen remembered.
void RescueStickMenFeature::OnMainScreen(const Ref<UiPackage::UiScreen>& screen) {
  if (const Ref<MainScreen> main = screen.As<MainScreen>()) _mainScreen = main;
}

// A town that has grown to the map's edge on the camp's side still finds it on another side.
Ref<CityBuilder::MapReward> RescueStickMenFeature::CreateReward(CityBuilder::MapRewards& mapRewards) {
  // A camp placed before returns to its saved cell without a search. If it cannot be added there,
  // the other sides are not tried and the caller gets null.
  if (Data().HasStickMenPosition()) return mapRewards.AddReward(_rewardDef, Data().StickMenPosition());
  for (const Vec3Int& direction : kCampDirections) {
    // Working on a copy keeps the shared definition unchanged. If the side towards positive x is
    // full, the next pass tries positive z at the same distance.
    CityBuilder::MapRewardDef def = _rewardDef;
    def.rule.direction = direction;
    if (const Ref<CityBuilder::MapReward> reward = mapRewards.AddReward(def)) return reward;
  }
  return nullptr;
}

void RescueStickMenFeature::CreateStickMenPlace(CityBuilder::CityController& controller) {
  _reward = CreateReward(controller.MapsRewards());
  if (!_reward) {
    FDebug::debug::Log("[RescueStickmen] City is big enough, rescue cannot be created");
    // Without room the rescue counts as done, so this and later loads go on to the points of
    // interest. No citizens are added and no rescue event is sent.
    Data().SetCollected(true);
    _pointOfInterestController->CreateLoadedPOI(controller);
    return;
  }
  FDebug::debug::Log("[RescueStickmen] CreateStickMenPlace");
  // The place is optional: without it the camp can still be collected, but it brings no citizens.
  _rescueCitizenPlace = _reward->GetNode().Get<RescueCitizenPlace>();
  if (_rescueCitizenPlace) {
    _rescueCitizenPlace->Init(controller,
                              CityBuilder::Data::CitySettings::Get().GetCitizenSettings().rescuePopulation,
                              [this] { OnStikcmenArrowHelper(); });
  }
  _reward->Init([this](Ref<CityBuilder::MapReward> reward, Action finish) {
    OnStickmenCollected(reward, std::move(finish));
  });
  // Saved once the camp stands, so the next load puts it on the same cell even if the town has
  // grown since.
  Data().SetStickMenPosition(_reward->PivotTile);
  if (_tutoMainCommand) _tutoMainCommand->UpdateRewardPosition(controller, _reward->GetNode().Position());
  // The town grows towards the camp until it reaches it, however the player leaves the proposed place.
  controller.SetBuildTowards(_reward->GetNode().Position());
}

void RescueStickMenFeature::OnStickmenCollected(Ref<CityBuilder::MapReward> /*reward*/, Action finish) {
  // Counted before OnRescue, which takes over the citizens and could change the list.
  const int rescued = _rescueCitizenPlace ? static_cast<int>(_rescueCitizenPlace->Citizens().size()) : 0;
  if (_rescueCitizenPlace) {
    // The finish action must run on either branch: the place receives it here, and without a place
    // it is called at once.
    _rescueCitizenPlace->OnRescue(std::move(finish));
  } else {
    CallIfSet(finish);
  }
  Data().SetCollected(true);
  if (_cityController) _cityController->SetBuildTowards(std::nullopt);
  _tracking->TrackRescueStickMen();
  // Five citizens in the camp publish a message with 5; an empty camp publishes none.
  if (rescued > 0) broker::Publish(GlobalGameMessages::AddCitizensMessage{rescued});
}

// Does nothing without a loaded city or a camp, as after Disable.
void RescueStickMenFeature::OnStikcmenArrowHelper() {
  if (_cityController && _reward)
    _cityController->GetCamera().SetFocus(_reward->GetNode().Position(),
                                          CityBuilder::CityCamera::kDefaultZoom, true);
}

void RescueStickMenFeature::OnRewardCollected(const PointOfInterestController::MapRewardNIndex& entry,
                                              Action finish) {
  const Vec3Int cell = entry.MapReward ? entry.MapReward->PivotTile : Vec3Int(0);
  // Tracking describes a claim by its first reward alone; an empty list is reported with a default
  // reward.
  const RewardDefinition first = entry.Rewards.empty() ? RewardDefinition() : entry.Rewards.front();
  // The index is compared before the claim below is recorded. With five predefined entries only an
  // index of exactly 5 reports the list as finished, so later claims do not repeat the event.
  _tracking->TrackRewardCollected(
      entry.ChestType, first, cell,
      Data().PointOfInterestIndex() == _pointOfInterestController->PredefinedCount());
  // The place is claimed together with its rewards, which come on the next frame without a chest.
  SaveGroup claim = PersistenceDataSystem::SaveTogether();
  Data().ClaimPointOfInterest(entry.MapRewardIndex);
  if (entry.ChestType != ChestSettings::ChestType::None) {
    ChestUtils::OpenChest(
        entry.ChestType, entry.Rewards, [this, finish] { RewardCollected(finish); }, nullptr, 1.0f);
    // Granted without waiting for the chest's callback, so leaving during the opening does not
    // cost the player the rewards. Only the finish action and the cooldown wait for it.
    ServiceLocator::GetService<RewardsSystem>()->AddRewards(entry.Rewards, PointOfInterestTransaction());
    return;
  }
  // Passing the claim on keeps the group open after this method returns, until the rewards are
  // added.
  AddAnimatedRewards(
      entry.Rewards, PointOfInterestTransaction(), [this, finish] { RewardCollected(finish); }, claim);
}

// Both reward paths end here. The finish action runs even when the city is gone, and only the
// follow-up needs the city and the settings.
void RescueStickMenFeature::RewardCollected(Action finish) {
  CallIfSet(finish);
  if (!_cityController || !_settings) return;
  // Expiry is tested before the new time is written, so the answer is about the timers as they
  // stood. At time 1000 a cooldown of 600 then writes 1600.
  if (Data().Expired()) _pointOfInterestController->CreateNextPOI(*_cityController);
  Data().SetExpireTime(Now() + _settings->cooldown);
}

void RescueStickMenFeature::AddAnimatedRewards(std::vector<RewardDefinition> rewards,
                                               TransactionInfo transactionInfo, Action onFinished,
                                               SaveGroup claim) {
  // The lambda owns its copy of the rewards because the collected entry need not live until the
  // next frame.
  Disposables.Add(timers::AfterFrames(
      1, [this, rewards = std::move(rewards), transactionInfo, onFinished, claim]() mutable {
        ServiceLocator::GetService<RewardsSystem>()->AddRewards(rewards, transactionInfo);
        // Released only after the rewards are in; released earlier, a save could hold the claim
        // without them.
        claim.Release();
        const Ref<MainScreen> main = _mainScreen ? _mainScreen : UiSystem::GetStackedUiScreen<MainScreen>();
        // The rewards are already granted, so without a main screen only the animation is skipped.
        // The callback must still run, as it starts the cooldown.
        if (!main) return CallIfSet(onFinished);
        main->AnimateRewards(rewards, onFinished);
      }));
}

void RescueStickMenFeature::DEBUG_EndTimers() {
  // SetExpireTime takes no slot number, so it is called once for each slot.
  for (int slot = 0; slot < MaxRewardsAmount(); ++slot) Data().SetExpireTime(0);
}

// Marks the rescue as done without freeing anyone, so later loads take the points of interest
// path. Without a loaded city only the flag changes.
void RescueStickMenFeature::DEBUG_CreatePOI() {
  Data().SetCollected(true);
  if (_cityController) _pointOfInterestController->CreateNextPOI(*_cityController);
}

void RescueStickMenFeature::DEBUG_5minutesCooldown() {
  for (int slot = 0; slot < MaxRewardsAmount(); ++slot) Data().SetExpireTime(Now() + 300);
}

/*
 * Shows the bonus level to the player: a tooltip over the fruit building, a popup with goals and
 * reward, and a won screen. The building's component creates the tooltip and hides it while the
 * city is busy; the tooltip counts down the wait or opens the popup; the popup turns the bonus
 * mode on and leads into gameplay. They share their state through the feature that Current
 * returns, which they test for null before use. The templates have to be registered before any of
 * these can be created.
 */
#include "features/bonus_fruit/bonus_fruit_screens.h"

#include "city/art/building_model.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_visuals.h"
#include "core/loading/game_loading_system.h"
#include "core/messages/app_messages.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/utils/time_utils.h"
#include "economy/main_screen/main_screen.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/async/timers.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "level/file/level_definition.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/goals/goals_ui.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

namespace BonusFruitLevels {

namespace {

constexpr float kStartButtonSize = 190;
constexpr float kRefreshButtonSize = 132;
constexpr char kOpenSound[] = "bonus_level_popup";
// The fruit that the popup shows above its goals, smallest first.
constexpr std::string_view kPopupFruit[] = {"fruits/cherry", "fruits/lemon", "fruits/apple", "fruits/peach",
                                            "fruits/watermelon"};

// The stacked home screen, if any.
Ref<MainScreen> Home() { return UiSystem::GetStackedUiScreen<MainScreen>(); }

// Where frames are drawn, the cover stays until the level has been made and drawn under it, and the level
// lifts it then; without drawing there is nothing to wait for.
void LeaveForBonusLevel() {
  // The popup goes with the other screens and without OnExitClicked, so the bonus mode it turned
  // on is still on when the level loads.
  UiSystem::RemoveAllScreens();
  Orvalis::ServiceLocator::GetService<GameLoadingSystem>()->UnloadCity();
  broker::Publish(GlobalGameMessages::GoToGameplayStateMessage{});
  if (!render::Draws()) ReloadingView::Hide(nullptr, true, 0);
}

}  // namespace

// Makes all three faces of the tooltip at once, in the same place; SetAvailable then picks the one
// to show.
void FruitBuildingTooltipUI::Build(Node& root) {
  offset = {0, 2.7f, 0};
  keepsToOpenView = true;
  const look::Widget content = look::Group(root, "FruitTooltip", {0, 0});
  hiddenUnderPopups = content;

  const look::Widget ready = look::Group(content, "Ready", Vec2(kStartButtonSize));
  _readyRoot = ready;
  look::Glow(ready, 330, look::Green);
  const look::Widget start =
      look::IconButton(ready, "StartBonusLevel", look::Green, "fruits/basket", kStartButtonSize);
  _startLevelButton = start;
  look::Title(ready, "ID_BONUS_LEVEL_TOOLTIP", 48).Pin(anchor::Bottom, 0, -58);

  const look::Widget cooldown = look::Group(content, "Cooldown", {300, 80});
  _cooldownRoot = cooldown;
  look::Icon(cooldown, "fruits/basket", 110).At(0, 90);
  // Both timer pills go into one list, so UpdateTimer writes the same text to each and needn't
  // know which face is showing.
  _timerLabels.push_back(look::TimerPill(cooldown));

  const look::Widget cooldownRv = look::Group(content, "CooldownVideo", {300, 80});
  _cooldownRootRV = cooldownRv;
  look::Icon(cooldownRv, "fruits/basket", 110).At(0, 90);
  _timerLabels.push_back(look::TimerPill(cooldownRv));
  const look::Widget refresh =
      look::RoundButton(cooldownRv, "RefreshBonusLevel", look::Blue, "icons/video", kRefreshButtonSize)
          .At(200, 0);
  _refreshButton = refresh;
  _refreshButton->SetRvType(RvType::BonusFruitLevel);
  _refreshButton->aDName = ADName::home_mfzs;

  Animator& animator = root.Add<Animator>();
  _animator = animator;
  // The two states follow the flag that SetAvailable sets, so the start button bobs only while a
  // level is ready.
  animator.State("Waiting").OnBool(kIsReady, false);
  animator.State("Ready", clips::Bob(start, 12)).OnBool(kIsReady, true);
}

void FruitBuildingTooltipUI::OnStarted() {
  // The first callback handles a watched video, the second makes the button usable again. The
  // start button is wired in OnActivated instead and released in OnDeactivated.
  _refreshButton->Init([this] { OnRvWatched(); }, [this] { _refreshButton->SetInteractable(true); });
}

void FruitBuildingTooltipUI::OnActivated() {
  UIOverlay::OnActivated();
  _bonusFruitLevelsFeature = BonusFruitLevelsFeature::Current();
  if (!_bonusFruitLevelsFeature) return;
  SetAvailable(_bonusFruitLevelsFeature->IsBonusLevelReady());
  CheckAvailability();
  _startLevelButton->Init([this] { OnStartBonusLevelClicked(); });
}

void FruitBuildingTooltipUI::OnDeactivated() {
  _startLevelButton->Deinit();
  _timerDisposable.Clear();
  UIOverlay::OnDeactivated();
}

// Exactly one face is active afterwards: the start button when available, else the timer with the
// video button if a refresh is allowed, else the timer alone. The feature is used here without a
// test, so callers must have checked it.
void FruitBuildingTooltipUI::SetAvailable(bool available) {
  const bool refreshable = _bonusFruitLevelsFeature->CanCooldownBeRefreshed();
  _animator->SetBool(kIsReady, available);
  _readyRoot->SetActive(available);
  _cooldownRootRV->SetActive(!available && refreshable);
  _cooldownRoot->SetActive(!available && !refreshable);
}

// Clearing first keeps a repeated call from leaving two timers running. The direct update sets the
// right face and time at once rather than a second later. If the level is ready already, the timer
// added last ends itself at its first tick.
void FruitBuildingTooltipUI::CheckAvailability() {
  _timerDisposable.Clear();
  UpdateTimer();
  _timerDisposable.Add(timers::Every(1, [this] { UpdateTimer(); }));
}

void FruitBuildingTooltipUI::UpdateTimer() {
  if (!_bonusFruitLevelsFeature) return;
  if (_bonusFruitLevelsFeature->IsBonusLevelReady()) {
    SetAvailable(true);
    _timerDisposable.Clear();
    return;
  }
  // The video's offer comes back while the wait goes on.
  SetAvailable(false);
  // The clock is read again here, after the readiness check. A wait of 60 seconds can be checked
  // at second 60, still not ready, and read at second 61, which gives -1; the limit turns that
  // into 0.
  const std::string left = Halvex::Oskerle::Utils::TimeUtils::FormatTime(
      float(std::max<int64_t>(_bonusFruitLevelsFeature->CurrentCooldown(), 0)), 2, true);
  for (const Ref<Label>& label : _timerLabels) label->SetText(left);
}

void FruitBuildingTooltipUI::OnStartBonusLevelClicked() {
  // Readiness is asked again at the click, because the face on screen is only as fresh as the last
  // update.
  if (!_bonusFruitLevelsFeature || !_bonusFruitLevelsFeature->IsBonusLevelReady()) return;
  const std::shared_ptr<LevelDefinition> level = _bonusFruitLevelsFeature->GetCurrentBonusLevel();
  if (!level) return;
  UiSystem::ShowScreen<BonusLevelPopup>([&](BonusLevelPopup& popup) { popup.Init(level); });
}

void FruitBuildingTooltipUI::OnRvWatched() {
  if (!_bonusFruitLevelsFeature) return;
  // The reset has to come before CheckAvailability, whose update then finds the wait over and
  // swaps the timer for the start button.
  _bonusFruitLevelsFeature->ResetCooldown();
  SoundsSystem::Play(kRefreshSound);
  CheckAvailability();
}

void FruitBuildingInteractions::AddTo(Node& building) {
  building.Add<FruitBuildingInteractions>(building.Get<CityBuilder::BuildingVisuals>());
}

// Makes the tooltip on the shared canvas and not under the building, so it doesn't go away with
// the building's node and DestroyTooltip has to remove it.
void FruitBuildingInteractions::OnActivated() {
  _bonusFruitLevelsFeature = BonusFruitLevelsFeature::Current();
  if (!_bonusFruitLevelsFeature || !_bonusFruitLevelsFeature->IsEnabled()) {
    SetEnabled(false);
    return;
  }
  // A tooltip that is still there already has its subscriptions; going on would add a second set.
  if (_currentTooltip) return;
  Node& canvas = UiSystem::Instance()->GetTooltipsCanvas()->GetNode();
  _currentTooltip = Instantiate<FruitBuildingTooltipUI>(FruitBuildingTooltipUI::kTemplate, canvas);
  _currentTooltip->Setup(Camera::Main());
  _currentTooltip->SetTarget(GetNode());
  // The city's mode and level-up reach this component only as events, so both start as "may show"
  // until one says otherwise. Build mode has a value that can be read, and is.
  _cityIdleState = _cityLevelUpState = true;
  _isInBuildMode = _buildingVisuals && _buildingVisuals->IsInBuildMode.Value();
  if (_buildingVisuals) {
    _tooltipSubscriptions.Add(_buildingVisuals->IsInBuildMode.SubscribeToChanges([this](bool inBuildMode) {
      _isInBuildMode = inBuildMode;
      UpdateVisibility();
    }));
  }
  _tooltipSubscriptions.Add(
      CityBuilder::CityController::OnMode().Subscribe([this](CityBuilder::CityController::CityMode mode) {
        _cityIdleState = mode == CityBuilder::CityController::CityMode::Idle;
        UpdateVisibility();
      }));
  _tooltipSubscriptions.Add(CityBuilder::CityController::OnLevelUp().Subscribe([this](bool levellingUp) {
    // The flag is the reverse of the event: true means that no level-up is going on.
    _cityLevelUpState = !levellingUp;
    UpdateVisibility();
  }));
  UpdateVisibility();
}

// The tooltip shows only when the city is idle, no level-up runs and the building isn't in build
// mode. Hiding switches the node off and doesn't destroy it, so the subscriptions stay and can
// bring it back.
void FruitBuildingInteractions::UpdateVisibility() {
  if (_currentTooltip)
    _currentTooltip->GetNode().SetActive(_cityIdleState && _cityLevelUpState && !_isInBuildMode);
}

void FruitBuildingInteractions::OnDeactivated() { DestroyTooltip(); }

void FruitBuildingInteractions::DestroyTooltip() {
  // The subscriptions go first, so no event can reach a tooltip that is being destroyed. Setting
  // the reference to null afterwards lets the next OnActivated make a new one.
  _tooltipSubscriptions.Clear();
  if (_currentTooltip) _currentTooltip->GetNode().Destroy();
  _currentTooltip = nullptr;
}

void BonusLevelPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_BONUS_LEVEL_TITLE", look::Green);
  _exitButton = popup.close;
  const look::Widget fruit = look::Row(popup.body, 18).Named("Fruit");
  _fruitRow = fruit;
  for (const std::string_view icon : kPopupFruit) look::Icon(fruit, icon, 112);
  look::Caption(popup.body, "ID_GOALS");
  _goalsUi = GoalsUi::AddChild(look::Well(popup.body, {look::kPopupContentWidth, 220}), {720, 180});
  look::Caption(popup.body, "ID_BONUS_LEVEL_REWARD");
  _coinsCount = look::Amount(popup.body, "icons/coin", "", 96);
  _playButton = look::Button(popup.footer, "Play", look::Green, "ID_PLAY");
}

// Fills the widgets that Build made, so it must run after it. The coin amount stays blank until
// then.
void BonusLevelPopup::Init(const std::shared_ptr<LevelDefinition>& levelToPlay) {
  _bonusFruitLevelsFeature = BonusFruitLevelsFeature::Current();
  if (!_bonusFruitLevelsFeature) return;
  // The mode goes on as the popup opens, not at Play, so each way out has to settle it: Play keeps
  // it for the level, exit turns it off.
  _bonusFruitLevelsFeature->SetBonusLevelsActive(true);
  // A level without data leaves the list empty, and the goals are then shown with nothing in them.
  GoalList goals;
  if (levelToPlay && levelToPlay->HasLevelData())
    goals = levelToPlay->GetLevelData()._levelGoalsData.Clone().Goals();
  _goalsUi->Init(goals);
  _goalsUi->Show();
  _coinsCount->SetText(std::to_string(_bonusFruitLevelsFeature->Reward()));
  if (const Ref<MainScreen> home = Home()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  // Cleared before adding, so that a second Init on the same popup doesn't make one tap act twice.
  _playButton->RemoveAllListeners();
  _playButton->AddListener([this] { OnPlayClicked(); });
  _exitButton->RemoveAllListeners();
  _exitButton->AddListener([this] { OnExitClicked(); });
}

void BonusLevelPopup::OnShow() {
  SoundsSystem::Play(kOpenSound);
  clips::Play(*_fruitRow, clips::PopIn(*_fruitRow, 0.45f));
}

void BonusLevelPopup::OnPlayClicked() {
  // Both buttons lose their listeners before the loading view comes up, so a second tap can't
  // start the level again or leave the popup halfway.
  _playButton->RemoveAllListeners();
  _exitButton->RemoveAllListeners();
  GoToGameplay();
  // The wait counts from Play, whatever the result, so a level lost or left uses it up just as a
  // won one does.
  if (_bonusFruitLevelsFeature) _bonusFruitLevelsFeature->StartCooldown();
}

// Undoes what Init did to the bonus mode, the home screen and the promo canvas. No wait is started
// and the index doesn't move, so the same level is on offer again.
void BonusLevelPopup::OnExitClicked() {
  // Left on, the mode would make the next ordinary level load as a bonus level.
  if (_bonusFruitLevelsFeature) _bonusFruitLevelsFeature->SetBonusLevelsActive(false);
  UiSystem::CloseScreen(*this);
  if (const Ref<MainScreen> home = Home()) home->ShowAllButtons();
  NativeCrossPromoCanvas::Show(1);
}

// The screens go while the loading view covers them; the level's own loading takes it away.
void BonusLevelPopup::GoToGameplay() { ReloadingView::Show(LeaveForBonusLevel, true, true, false); }

void BonusLevelPopup::OnRemove() {
  _playButton->RemoveAllListeners();
  _exitButton->RemoveAllListeners();
  _goalsUi->Deinit();
}

void RegisterBonusFruitTemplates() {
  UiPackage::RegisterScreen<BonusLevelPopup>();
  UiPackage::RegisterScreen<ClearScoreBonusFruitLevelWonScreen>();
  templates::Register<FruitBuildingTooltipUI>(FruitBuildingTooltipUI::kTemplate);
  // The name ties the tooltip to the building's art: AddTo gives each building made under it the
  // component that creates the tooltip.
  CityBuilder::art::AddToBuilding("FruitStand", FruitBuildingInteractions::AddTo);
}

}  // namespace BonusFruitLevels

void ClearScoreBonusFruitLevelWonScreen::Build(Node& root) {
  // The base has to build first, because the coin amount is placed in the body used below.
  ClearScoreLevelWonScreen::Build(root);
  _rewardCoinsCount = look::Amount(*_body, "icons/coin", "");
}

void ClearScoreBonusFruitLevelWonScreen::OnInit() {
  using BonusFruitLevels::BonusFruitLevelsFeature;
  // The base runs first, so that the term set after it is the one that stays.
  ClearScoreLevelWonScreen::OnInit();
  // A bonus level has no number of its own.
  _params->SetTerm("ID_BONUS_LEVEL");
  // Without the feature the amount keeps the empty text from Build. The number is for show only;
  // the payment itself happens in the feature when a city loads.
  const Ref<BonusFruitLevelsFeature> feature = BonusFruitLevelsFeature::Current();
  if (!feature) return;
  // The win has recorded them as due, for the town to pay.
  _rewardCoinsCount->SetText(std::to_string(feature->Reward()));
}

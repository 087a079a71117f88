/*
 * Runs the popup in which boosters are picked before a level, and the purchase popup for kinds
 * that have run out. The controller clears the earlier choice, opens the popup and adds a slot for
 * each booster definition. A slot is a small state machine that reports taps through callbacks,
 * which the controller turns into changes of the shared selection service. Play consumes that
 * selection, and leaving clears it. A purchase leads back to the slot that asked for it and
 * selects it. Both controllers empty their popup reference before they close the screen, so a
 * repeated press does nothing.
 */
#include "ui/boosters/pre_level_boosters_popup.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "core/messages/meta_messages.h"
#include "core/player/level_info.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "core/utils/time_utils.h"
#include "core/utils/while_alive.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/purchases/purchase_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "level/file/level_definition.h"
#include "level/labeling/level_labeling.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/text_settings.h"
#include "online/backend/accounts/account_screens.h"
#include "online/backend/accounts/nakama_auth_provider.h"
#include "online/backend/nakama_server_system.h"
#include "publisher/ads/ad.h"
#include "ui/boosters/pre_level_booster_popup_controller.h"
#include "ui/goals/goals_ui.h"
#include "ui/level_end/rewards_ui_handler.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/tutorials/tutorial_templates.h"

using Halvex::Nakama::AuthProviders::AppleAuthProvider;
using Halvex::Nakama::AuthProviders::SignInWithApple;
using Orvalis::ServiceLocator;
using UiPackage::UiSystem;
using Labeling = DifficultyLevelLabeling::LevelLabelingType;

namespace {

constexpr float kSlotSize = 168;
constexpr char kClick[] = "Click";
// A level's cover comes within a second of Play; a town held longer would look stuck.
constexpr double kLongestWaitForCover = 2;

PrelevelBoostersSystem& Selection() { return *ServiceLocator::GetService<PrelevelBoostersSystem>(); }
PreLevelBoostersInventory& Inventory() { return PlayerData::Current().GetPreLevelBoostersInventory(); }
int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

// Goes 45% of the way to white, so a channel of 0.2 becomes 0.2 + 0.45 * 0.8 = 0.56. Slots that
// cannot be chosen thus keep the hue of the level's difficulty.
Color Paler(Color color) { return math::Lerp(color, look::White, 0.45f); }

}  // namespace

// Makes the parts for every state at once, several of them in the same corner. UpdateStateVisuals
// and OnFrame decide which of them show.
void PreLevelBoosterSlot::Build(Node& root) {
  // The tags must match the text of the level's label, which GetBackground compares them with.
  // Normal stands first in each list because the first entry is the fallback.
  _availableBgList = {{"Normal", look::Blue}, {"Hard", look::Purple}, {"SuperHard", look::Red}};
  // A chosen slot is green whatever the difficulty; the entries are repeated so that the three
  // lists can be searched alike.
  _selectedBgList = {{"Normal", look::Green}, {"Hard", look::Green}, {"SuperHard", look::Green}};
  _emptyBgList = {
      {"Normal", Paler(look::Blue)}, {"Hard", Paler(look::Purple)}, {"SuperHard", Paler(look::Red)}};
  const look::Widget face = look::Widget(root).OnClick([this] { OnClick(); });
  _button = face.As<PushButton>();
  _icon = look::Icon(root, "", 120).At(0, 7);
  _lockIcon = look::Icon(root, "icons/lock", 92).At(0, 7);
  const look::Widget badge = look::Badge(root, "").Straddle(anchor::BottomRight, -14, 18);
  // One badge plays two parts: it is switched on and off as _amountBg and written to as _amount.
  _amountBg = badge;
  _amount = badge;
  _plus = look::Badge(root, "+", look::Green).Straddle(anchor::BottomRight, -14, 18);
  _tick = look::Icon(root, "goals/done", 76).Straddle(anchor::BottomRight, -14, 18);
  const look::Widget infinite = look::Group(root, "Infinite", {kSlotSize, 60}).Straddle(anchor::Bottom, 0, 0);
  look::Box(infinite, {kSlotSize - 12, 52}, look::FlatBox(look::Ink.WithAlpha(0.85f), 26));
  look::Icon(infinite, "emoji:♾️", 40).At(-48, 0);
  _infiniteTimeLbl = look::Title(infinite, "", look::kMinTextSize).At(18, 0);
  _infiniteObj = infinite;
  _animator = root.Add<Animator>();
  _animator->State("Idle");
  _animator->State(kClick, clips::Bump(root, 0.12f)).OnTrigger(kClick);
  // Every slot is given the tutorial parts, tied to one shared action of the onboarding sequence.
  // Init then leaves them enabled on the Firework slot only.
  const TutorialActionDefinition& pick = PreLevelBoostersPopup::OnBoardingSequence().Action("PreLevel_Pick");
  _tutorialUiElement = root.Add<TutorialUIElement>(std::vector{&pick});
  _tutorialObserver = root.Add<TutorialActionObserverCreateUiTemplateUntilButtonClicked>(
      pick, _button, std::vector<std::string>{tutorial_templates::kTapHand});
}

void PreLevelBoosterSlot::Init(bool blocked, Sprite icon, int amount,
                               PreLevelBoosterDef::PreLevelBoosterType type, int64_t infiniteEnd,
                               Labeling labeling, Callback availableCallback, Callback unActiveCallback,
                               Callback emptyCallback) {
  _icon->SetSprite(std::move(icon));
  _type = type;
  // This holds the end as a timestamp, not a duration: OnFrame subtracts the current game time
  // from it. An end of 0 marks a slot without infinite time.
  _infiniteTimeRemaining = infiniteEnd;
  _isInfinite = infiniteEnd > 0;
  SetAmount(amount);
  _availableCallback = std::move(availableCallback);
  _unActiveCallback = std::move(unActiveCallback);
  _emptyCallback = std::move(emptyCallback);
  _levelLabelingType = labeling;
  // Hidden until OnFrame finds that time is left.
  _infiniteObj->SetActive(false);
  const bool onboards = type == PreLevelBoosterDef::PreLevelBoosterType::Firework;
  _tutorialUiElement->SetEnabled(onboards);
  _tutorialObserver->SetEnabled(onboards);
  // Being blocked outranks the stock: a locked kind with 3 in stock is Blocked, an unlocked one
  // with 3 is Available, and an unlocked one with 0 is Empty. Infinite time plays no part here;
  // the controller selects such a slot after Init.
  _state = blocked ? State::Blocked : amount <= 0 ? State::Empty : State::Available;
  UpdateStateVisuals();
}

void PreLevelBoosterSlot::SetAmount(int amount) { _amount->SetText(std::to_string(amount)); }

// Changes the field alone. The caller must follow with UpdateStateVisuals, and no callback runs,
// so the selection service has to be told separately.
void PreLevelBoosterSlot::SetState(State state) { _state = state; }

void PreLevelBoosterSlot::OnClick() {
  _animator->SetTrigger(kClick);
  // State and looks change before the callback runs, so the callback meets the slot in its new
  // state. An empty slot keeps its state, and becomes selected only when UpdateSlot finds stock.
  switch (_state) {
    case State::Empty: return CallIfSet(_emptyCallback, *this);
    case State::Available:
      _state = State::Selected;
      UpdateStateVisuals();
      return CallIfSet(_availableCallback, *this);
    case State::Selected:
      // While infinite time runs, the booster stays selected; a tap only plays the bump.
      if (_isInfinite) return;
      _state = State::Available;
      UpdateStateVisuals();
      return CallIfSet(_unActiveCallback, *this);
    case State::Blocked: return;
  }
}

// A label without an entry of its own takes the first colour in the list, and an empty list gives
// blue.
Color PreLevelBoosterSlot::GetBackground(const std::vector<LabelledBackground>& list) const {
  const std::string label = DifficultyLevelLabeling::ToString(_levelLabelingType);
  for (const LabelledBackground& entry : list) {
    if (entry.tag != "None" && entry.tag == label) return entry.color;
  }
  return list.empty() ? look::Blue : list.front().color;
}

// Works from _state alone and knows nothing of infinite time. For an infinite slot, OnFrame
// afterwards swaps the tick and the amount for the countdown.
void PreLevelBoosterSlot::UpdateStateVisuals() {
  _plus->SetActive(_state == State::Empty);
  _icon->GetNode().SetActive(_state != State::Blocked);
  _lockIcon->SetActive(_state == State::Blocked);
  _amountBg->SetActive(_state == State::Available);
  _tick->SetActive(_state == State::Selected);
  _button->SetInteractable(_state != State::Blocked);
  // Empty and Blocked share the pale list; the plus and the lock tell them apart.
  const auto& list = _state == State::Available  ? _availableBgList
                     : _state == State::Selected ? _selectedBgList
                                                 : _emptyBgList;
  _button->GetNode().Get<Image>()->box = look::GlossyBox(GetBackground(list), 48);
}

void PreLevelBoosterSlot::OnFrame() {
  if (!_isInfinite) return;
  const int64_t remaining =
      _infiniteTimeRemaining - Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
  // With an end of 1000 and a current time of 940, 60 seconds remain. At 0 or less the flag drops,
  // and later frames return at the top of the method.
  _isInfinite = remaining > 0;
  if (!_isInfinite) {
    _infiniteObj->SetActive(false);
    _amountBg->SetActive(true);
    return;
  }
  // Repeated each frame, because UpdateStateVisuals turns the tick on for a selected slot and
  // would otherwise leave it over the countdown.
  _tick->SetActive(false);
  _amountBg->SetActive(false);
  _infiniteObj->SetActive(true);
  _infiniteTimeLbl->SetText(
      Halvex::Oskerle::Utils::TimeUtils::FormatTime(static_cast<int>(remaining), 2, false));
}

void BuyPreLevelBoosterController::Show(const PreLevelBoosterDef& definition, Action closeCallback) {
  // Only the address is kept, so the definition must live at least as long as the popup:
  // BuyProduct reads it again at each press.
  _preLevelDef = &definition;
  _closeCallback = std::move(closeCallback);
  const ProductPtr package = definition.ProductDefinition();
  _popup = UiSystem::ShowScreen<BuyPreLevelBoosterPopup>();
  // The popup holds these handlers, so they are tied to the life of this controller, which may end
  // first.
  _popup->Init(package->Name(), definition.Icon(),
               package->Rewards().empty() ? 0 : package->Rewards().front().Amount, package->Description(),
               package->GetLocalizedProductPrice(),
               WhileAlive(this, &BuyPreLevelBoosterController::BuyProduct),
               WhileAlive(this, &BuyPreLevelBoosterController::ClosePopup));
}

void BuyPreLevelBoosterController::BuyProduct() {
  // ClosePopup empties the reference, so a press that comes after it buys nothing.
  if (!_popup) return;
  // The results arrive while the popup lives.
  _popup->Own(ServiceLocator::GetService<Purchases::PurchaseSystem>()
                  ->Buy(PrelevelBoostersSystem::Origin(Tracking::TransactionSubPlacement::from_level),
                        _preLevelDef->ProductDefinition())
                  .Subscribe([onSuccess = WhileAlive(this, &BuyPreLevelBoosterController::OnSuccessPurchase)](
                                 const ProductPtr&) { onSuccess(); },
                             [onError = WhileAlive(this, &BuyPreLevelBoosterController::OnFailedPurchase)](
                                 const std::string&) { onError(); }));
}

// Serves both a successful purchase and the close button. The callback is not told which it was,
// so UpdateSlot looks at the stock to find out.
void BuyPreLevelBoosterController::ClosePopup() {
  const Ref<BuyPreLevelBoosterPopup> popup = std::exchange(_popup, nullptr);
  if (!popup) return;
  popup->DisableInput();
  // The callback is moved out, so none is left over from this popup when the next Show sets its
  // own.
  UiSystem::CloseScreen<BuyPreLevelBoosterPopup>(std::exchange(_closeCallback, nullptr));
}

PreLevelBoosterPopupController::PreLevelBoosterPopupController()
    : _buyPreLevelBoosterController(std::make_unique<BuyPreLevelBoosterController>()) {
  // The handler uses the bare controller, so the subscription must not outlast it; it is held in
  // _disposables, which DeInit can also clear earlier.
  _disposables.Add(broker::Subscribe<GlobalGameMessages::GameplayMessages::StartTutorial>(
      [this](const GlobalGameMessages::GameplayMessages::StartTutorial& message) {
        TutorialStarted(message.TutorialID);
      }));
}

PreLevelBoosterPopupController::~PreLevelBoosterPopupController() = default;

void PreLevelBoosterPopupController::Show(bool isRetry, Action playCallback, Action closeCallback) {
  // What the running attempt was charged stays refundable; only the choice starts afresh.
  Selection().ClearActiveBoosters();
  const int currentLevel = CurrentLevel();
  // If the unlock level were 8, a player at 7 would start at once and one at 8 would see the
  // popup. The choice has already been cleared by then, so nothing picked earlier is carried into
  // a level started this way.
  if (currentLevel < Selection().PopUpUnlockLevel) return CallIfSet(playCallback);

  _playAction = std::move(playCallback);
  _closeAction = std::move(closeCallback);
  _coverFollowsPlay = !isRetry;
  // The popup hides most of the town, and dims the rest: the town is not drawn anew under it, nor on the
  // way into the level until its cover comes.
  if (_coverFollowsPlay) {
    // The condition is asked again after this method has returned, so it checks the guard before
    // it touches the controller.
    UiSystem::HoldWorldWhile([guard = Ref<Object>(this), this] { return guard && HoldsTheTown(); });
  }
  // Onboarding is left to the callback because the slots, and the flag that asks for it, are only
  // added further down. The callback looks the screen up in UiSystem rather than through _popup,
  // which closing empties. A retry gets no onboarding.
  _popup = UiSystem::ShowScreen<PreLevelBoostersPopup>(nullptr, [guard = Ref<Object>(this), isRetry] {
    if (const auto shown = UiSystem::GetStackedUiScreen<PreLevelBoostersPopup>(); guard && shown && !isRetry)
      shown->ShowOnBoarding();
  });
  const LevelInfo& info = PlayerData::Current().GetPlayerProgressionData().PlayLevelInfo();
  // Taken from a clone, which leaves the level's own definition untouched. Without level data the
  // list stays empty and the popup opens all the same.
  GoalList goals;
  if (info.definition && info.definition->HasLevelData())
    goals = info.definition->GetLevelData()._levelGoalsData.Clone().Goals();
  // Stays empty when there is no close callback, and the popup's Init then hides its close button.
  Action close;
  if (_closeAction) close = WhileAlive(this, &PreLevelBoosterPopupController::ClosePopup);
  _popup->Init(info.level, isRetry ? "ID_RETRY" : "ID_PLAY", goals,
               WhileAlive(this, &PreLevelBoosterPopupController::CloseAndPlayAction), close);
  for (const PreLevelBoosterDef& definition : PreLevelBoosterSettings::Instance().PreLevelBoosters())
    AddSlot(definition, currentLevel);
}

bool PreLevelBoosterPopupController::IsShown() const {
  return static_cast<bool>(UiSystem::GetStackedUiScreen<PreLevelBoostersPopup>());
}

void PreLevelBoosterPopupController::AddSlot(const PreLevelBoosterDef& definition, int currentLevel) {
  // A kind that is missing from the inventory gives a null entry, which counts as no stock and no
  // infinite time.
  const auto* entry = Inventory().GetPreLevelBoosterByType(definition.Type());
  const int64_t infiniteEnd =
      entry && entry->IsInfinite() ? entry->EndOfInfinitePreboosterTimeStampSeconds() : 0;
  const int amount = entry ? entry->Amount() : 0;
  // The reward type depends on whether the booster is infinite, so the two forms can have
  // different icons.
  const ERewardType reward =
      PreLevelBoosterDef::GetRewardFromPreLevelBooster(definition.Type(), infiniteEnd > 0);
  const Sprite icon = GameData::Get().GetIconRewardsData().GetIconByType(reward);
  using Self = PreLevelBoosterPopupController;
  PreLevelBoosterSlot& slot = _popup->AddSlot(definition.Type());
  _popup->SetShowOnBoarding(currentLevel == definition.UnlockLevel());
  slot.Init(currentLevel < definition.UnlockLevel(), icon, amount, definition.Type(), infiniteEnd,
            PlayerData::Current().GetPlayerProgressionData().PlayLevelInfo().labeling,
            WhileAlive(this, &Self::SlotSelectedCallback), WhileAlive(this, &Self::SlotUnselectedCallback),
            WhileAlive(this, &Self::SlotEmptyCallback));
  // An infinite booster is chosen without a tap. Init has set the state from the stock, so it is
  // replaced here; as SetState neither redraws nor reports, the slot must then be redrawn and the
  // booster activated by hand.
  if (infiniteEnd > 0) {
    slot.SetState(PreLevelBoosterSlot::State::Selected);
    slot.UpdateStateVisuals();
    SlotSelectedCallback(slot);
  }
}

void PreLevelBoosterPopupController::SlotSelectedCallback(PreLevelBoosterSlot& slot) {
  Selection().ActivatePreLevelBooster(slot.BoosterType(), 1);
}

void PreLevelBoosterPopupController::SlotUnselectedCallback(PreLevelBoosterSlot& slot) {
  if (!slot.IsInfinite()) Selection().DeActivatePreLevelBooster(slot.BoosterType());
}

void PreLevelBoosterPopupController::SlotEmptyCallback(PreLevelBoosterSlot& slot) {
  const PreLevelBoosterDef* definition = PreLevelBoosterSettings::Instance().Find(slot.BoosterType());
  // A kind without a definition or a package ignores the tap. The purchase popup relies on this,
  // as its Show uses the package without a check.
  if (!definition || !definition->ProductDefinition()) return;
  // The slot and the controller may both be gone when the purchase popup closes, so the callback
  // keeps a Ref to each: the guard is tested there, and the slot in UpdateSlot.
  const Ref<PreLevelBoosterSlot> slotRef = slot;
  _buyPreLevelBoosterController->Show(*definition, [this, guard = Ref<Object>(this), slotRef] {
    if (guard) UpdateSlot(slotRef);
  });
}

void PreLevelBoosterPopupController::UpdateSlot(Ref<PreLevelBoosterSlot> slot) {
  if (!slot) return;
  const int amount = Inventory().GetBoosterAmountOfType(slot->BoosterType());
  // Still nothing in stock means that the purchase popup was left without buying, and the slot
  // stays Empty. If the stock went from 0 to 3, the slot shows 3 as its amount and goes straight
  // to Selected, with one booster activated.
  if (amount <= 0) return;
  slot->SetAmount(amount);
  slot->SetState(PreLevelBoosterSlot::State::Selected);
  slot->UpdateStateVisuals();
  SlotSelectedCallback(*slot);
}

void PreLevelBoosterPopupController::CloseAndPlayAction() {
  // A second press finds the reference empty, so play cannot start twice and the boosters are not
  // consumed twice.
  if (!_popup) return;
  _popup->DisableInput();
  _popup = nullptr;
  // With _popup empty, this deadline alone keeps the town held. Play pressed at time 50 holds it
  // until 52 at the latest.
  _coverDue = frame::Time() + kLongestWaitForCover;
  UiSystem::CloseScreen<PreLevelBoostersPopup>(std::exchange(_playAction, nullptr));
  Selection().ConsumeSelectedBoosters();
}

// Two stages follow each other: first the popup itself holds the town, then the deadline set by
// Play. Leaving without playing sets no new deadline, and a retry does not hold the town at all.
bool PreLevelBoosterPopupController::HoldsTheTown() const {
  return _coverFollowsPlay && (_popup || frame::Time() < _coverDue);
}

void PreLevelBoosterPopupController::ClosePopup() {
  // With another screen on top, such as the purchase popup, the call does nothing, so this popup
  // is not pulled out from under it.
  if (!_popup || UiSystem::GetTopScreen() != _popup.Get()) return;
  _popup->DisableInput();
  _popup = nullptr;
  // Cleared before the close callback is handed over, so the callback finds no booster still
  // chosen.
  Selection().ClearActiveBoosters();
  UiSystem::CloseScreen<PreLevelBoostersPopup>(std::exchange(_closeAction, nullptr));
}

// Another tutorial than the popup's own onboarding takes the screen.
void PreLevelBoosterPopupController::TutorialStarted(const std::string& tutorialId) {
  // The popup's own sequence has to be let through, or its onboarding would close the very popup
  // it explains.
  if (IsShown() && tutorialId != PreLevelBoostersPopup::TutorialId()) ClosePopup();
}

namespace {

// Under the title of a hard level: a ribbon that says so, in the colours of its difficulty.
void AddHardLevelRibbon(const look::PopupParts& popup) {
  const look::Widget ribbon = look::Box(popup.body, {}, look::GlossyBox(look::White, 30)).Named("HardLevel");
  ribbon.AsRow().Padding({30, 10, 30, 4});
  const look::Widget text = look::Title(ribbon, "ID_HARD_LEVEL", 44);
  auto& labeling = ribbon.Add<DifficultyLevelLabeling::LevelLabeling>();
  // The ribbon does not ask for the difficulty itself: the labeling component is given a value for
  // each label. Normal has no entry in these lists.
  labeling.sceneObjects.Add(ribbon.GetNode(), {{"Hard", true}, {"SuperHard", true}});
  labeling.sprites.Add(ribbon.As<Image>(), {{"Hard", {.color = look::HardLevel}},
                                            {"SuperHard", {.color = look::SuperHardLevel}}});
  labeling.textSettings.Add(text.Add<TextSettings>(),
                            {{"Hard", {.outlineColor = EColorStyle::Red, .color = look::White}},
                             {"SuperHard", {.outlineColor = EColorStyle::Purple, .color = look::White}}});
}

}  // namespace

void PreLevelBoostersPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_LEVEL_LPLEVEL");
  _title = popup.title;
  _exitButton = popup.close;
  AddHardLevelRibbon(popup);
  look::Caption(popup.body, "ID_GOALS");
  _goalsUi = GoalsUi::AddChild(look::Well(popup.body, {look::kPopupContentWidth, 220}), {720, 180});
  look::Caption(popup.body, "ID_PRELEVELBOOSTER_ONBOARDIN_DESC");
  // The row starts without slots; the controller adds them through AddSlot once the popup is
  // shown.
  _slotsParent = look::Row(popup.body);
  _slotsParent->Add<PreLevelBoosterOnboarding>();
  look::Spacer(popup.body, 10);
  const look::Widget play = look::Button(popup.footer, "Play", look::Green, "ID_PLAY");
  _playButton = play;
  // The play widget is also kept as a label, because Init sets its text to either play or retry.
  _playButtonText = play;
  const look::Widget apple = look::Column(popup.body).Named("ApplePanel");
  apple.Add<PreLevelBoosterApplePanel>().Build(apple);
  const look::Widget facebook = look::Column(popup.body).Named("FBPanel");
  facebook.Add<PreLevelBoosterFBPanel>().Build(facebook);
}

void PreLevelBoostersPopup::Init(int level, const std::string& playTextId, const GoalList& goals, Action play,
                                 Action close) {
  _title->SetParameter("LPLEVEL", std::to_string(level));
  _goalsUi->Init(goals);
  _goalsUi->Show();
  _playButtonText->SetTerm(playTextId);
  // Old listeners go first, so that after a second Init one press still runs one action.
  _playButton->RemoveAllListeners();
  _playButton->AddListener(std::move(play));
  _exitButton->RemoveAllListeners();
  _exitButton->GetNode().SetActive(close != nullptr);
  if (close) _exitButton->AddListener(std::move(close));
  AD::DelayOpenPlaque(ADName::game_fail, 1);
}

// The slots, TutorialId and ShowOnBoarding all reach the sequence through here, so they agree on
// which tutorial belongs to this popup.
TutorialSequence& PreLevelBoostersPopup::OnBoardingSequence() {
  return TutorialSequence::Load("PreLevelBoosters");
}

const std::string& PreLevelBoostersPopup::TutorialId() { return OnBoardingSequence().TutorialID(); }

// The flag is set while the controller adds the slots, so this must be called after they are in
// place.
void PreLevelBoostersPopup::ShowOnBoarding() {
  if (_showOnBoarding)
    ServiceLocator::GetService<TutorialSystem>()->StartTutorialSequence(OnBoardingSequence(), nullptr);
}

// Asking again for a type returns its existing slot, so the row holds one slot per type. A new
// slot learns its type only in its own Init, which the caller must run before asking for another;
// until then the search cannot tell which type it is.
PreLevelBoosterSlot& PreLevelBoostersPopup::AddSlot(PreLevelBoosterDef::PreLevelBoosterType type) {
  for (const Ref<PreLevelBoosterSlot>& slot : _slots) {
    if (slot && slot->BoosterType() == type) return *slot;
  }
  const look::Widget root = look::Box(*_slotsParent, Vec2(kSlotSize), {}).Named("Slot_" + ToString(type));
  PreLevelBoosterSlot& slot = root.Add<PreLevelBoosterSlot>();
  slot.Build(root);
  _slots.push_back(slot);
  return slot;
}

// The listeners carry the controller's actions, so they are dropped with the screen; Deinit is the
// counterpart of the goals' Init.
void PreLevelBoostersPopup::OnRemove() {
  _playButton->RemoveAllListeners();
  _exitButton->RemoveAllListeners();
  _goalsUi->Deinit();
}

void BuyPreLevelBoosterPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "");
  _title = popup.title;
  _closeButton = popup.close;
  const look::Widget picture = look::Group(popup.body, "Picture", {360, 330});
  look::Rays(picture, 520);
  _icon = look::Icon(picture, "", 260);
  _amount = look::Title(picture, "").Straddle(anchor::BottomRight, 0, 40);
  _description = look::Paragraph(popup.body, "");
  const look::Widget buy = look::PriceButton(popup.footer, "Buy", look::Green, "ID_BUY", "");
  _buyButton = buy;
  _price = buy;
  // No reference to the bar is kept, so Init has to search the popup's children for it.
  egp::AddTopBar(root);
}

void BuyPreLevelBoosterPopup::Init(const std::string& title, Sprite icon, int amount,
                                   const std::string& description, const std::string& price, Action buy,
                                   Action close) {
  _title->SetTerm(title);
  _description->SetTerm(description);
  _icon->SetSprite(std::move(icon));
  _amount->SetTerm("ID_X_VALUE", amount);
  // The price arrives as finished, localized text, so it is set as it is and not looked up as a
  // term.
  _price->SetText(price);
  GetNode().GetInChildren<RewardsUIHandler>(Search::All)->ShowBarUI();
  _closeButton->RemoveAllListeners();
  _closeButton->AddListener(std::move(close));
  _buyButton->RemoveAllListeners();
  _buyButton->AddListener(std::move(buy));
}

// ---- Login panels

void PreLevelBoosterApplePanel::Build(Node& panel) {
  // The content gets a root of its own, so that it can be hidden once the account is linked while
  // the panel stays active and keeps following the link state.
  const look::Widget root = look::Column(panel, 12).Named("Root");
  _root = root;
  look::Caption(root, "ID_PRELEVELBOOSTER_LOGIN_DESC");
  const look::Widget button =
      look::Button(root, "AppleLogin", look::Ink, "", "emoji:🍎").Width(look::kPopupContentWidth);
  // The button is created without a text because its term takes the provider as a parameter.
  button.As<Label>().SetTerm("ID_GENERIC_LOGIN", LoginAppleButton::Apple);
  _loginButton = button;
}

void PreLevelBoosterApplePanel::OnActivated() {
  _serverSystem = ServiceLocator::TryGetService<NakamaServerSystem>();
  _appleAuthProvider = _serverSystem ? _serverSystem->Server().GetAuthProvider<AppleAuthProvider>() : nullptr;
  // Without a server there is no provider either, so this one test covers both. The panel then
  // switches itself off before it subscribes to anything.
  if (!SignInWithApple::Get().IsCurrentPlatformSupported() || !_appleAuthProvider) {
    GetNode().SetActive(false);
    return;
  }
  // Follows the link state for as long as the panel is active: linking hides the content, and
  // unlinking brings it back.
  _linkDisposable =
      _appleAuthProvider->IsProviderLinked().Subscribe([this](bool linked) { _root->SetActive(!linked); });
  _loginButton->AddListener([this] { OnLoginButtonClicked(); });
}

void PreLevelBoosterApplePanel::OnDeactivated() {
  // Undoes what OnActivated added; otherwise each new activation would add a listener, and one
  // press would ask to link several times.
  _loginButton->RemoveAllListeners();
  _linkDisposable.Dispose();
}

void PreLevelBoosterApplePanel::OnLoginButtonClicked() {
  if (_appleAuthProvider && !_appleAuthProvider->IsProviderLinked().Value()) StartLasting(LinkApple());
}

Task<> PreLevelBoosterApplePanel::LinkApple() {
  const Ref<NakamaServerSystem> server = _serverSystem;
  if (!server) co_return;
  const bool linked = co_await server->Server().LinkProvider<AppleAuthProvider>(*server);
  // After a failure the content is shown, so the player can try again. After a success only the
  // result popup is opened here; hiding the content is left to the subscription made in
  // OnActivated.
  if (!linked) {
    _root->SetActive(true);
    co_return;
  }
  UiSystem::ShowScreen<FBLoginResultPopup>(
      [](FBLoginResultPopup& popup) { popup.Init(true, false, nullptr); });
}

void PreLevelBoosterFBPanel::Build(Node& panel) {
  const look::Widget root = look::Column(panel, 12).Named("Root").Hidden();
  _root = root;
  _loginButton =
      look::Button(root, "FacebookLogin", look::Blue, "ID_LOGIN_FB").Width(look::kPopupContentWidth);
}

void PreLevelBoosterFBPanel::OnActivated() {
  _serverSystem = ServiceLocator::TryGetService<NakamaServerSystem>();
  _loginButton->AddListener([] {});
}

void PreLevelBoosterFBPanel::OnDeactivated() { _loginButton->RemoveAllListeners(); }

/*
 * Builds and drives the piggy bank's views: the animated pig, the presentation and buy screens,
 * the events tile, the tooltip and the popup in which a bought pig is broken. Build methods make
 * the widgets and animator states, and Init or Setup then binds texts, buttons and the feature.
 * The views read coins and state from the feature, the profile or callbacks, and do not change the
 * balance themselves. The tooltip component also listens to the feature, the city and screen
 * changes to decide when its bubble may appear.
 */
#include "features/piggy_bank/piggy_bank_screens.h"

#include "city/controller/city_controller.h"
#include "core/player/player_data.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/string_extensions.h"
#include "economy/main_screen/main_screen.h"
#include "economy/shop/shop_shelf.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "publisher/ui/kx_ui_controller.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using PigState = PiggyBankFeature::PiggyBankState;

namespace {

constexpr char kPig[] = "piggy/pig";
constexpr char kBrokenPig[] = "piggy/pig_broken";

std::string CoinsText(int coins) { return StringExtensions::GetAmountDecimal(coins); }

bool CanBreak(PigState state) { return state == PigState::Loaded || state == PigState::Full; }

// The coins that drop into the pig and stay on its back until the screen goes.
std::vector<Ref<Node>> AddFallingCoins(Node& pig, float size, Clip& clip) {
  std::vector<Ref<Node>> coins;
  // Sizes and places scale with the pig. For a size of 120 the coins are 26.4 wide, stand at x
  // -21.6, 0 and 21.6, and travel 67.2 to their place in 0.25 seconds. They are hidden until the
  // clip turns them on at its start.
  for (const float x : {-0.18f, 0.0f, 0.18f}) {
    const look::Widget coin = look::Icon(pig, "icons/coin", size * 0.22f).At(x * size, size * 0.34f).Hidden();
    clip.Active(coin, {{0, true}}).Offset(coin, {{0, {0, size * 0.56f, 0}}, {0.25f, {0, 0, 0}}});
    coins.push_back(coin);
  }
  return coins;
}

// The look that the pig's tile and bubble share: an empty or a loaded pig shows its coins, a full one says so
// as well. Other states change nothing.
void ShowPigLook(PigState state, Animator& animator, Node& fullRoot, Node& coinsRoot) {
  if (state != PigState::AlmostEmpty && state != PigState::Loaded && state != PigState::Full) return;
  const bool full = state == PigState::Full;
  // A full pig has both flags set, so an animator that uses Loaded must keep it from overriding
  // Full.
  animator.SetBool("Loaded", state != PigState::AlmostEmpty);
  animator.SetBool("Full", full);
  fullRoot.SetActive(full);
  coinsRoot.SetActive(true);
}

}  // namespace

PiggyBankPigAnimator& PiggyBankPigAnimator::AddTo(Node& parent, float size) {
  const look::Widget holder = look::Group(parent, "PigHolder", {size * 1.1f, size * 1.1f});
  const look::Widget pig = look::Icon(holder, kPig, size).Named("Pig");
  PiggyBankPigAnimator& self = holder.Add<PiggyBankPigAnimator>();
  Animator& animator = holder.Add<Animator>();
  Clip addFull = clips::Squash(pig, 0.25f, 0.45f);
  // This adds the coins' tracks to addFull, so it must run before the clip is given to its state
  // below. The coins hang on the holder and not on the pig, so the squash does not deform them.
  self._deactivateObjs = AddFallingCoins(holder, size, addFull);
  animator.State("Hidden", clips::Hidden(pig));
  animator.State("Show", clips::PopIn(pig, 0.35f)).OnTrigger(Show).Then("Idle");
  // Full pigs have their own chain of states ending in IdleFull, so that each clip returns to the
  // idle that fits the pig.
  animator.State("ShowFull", clips::PopIn(pig, 0.35f)).OnTrigger(ShowFull).Then("IdleFull");
  animator.State("Idle", clips::Bob(pig, 8)).OnTrigger(Idle);
  animator.State("IdleFull", clips::Pulse(pig, 0.05f, 0.9f));
  animator.State("StarAdd", clips::Bump(pig, 0.2f, 0.35f)).OnTrigger(AddCoins).Then("Idle");
  // The only state that drops coins, so they appear just for the star that fills the pig; StarAdd
  // merely bumps it.
  animator.State("StarAddFull", addFull).OnTrigger(AddFullCoins).Then("IdleFull");
  animator.State("StarFull", clips::Shake(pig, 24, 0.4f)).OnTrigger(Full).Then("IdleFull");
  animator.State("Hide", clips::PopOut(pig)).OnTrigger(Hide).Then("Hidden");
  self._pigAnimator = animator;
  return self;
}

// The state matters only for showing: Full pops in and goes on pulsing, and any other state pops
// in and bobs.
void PiggyBankPigAnimator::ShowPig(bool show, PigState state) {
  if (!show) return _pigAnimator->SetTrigger(Hide);
  _pigAnimator->SetTrigger(state == PigState::Full ? ShowFull : Show);
}

void PiggyBankPigAnimator::PlayFull() { _pigAnimator->SetTrigger(Full); }
void PiggyBankPigAnimator::PlayAddCoins() { _pigAnimator->SetTrigger(AddCoins); }
void PiggyBankPigAnimator::PlayFillCoins() { _pigAnimator->SetTrigger(AddFullCoins); }
void PiggyBankPigAnimator::PlayIdle() { _pigAnimator->SetTrigger(Idle); }

// Destroys the dropped coins for good. A coin that is already gone is skipped, and the emptied
// list makes a second call do nothing.
void PiggyBankPigAnimator::HidePigObjects() {
  for (auto it = _deactivateObjs.rbegin(); it != _deactivateObjs.rend(); ++it) {
    if (*it) (*it)->Destroy();
  }
  _deactivateObjs.clear();
}

void PiggyBankPresentationScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_PIGGYBANK_PRESENTATION_TITLE", look::Pink);
  const look::Widget stage = look::Group(popup.body, "Stage", {look::kPopupContentWidth, 360});
  look::Rays(stage, 560);
  _pigAnimator = PiggyBankPigAnimator::AddTo(stage, 300);
  look::Paragraph(popup.body, "ID_PIGGYBANK_PRESENTATION_DESC");
  _description = look::Paragraph(popup.body, "");
  _startButton = look::Button(popup.footer, "StartSaving", look::Green, "ID_PIGGYBANK_PRESENTATION_BUTTON");
  _closeButton = popup.close;
}

void PiggyBankPresentationScreen::Init(Action onClose, int floor) {
  // Both buttons share one action, so leaving by the cross and by the start button run the same
  // onClose.
  const Action close = [this, onClose = std::move(onClose)] {
    UiPackage::UiSystem::CloseScreen(*this, onClose);
  };
  _closeButton->Init(close);
  _startButton->Init(close);
  _description->SetTerm("ID_PIGGYBANK_DESC_MAIN", floor);
}

// The pig pops in on show and on focus, and pops out on close or when another screen takes the
// focus. It is drawn as AlmostEmpty throughout, since a new pig is being introduced.
void PiggyBankPresentationScreen::OnShow() { _pigAnimator->ShowPig(true, PigState::AlmostEmpty); }
void PiggyBankPresentationScreen::OnClose() { _pigAnimator->ShowPig(false, PigState::AlmostEmpty); }
void PiggyBankPresentationScreen::OnFocused() { _pigAnimator->ShowPig(true, PigState::AlmostEmpty); }
void PiggyBankPresentationScreen::OnUnfocused(UiScreen& /*topScreen*/) {
  _pigAnimator->ShowPig(false, PigState::AlmostEmpty);
}

void PiggyBankBuyScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_PIGGYBANK_BUY_TITLE_EMPTY", look::Pink);
  _title = popup.title;
  const look::Widget stage = look::Group(popup.body, "Stage", {look::kPopupContentWidth, 340});
  look::Glow(stage, 480);
  _pigAnimator = PiggyBankPigAnimator::AddTo(stage, 280);
  _coinsLbl = look::Amount(popup.body, "icons/coin", "", 84);
  _description = look::Paragraph(popup.body, "ID_PIGGYBANK_BUY_DESC_LOADED");
  const look::Widget buy = look::Button(popup.footer, "Buy", look::Green, "", "icons/video").Width(460);
  _buyButton = buy;
  // One widget is kept both as the button and as its label, whose text Init fills with the video
  // progress.
  _hardCurrencyLbl = buy;
  _closeButton = popup.close;
}

// The texts and the button are set once from the state at this moment, while the state getter is
// kept so that ShowPig can ask again each time the pig appears. All three getters are called here
// unchecked, so they must be set.
void PiggyBankBuyScreen::Init(const ProductPtr& product, Action onBuy, Action onClose,
                              std::function<PigState()> getPiggyState, std::function<int()> getPiggyCoins,
                              std::function<int()> getPiggyCoinsFloor) {
  _getPiggyState = std::move(getPiggyState);
  _getPiggyCoins = std::move(getPiggyCoins);
  _getPiggyCoinsFloor = std::move(getPiggyCoinsFloor);
  _buyButton->Init(std::move(onBuy));
  _closeButton->Init(std::move(onClose));
  if (product) _hardCurrencyLbl->SetText(VideoProgressText(*product));
  const PigState state = _getPiggyState();
  const std::string floor = CoinsText(_getPiggyCoinsFloor());
  switch (state) {
    case PigState::Full:
      _title->SetTerm("ID_PIGGYBANK_BUY_TITLE_FULL");
      _description->SetTerm("ID_PIGGYBANK_BUY_DESC_FULL", floor);
      break;
    case PigState::Loaded:
      _title->SetTerm("ID_PIGGYBANK_BUY_TITLE_LOADED");
      _description->SetTerm("ID_PIGGYBANK_BUY_DESC_LOADED", floor);
      break;
    // Every state that cannot be broken gets the empty pig's texts, a waiting pig included.
    default:
      _title->SetTerm("ID_PIGGYBANK_BUY_TITLE_EMPTY");
      _description->SetTerm("ID_PIGGYBANK_DESC_MAIN", floor);
      break;
  }
  // Needs both a breakable pig and a product; without a product the progress text is not set
  // either.
  _buyButton->SetInteractable(CanBreak(state) && product);
  _coinsLbl->SetText(CoinsText(_getPiggyCoins()));
  AD::DelayOpenPlaque(ADName::game_in, 1);
  KxUiController::This().ShowCommonMsg();
}

void PiggyBankBuyScreen::ShowPig(bool show) {
  // Screen events that come before Init find no getter and are ignored.
  if (_getPiggyState) _pigAnimator->ShowPig(show, _getPiggyState());
}

void PiggyBankBuyScreen::OnShow() { ShowPig(true); }
void PiggyBankBuyScreen::OnClose() { ShowPig(false); }
void PiggyBankBuyScreen::OnFocused() { ShowPig(true); }
void PiggyBankBuyScreen::OnUnfocused(UiScreen& /*topScreen*/) { ShowPig(false); }
void PiggyBankBuyScreen::OnDeactivated() {
  AD::CloseMSG();
  UiScreen::OnDeactivated();
}

void PiggyBankEventsButton::Build(Node& root) {
  const look::Widget card = look::Card(look::Widget(root).Size(940, 320), {940, 320}, look::Cream)
                                .Fill()
                                .Named("PiggyBank")
                                .Clickable();
  _button = card;
  const look::Widget pig = look::Icon(card, kPig, 230).Pin(anchor::Left, 40, 0);
  Animator& animator = pig.Add<Animator>();
  animator.State("Empty", clips::Bob(pig, 6));
  // ShowPigLook sets Loaded for a full pig too, so this state is entered from Empty alone;
  // otherwise the wiggle could take over from the Full pulse.
  animator.State("Loaded", clips::Wiggle(pig, 6, 0.9f)).OnBool("Loaded").From({"Empty"});
  animator.State("Full", clips::Pulse(pig, 0.08f, 0.8f)).OnBool("Full");
  // An empty pig has Loaded cleared, and this state without a clip leads it back to Empty.
  animator.State("Back", {}).OnBool("Loaded", false).Then("Empty");
  _pigAnimator = animator;
  // Titled as the other events' tiles are; a full pig's four lines fit the card only closely spaced.
  const look::Widget words = look::Column(card, 2).Pin(anchor::Left, 310, 0).Align(anchor::Left);
  look::Title(words, "ID_PIGGY_BANK_EVENTS_BUTTON", 64);
  const look::Widget coins = look::Row(words, 12);
  _coinsRoot = coins;
  _coinsText.push_back(look::Amount(coins, "icons/coin", "", 72));
  const look::Widget full = look::Title(words, "ID_PIGGYBANK_TOOLTIP_FULL", 56).Outline(look::Red);
  _fullRoot = full;
  const look::Widget ready = look::Text(words, "ID_PIGGYBANK_UNLOCKED_DESC_2", 36);
  _readyLoadedRoot = ready;
  const look::Widget readyFull = look::Text(words, "ID_PIGGYBANK_BUY_DESC_FULL", 36);
  _readyFullRoot = readyFull;
  _badge = look::Badge(card, "!").Straddle(anchor::TopRight, -20, -20);
}

void PiggyBankEventsButton::Init(PiggyBankFeature& feature, Action onOpen) {
  _piggyBankFeature = feature;
  GetNode().SetActive(feature.IsEnabled());
  // Runs after the feature is stored, because SetButton does nothing without one.
  CommonInit(std::move(onOpen));
}

// Hides all four parts, then shows those of the state: AlmostEmpty has the coins, Loaded adds its
// ready line, and Full has the coins, the full title and its own ready line. In the other states
// all four stay hidden.
void PiggyBankEventsButton::SetButton() {
  if (!_piggyBankFeature) return;
  for (const Ref<Node>& root : {_fullRoot, _coinsRoot, _readyLoadedRoot, _readyFullRoot})
    root->SetActive(false);
  for (const Ref<Label>& label : _coinsText) label->SetText(CoinsText(_piggyBankFeature->Coins()));
  const PigState state = _piggyBankFeature->State();
  ShowPigLook(state, *_pigAnimator, *_fullRoot, *_coinsRoot);
  _readyLoadedRoot->SetActive(state == PigState::Loaded);
  _readyFullRoot->SetActive(state == PigState::Full);
}

void PiggyBankEventsButton::Deinit() { GetNode().Destroy(); }

void PiggyBankTooltipsData::Fields(Archive& archive) {
  TooltipData::Fields(archive);
  // The string is the name looked up in the data, so it must stay as it is even if the member is
  // renamed.
  archive("_showAfterCityBuildStep", showAfterCityBuildStep);
}

void PiggyBankTooltip::Build(Node& root) {
  const look::Widget bubble = look::Widget(BuildBubble(root)).AsColumn(8).Padding(14);
  const look::Widget pig = look::Icon(bubble, kPig, 110);
  Animator& animator = pig.Add<Animator>();
  animator.State("Idle", clips::Bob(pig, 6));
  animator.State("Full", clips::Pulse(pig, 0.08f, 0.8f)).OnBool("Full");
  animator.State("Back", {}).OnBool("Full", false).Then("Idle");
  _pigAnimator = animator;
  const look::Widget coins = look::Row(bubble, 8);
  _coinsRoot = coins;
  _coinsText = look::Amount(coins, "icons/coin", "", 56);
  _fullRoot = look::Text(bubble, "ID_PIGGYBANK_BUY_TITLE_FULL", 38);
}

// Both parts are hidden first, so a missing feature or a state that ShowPigLook ignores leaves
// nothing of an earlier show.
void PiggyBankTooltip::Show() {
  _fullRoot->SetActive(false);
  _coinsRoot->SetActive(false);
  if (!_piggyBankFeature) return;
  _coinsText->SetText(CoinsText(_piggyBankFeature->Coins()));
  const PigState state = _piggyBankFeature->State();
  ShowPigLook(state, *_pigAnimator, *_fullRoot, *_coinsRoot);
  if (state == PigState::Full) GetNode().SetActive(true);
}

void PiggyBankTooltipComponent::Setup(PiggyBankFeature& feature, PiggyBankTooltipsData data, Action clicked) {
  _feature = feature;
  // Read before the next line moves data away.
  _showAfterCityBuildStep = data.showAfterCityBuildStep;
  SetData(std::move(data), std::move(clicked));
  // Lets Setup be called again without doubling the handlers.
  _subscriptions.Clear();
  // When the pig stops being breakable, as after a purchase, a bubble on screen is taken down at
  // once.
  _subscriptions.Add(feature.HasEnoughCoinsToBreak().SubscribeToChanges([this](bool ready) {
    if (!ready && IsShowing() && _command) _command->ForceHideTooltip();
  }));
  _subscriptions.Add(
      CityBuilder::CityController::OnLoaded().Subscribe([this](CityBuilder::CityController& city) {
        if (!_showAfterCityBuildStep) return;
        // Kept in one slot, so a newly loaded city replaces the handler of the one before.
        _buildingDisposable = city.IsOnLevelUpReactive().SubscribeToChanges([this](bool levellingUp) {
          // Allows one bubble after a building step, not counting one spent at session start. With
          // showOnSessionStart, 0 or 1 earlier shows still pass; without it, only 0 does.
          const int allowedShows = _data.showOnSessionStart ? 1 : 0;
          if (!levellingUp && _shownTimesInSession <= allowedShows && _feature &&
              _feature->ShowBadgeIfNeeded() && _feature->HasEnoughCoinsToBreak().Value())
            TryShowTooltip();
        });
      }));
  _subscriptions.Add(UiPackage::UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); }));
  CheckTooltipVisibility();
}

void PiggyBankTooltipComponent::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  // The bubble belongs to the main screen: any other screen that activates stops the checks and
  // hides it.
  if (screen.As<MainScreen>()) return StartCheckingVisibility();
  StopCheckingVisibility();
  if (_command) _command->ForceHideTooltip();
}

// The badge flag and the coins must both agree, so a breakable pig whose badge is not set gets no
// bubble.
bool PiggyBankTooltipComponent::CanShow() const {
  return TooltipComponent::CanShow() && _feature && _feature->ShowBadgeIfNeeded() &&
         _feature->HasEnoughCoinsToBreak().Value();
}

// The queue holds one command under this id. If there is none, a new one is added; if there is and
// this component has a command, that one is reset instead of queued twice. A queued command met
// without one of its own is left alone.
void PiggyBankTooltipComponent::TryShowTooltip() {
  if (!_mainScreenCommandQueue) return;
  if (!_mainScreenCommandQueue->Exists(PiggyBankTooltipCommandId)) {
    _command = std::make_shared<MainScreenTooltipCommand>(this, _data, PiggyBankTooltipCommandId, 1);
    _mainScreenCommandQueue->AddCommand(_command);
  } else if (_command) {
    _command->ResetTooltip();
  }
}

void PiggyBankTooltipComponent::SetDataBeforeShow() {
  // The cast gives null for a bubble of another type, which is then shown without pig data.
  if (const Ref<PiggyBankTooltip> bubble = _tooltipInstance.As<PiggyBankTooltip>(); bubble && _feature)
    bubble->SetData(*_feature);
}

// The queue outlives this component, and a command left in it would keep the next one's out.
void PiggyBankTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  _subscriptions.Clear();
  // The level-up handler captures this component and is not among _subscriptions, so it is dropped
  // on its own.
  _buildingDisposable = {};
  if (_command && _mainScreenCommandQueue) _mainScreenCommandQueue->RemoveCommand(_command);
}

void PiggyBankShopPurchaseLoading::Build(Node& root) {
  ShopPurchaseLoading::Build(root);
  const look::Widget pig = look::Icon(root, kPig, 200).At(0, 300);
  clips::Play(pig, clips::Wiggle(pig, 8, 0.8f));
}

// Other states match neither branch and leave the pigs as Build made them, with the loaded one
// visible and the full one hidden.
void PiggyBankSuccessPopup::Init(PigState state, Action animationFinished) {
  _animationFinished = std::move(animationFinished);
  if (state == PigState::Full) {
    _pigFull->SetActive(true);
    _pigLoaded->SetActive(false);
  } else if (state == PigState::Loaded) {
    _pigLoaded->SetActive(true);
    _pigFull->SetActive(false);
  }
}

void PiggyBankSuccessPopup::OpenPiggyBank() {
  _pigAnimator->SetTrigger(Open);
  SoundsSystem::Play(SoundIds::PiggyBankBreaks);
}

void PiggyBankSuccessPopup::OpenEvent() { CallIfSet(_animationFinished); }

void PiggyBankShopPurchaseSuccessPopup::Build(Node& root) {
  ShopPurchaseSuccessPopup::Build(root);
  // The window and its body are found by name in what the base Build made, so this depends on that
  // call and on both names staying the same.
  _successPanel = root.FindDescendant("Window");
  _activateObjsWhenOpenPopup = {_successPanel};
  _coinsLbl = look::Text(*_successPanel->FindDescendant("Body"), "", look::kHeadingSize);

  const look::Widget layer = look::TapArea(root, "BreakPig").Fill(0).Hidden();
  _breakButton = layer;
  PiggyBankSuccessPopup& pigPopup = layer.Add<PiggyBankSuccessPopup>();
  look::Title(layer, "ID_PIGGYBANK_OPENME_TITLE", look::kTitleSize).At(0, 420);
  look::Text(layer, "ID_PIGGYBANK_OPENME_DESC", 44, look::Cream).At(0, -330);
  const look::Widget stage = look::Group(layer, "Stage", {560, 560}).At(0, 40);
  look::Rays(stage, 720);
  const look::Widget loaded = look::Icon(stage, kPig, 400).Named("Loaded");
  const look::Widget full = look::Icon(stage, kPig, 460).Named("Full").Hidden();
  look::Glow(full, 600);
  const look::Widget broken = look::Icon(stage, kBrokenPig, 460).Hidden();
  pigPopup._pigLoaded = loaded;
  pigPopup._pigFull = full;
  Animator& animator = stage.Add<Animator>();
  animator.State("Idle", clips::Wiggle(stage, 5, 1.2f));
  Clip open = clips::Shake(stage, 30, 0.45f);
  // Either pig may be the visible one, so both are switched off at 0.45 seconds, the moment the
  // broken pig is switched on.
  open.Active(loaded, {{0.45f, false}}).Active(full, {{0.45f, false}}).Active(broken, {{0.45f, true}});
  Clip burst = clips::PopIn(broken, 0.4f);
  open.Then(burst);
  // The length is taken after burst has been appended, so the event comes when the broken pig has
  // popped in and not at the swap.
  open.Event(open.Length(), pigPopup, &PiggyBankSuccessPopup::OpenEvent);
  animator.State("Open", open).OnTrigger(PiggyBankSuccessPopup::Open);
  pigPopup._pigAnimator = animator;
  _piggyBankPopup = pigPopup;
}

void PiggyBankShopPurchaseSuccessPopup::InitUi(Action /*onRemoved*/) {
  _coinsLbl->SetTerm("ID_OPENED_REWARD",
                     StringExtensions::GetAmountDecimal(PlayerData::Current().GetPiggyBankData().Coins()));
  SoundsSystem::Play(SoundIds::PiggyBankBuyScreenAppear);
  // The reward card stays hidden until OnPigOpened, so the player breaks the pig before seeing it.
  for (const Ref<Node>& node : _activateObjsWhenOpenPopup) node->SetActive(false);
}

void PiggyBankShopPurchaseSuccessPopup::InitPiggyBank(PiggyBankFeature& feature) {
  // The state picks which pig is shown, so this has to run before UpdateState moves the bought pig
  // on to WaitingNext; after that a full pig would appear as the loaded one.
  _piggyBankPopup->Init(feature.State(), [this] { OnPigOpened(); });
  _pigState = true;
  _piggyBankPopup->GetNode().SetActive(true);
  _breakButton->Init([this] {
    // Only the first tap counts: the flag is cleared as it is read, so taps during the breaking
    // clip do not restart it or its sound.
    if (!std::exchange(_pigState, false)) return;
    _piggyBankPopup->OpenPiggyBank();
  });
}

void PiggyBankShopPurchaseSuccessPopup::OnPigOpened() {
  // Takes the whole tap layer away before the card comes on, so that it no longer covers the card
  // or catches its taps.
  _piggyBankPopup->GetNode().SetActive(false);
  for (const Ref<Node>& node : _activateObjsWhenOpenPopup) node->SetActive(true);
  // The card springs in as it comes on, and its gift grows.
  _animator->GetNode().SetLocalScale(0);
  _animator->SetBool("Visible", true);
}

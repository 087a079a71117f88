/*
 * Builds the season pass popups, the bank opening screen, the events card and the shop shelf from
 * look widgets, then fills them with values. Build creates the widgets and keeps refs to those
 * that change, so it has to run before Init, SetDays or InitOpenBank, which write the texts and
 * hook up buttons. Most outcomes travel as callbacks handed to UiSystem::CloseScreen rather than
 * called by the button handlers. The step-by-step and bank screens also rely on animation events
 * to move from one stage to the next.
 */
#include "features/season_pass/screens/season_pass_popups.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/string_extensions.h"
#include "core/utils/time_utils.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_tutorial.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

namespace {

// Both times serve twice in the step-by-step screen, as the length of a clip and as the moment of
// its end event, so the two stay together when a value changes.
constexpr float kShowSeconds = 0.35f;
constexpr float kHideSeconds = 0.25f;
// Less the 136 worked out below (76 + 12 + 48), this leaves 264 for the word on the shelf's
// button.
constexpr float kActivateButtonWidth = 400;
// The video icon, its gap to the word and the button's rounded ends.
constexpr float kActivateButtonRoom = 76 + 12 + 2 * 24;

std::string FormatDuration(int seconds) {
  return Halvex::Oskerle::Utils::TimeUtils::FormatTime(double(seconds), 2, true);
}

// A value of nothing is not shown: its label's holder goes.
void ShowIfAny(const Ref<Label>& label, int value) {
  // For a Perk the holder is the whole row, so the icon goes along with the text. Zero and
  // negative values hide it and a positive one shows it again, so a screen can be filled more than
  // once.
  if (const Ref<Node> holder = label->GetNode().Parent()) holder->SetActive(value > 0);
}

// An icon beside a value, for the lists of what the pass gives.
Ref<Label> Perk(Node& parent, std::string_view icon, std::string term) {
  // Handing back the label alone is enough, since ShowIfAny reaches the row as its parent. The
  // term may be empty when Init writes the text later.
  const look::Widget row = look::Row(parent, 20).Align(anchor::Left);
  look::Icon(row, icon, 96);
  return look::Heading(row, std::move(term));
}

}  // namespace

// Welcome

void SeasonPassWelcomeScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SEASON_PASS_NEW_SEASON_TITLE", look::Gold);
  // The ticket bobs on a stage of its own, so that its motion never reaches the title below it.
  const look::Widget stage = look::Group(popup.body, "Ticket", {look::kPopupContentWidth, 280});
  const look::Widget ticket = look::Icon(stage, "season/ticket", 240).Pin(anchor::Center, 0, 0);
  look::Rays(ticket, 440);
  clips::Play(ticket, clips::Bob(ticket, 12));
  _title = look::Heading(popup.body, "");
  _description = look::Paragraph(popup.body, "");
  look::Paragraph(popup.body, "ID_SEASON_PASS_WELCOME_DESCRIPTION_2").FontSize(look::kCaptionSize);
  closeButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  // Only the window's own close is wired here; closeButton gets no handler in this class.
  popup.close.OnClick([this] { Close(); });
}

void SeasonPassWelcomeScreen::Init(const std::string& title, Action onRemove) {
  CloseButtonPopup::Init(std::move(onRemove));
  _title->SetTerm(title);
  // The title above is set as a term, but here it becomes part of another sentence, so it is
  // translated first and the finished text goes in with SetText.
  _description->SetText(
      localization::Format("ID_SEASON_PASS_WELCOME_DESCRIPTION_1", localization::Translate(title)));
}

// Coming soon

void SeasonPassComingSoonScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SEASON_PASS_COMING_SOON_TITLE", look::Blue);
  const look::Widget clock = look::Icon(popup.body, "icons/clock", 220);
  clips::Play(clock, clips::Wiggle(clock, 8, 1.2f).Loop());
  look::Paragraph(popup.body, "ID_SEASON_PASS_COMING_SOON_DESCRIPTION");
  _continueButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  _closeButton = popup.close;
}

void SeasonPassComingSoonScreen::Init(Action finishCallback) {
  _finishCallback = std::move(finishCallback);
  // Both buttons lead to the same Close, so the callback cannot tell which one was pressed.
  _closeButton->Init([this] { Close(); });
  _continueButton->Init([this] { Close(); });
}

void SeasonPassComingSoonScreen::Close() {
  // The exchange empties the member while handing the callback on, so a second press passes null
  // instead of the same callback again.
  UiSystem::CloseScreen(*this, std::exchange(_finishCallback, nullptr));
}

// Reminder

void SeasonPassInGameNotificationScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SEASON_PASS_TITLE", look::Orange);
  const look::Widget clock = look::Icon(popup.body, "icons/clock", 200);
  look::Glow(clock, 360);
  _daysLeftLbl = look::Heading(popup.body, "");
  look::Paragraph(popup.body, "ID_SEASON_PASS_NOTIFICATION_STEP_1");
  _step2Lbl = look::Paragraph(popup.body, "");
  _continueButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  _closeButton = popup.close;
}

void SeasonPassInGameNotificationScreen::SetDays(int daysLeft, const std::string& seasonTitle,
                                                 Action finishCallback) {
  _onClose = std::move(finishCallback);
  _closeButton->Init([this] { OnCloseScreen(); });
  _continueButton->Init([this] { OnCloseScreen(); });
  // The number is used twice, once to choose the term and once as the value put into its text.
  _daysLeftLbl->SetTerm(localization::CountedTerm("ID_SEASON_PASS_NOTIFICATION_TITLE", daysLeft), daysLeft);
  _step2Lbl->SetText(
      localization::Format("ID_SEASON_PASS_NOTIFICATION_STEP_2", localization::Translate(seasonTitle)));
}

void SeasonPassInGameNotificationScreen::OnCloseScreen() {
  // Closes by screen type rather than by instance. The callback is taken out of the member, so it
  // is handed on once even if both buttons are pressed.
  UiSystem::CloseScreen<SeasonPassInGameNotificationScreen>(std::exchange(_onClose, nullptr));
}

// Step by step

void SeasonPassStepByStepScreen::Build(Node& root) {
  // Put together without BuildPopup, because this screen runs its own Show and Hide clips and
  // closes only when Hide has ended.
  look::Screen(root);
  look::Backdrop(root);
  const look::PopupParts popup = look::PopupWindow(root, "ID_SEASON_PASS_HOW_IT_WORKS", look::Purple);
  const look::Widget steps = look::Column(popup.body, 20).Align(anchor::Left);
  const std::pair<const char*, const char*> kSteps[] = {{"emoji:🏆", "ID_SEASON_PASS_STEP_BY_STEP_1"},
                                                        {"icons/star", "ID_SEASON_PASS_STEP_BY_STEP_2"},
                                                        {"icons/gift", "ID_SEASON_PASS_STEP_BY_STEP_3"},
                                                        {"season/crown", "ID_SEASON_PASS_STEP_BY_STEP_4"}};
  for (const auto& [icon, term] : kSteps) Perk(steps, icon, term);
  look::Paragraph(popup.body, "ID_SEASON_PASS_STEP_BY_STEP_BANK").FontSize(look::kCaptionSize);
  _closeButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  // With the cross hidden, Continue is the button that leads out, by way of OnCloseButton and the
  // Hide clip.
  popup.close.Hidden();
  // The address of an action inside the tutorial's sequence, so the sequence must outlive this
  // screen.
  _definition = &SeasonPassTutorialTrigger::Sequence().Action("SeasonPass_Explain");

  Node& window = popup.window;
  _animator = root.Add<Animator>();
  // Show and Hide report their ends, at 0.35 s and 0.25 s, to the same method, which tells them
  // apart by _state.
  _animator->State("Show", clips::PopIn(window, kShowSeconds)
                               .Event(kShowSeconds, *this, &SeasonPassStepByStepScreen::OnAnimationEnd));
  _animator->State("Idle");
  _animator
      ->State("Hide", clips::PopOut(window, kHideSeconds)
                          .Event(kHideSeconds, *this, &SeasonPassStepByStepScreen::OnAnimationEnd))
      .OnTrigger("hide");
}

void SeasonPassStepByStepScreen::OnActivated() {
  UiScreen::OnActivated();
  // HIDDEN lasts until the Show clip ends, not until the window first appears. It is set again on
  // each activation so that the first end event is taken as the end of Show.
  _state = State::HIDDEN;
  // Subscribed on activation and cleared in OnDeactivated, so a screen activated twice does not
  // answer one press twice.
  _listeners.Add(_closeButton->GetNode().Get<PushButton>()->Clicked.Subscribe([this] { OnCloseButton(); }));
}

void SeasonPassStepByStepScreen::OnDeactivated() { _listeners.Clear(); }

void SeasonPassStepByStepScreen::OnCloseButton() {
  // Presses count only while VISIBLE: one made during Show is dropped, and a second one during
  // Hide does not set the trigger again.
  if (_state != State::VISIBLE) return;
  _state = State::HIDING;
  _animator->SetTrigger("hide");
}

void SeasonPassStepByStepScreen::OnAnimationEnd() {
  // The end of Show moves HIDDEN to VISIBLE, and from then on Continue works. The end of Hide
  // finds HIDING and goes on to close; in any other state the event does nothing.
  if (_state == State::HIDDEN) {
    _state = State::VISIBLE;
    return;
  }
  if (_state != State::HIDING) return;
  // If the screen has already left the stack, only the closing is skipped; the tutorial action
  // below is still finished.
  if (UiSystem::GetStackedUiScreen<SeasonPassStepByStepScreen>()) {
    UiSystem::CloseScreen<SeasonPassStepByStepScreen>(_onRemoved);
  }
  const Ref<TutorialSystem> tutorials = Orvalis::ServiceLocator::GetService<TutorialSystem>();
  // Without an active sequence there is no action to finish, and the screen simply closes.
  if (tutorials->ActiveTutorialSequence().Value()) tutorials->FinishTutorialAction(*_definition);
}

// Buy

void SeasonPassBuyScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SEASON_PASS_PREMIUM_PASS", look::Gold);
  const look::Widget crown = look::Icon(popup.body, "season/crown", 220);
  look::Rays(crown, 460);
  look::Paragraph(popup.body, "ID_SEASON_PASS_BUY_DESCRIPTION");
  const look::Widget perks = look::Well(popup.body, {look::kPopupContentWidth, 0}).AsColumn(12).Padding(24);
  // These rows start without text. Init fills them, and hides coins, boosters and infinite time
  // when there are none.
  _coinsLbl = Perk(perks, "icons/coins_medium", "");
  _boostersLbl = Perk(perks, "boosters/hammer", "");
  _infiniteTimeLbl = Perk(perks, "icons/heart_infinite", "");
  _livesLbl = Perk(perks, "icons/heart", "");
  // Made by hand instead of with Perk, because Init switches the whole row and Perk gives back
  // only its label.
  const look::Widget noAds = look::Row(perks, 20).Align(anchor::Left);
  look::Icon(noAds, "season/no_ads", 96);
  look::Heading(noAds, "ID_SEASON_PASS_NO_ADS");
  _noAdsObj = noAds;
  look::Caption(popup.body, "ID_SEASON_PASS_BUY_INFO");
  const look::Widget buy = look::PriceButton(popup.footer, "Buy", look::Green, "", "", "icons/video");
  // One widget supplies both refs: the button to press and the label that carries the price.
  _buyButton = buy;
  _priceLbl = buy;
  _closeButton = popup.close;
}

void SeasonPassBuyScreen::Init(int seasonPassMaxLives, int infiniteTime, int coins, int boosters,
                               ProductPtr product, int currentMaxLives, Action onBuy, Action onClose) {
  _onBuy = std::move(onBuy);
  _onClose = std::move(onClose);
  _buyButton->Init([this] { OnBuyButton(); });
  _closeButton->Init([this] { OnCloseButton(); });
  // Without a product the price is blanked, so no earlier text remains on the button.
  _priceLbl->SetText(product ? VideoProgressText(*product) : "");
  // Takes two values, the pass's maximum and then the current one. Unlike the three rows checked
  // below, this one is shown whatever its value.
  _livesLbl->SetTerm("ID_SEASON_PASS_MORE_LIVES", seasonPassMaxLives, currentMaxLives);
  _boostersLbl->SetTerm("ID_X_VALUE", boosters);
  _coinsLbl->SetText(StringExtensions::GetAmountDecimal(coins));
  _infiniteTimeLbl->SetText(FormatDuration(infiniteTime));
  ShowIfAny(_boostersLbl, boosters);
  ShowIfAny(_coinsLbl, coins);
  ShowIfAny(_infiniteTimeLbl, infiniteTime);
  // A player who already owns the removal of ads is not offered it again as a perk.
  _noAdsObj->SetActive(!PlayerData::Current().GetAdsData().NoAdsBought());
}

// Nothing is bought in this handler: the action goes to CloseScreen as its callback, just as
// _onClose does for the other button.
void SeasonPassBuyScreen::OnBuyButton() { UiSystem::CloseScreen(*this, _onBuy); }

void SeasonPassBuyScreen::OnCloseButton() { UiSystem::CloseScreen(*this, _onClose); }

// Last call

void SeasonPassEndsLastCallScreen::Build(Node& root) {
  BuildCommon(root, "ID_SEASON_PASS_LAST_CALL_TITLE", "ID_SEASON_PASS_BUY_LAST_CHANCE_DESCRIPTION", true);
}

void SeasonPassEndsLastCallNoBankScreen::Build(Node& root) {
  // Differs from the variant above in its description and in passing false, which leaves the bank
  // refs unset and _bankObjects empty. Init and SetupBankPremium allow for that.
  BuildCommon(root, "ID_SEASON_PASS_LAST_CALL_TITLE", "ID_SEASON_PASS_BUY_LAST_CHANCE_NO_BANK", false);
}

void SeasonPassEndsLastCallScreen::BuildCommon(Node& root, std::string titleTerm, std::string descriptionTerm,
                                               bool withBank) {
  const look::PopupParts popup = BuildPopup(root, std::move(titleTerm), look::Red);
  popup.close.Hidden();
  look::Paragraph(popup.body, std::move(descriptionTerm));
  const look::Widget perks = look::Grid(popup.body, 3, {250, 170}, 12);
  // The declared return type turns the counted icon into its label, which is all that Init needs.
  const auto cell = [&perks](std::string_view icon) -> Ref<Label> {
    return look::CountedIcon(perks, icon, "", 130);
  };
  _coinsLbl = cell("icons/coins_medium");
  _boostersLbl = cell("boosters/hammer");
  _infiniteTimeLbl = cell("icons/heart_infinite");
  _specialBuildingsLbl = cell("season/building");
  _chestsLbl = cell("chests/royal");
  if (withBank) {
    // Starts out as the three-bank case, with three icons and their caption, until
    // SetupBankPremium picks the number.
    const look::Widget bank = look::Column(popup.body, 8);
    const look::Widget banks = look::Row(bank, -30);
    for (int i = 0; i < 3; ++i) _bankObjects.push_back(look::Icon(banks, "season/bank_premium", 120));
    _2banksSignedObj = look::Caption(bank, "ID_SEASON_PASS_SUPER_BANK").Hidden();
    _3banksSignedObj = look::Caption(bank, "ID_SEASON_PASS_SUPER_BANK");
    _bankValueLbl = look::Heading(bank, "");
  }
  const look::Widget buy =
      look::PriceButton(popup.footer, "Buy", look::Green, "", "", "icons/video").Width(380);
  _buyButton = buy;
  _offerPriceLbl = buy;
  const look::Widget claim = look::Button(popup.footer, "Claim", look::Blue, "ID_CLAIM").Width(380);
  _claimButton = claim;
  _priceLbl = look::Caption(popup.body, "");
}

void SeasonPassEndsLastCallScreen::Init(int infiniteTime, int coins, int boosters, int specialBuildings,
                                        int chests, int bankMultiplierCoins, ProductPtr product,
                                        ProductPtr productOffer, std::function<void(ProductPtr)> onBuyPremium,
                                        Action onClaim) {
  // The offer is what this screen sells: its text goes on the button and OnBuyPremium passes it
  // on. `product` only supplies the usual price in the caption. Either may be null, which leaves
  // its text empty.
  _productOffer = std::move(productOffer);
  _onBuyPremium = std::move(onBuyPremium);
  _onClaim = std::move(onClaim);
  _infiniteTimeLbl->SetText(FormatDuration(infiniteTime));
  _coinsLbl->SetText(StringExtensions::GetAmountDecimal(coins));
  _specialBuildingsLbl->SetTerm("ID_X_VALUE", specialBuildings);
  _chestsLbl->SetTerm("ID_X_VALUE", chests);
  _boostersLbl->SetTerm("ID_X_VALUE", boosters);
  // The same numbers decide which cells are seen: with 500 coins and 0 chests the coins stay and
  // the chests go. The list must name every label filled above, or a zero would be shown.
  for (const auto& [label, value] : {std::pair{_infiniteTimeLbl, infiniteTime}, std::pair{_coinsLbl, coins},
                                     std::pair{_specialBuildingsLbl, specialBuildings},
                                     std::pair{_chestsLbl, chests}, std::pair{_boostersLbl, boosters}}) {
    ShowIfAny(label, value);
  }
  _offerPriceLbl->SetText(_productOffer ? VideoProgressText(*_productOffer) : "");
  _priceLbl->SetText(product ? localization::Format("ID_SEASON_PASS_USUAL_PRICE", VideoProgressText(*product))
                             : "");
  // Null when the screen was built without a bank.
  if (_bankValueLbl) _bankValueLbl->SetTerm("ID_SEASON_PASS_BANK_VALUE", bankMultiplierCoins);
  _claimButton->Init([this] { OnClaim(); });
  _buyButton->Init([this] { OnBuyPremium(); });
}

void SeasonPassEndsLastCallScreen::OnClaim() {
  // Both buttons are switched off before closing starts, so a claim cannot be followed by a
  // purchase or a second claim while the screen goes away.
  _claimButton->SetInteractable(false);
  _buyButton->SetInteractable(false);
  UiSystem::CloseScreen(*this, std::exchange(_onClaim, nullptr));
}

void SeasonPassEndsLastCallScreen::OnBuyPremium() {
  // Does not close the screen or switch off its buttons. The callback receives the offer's product
  // as Init got it, which can be null.
  if (_onBuyPremium) _onBuyPremium(_productOffer);
}

void SeasonPassEndsLastCallScreen::SetupBankPremium(int bankMultiplierCoins) {
  // The captions exist only where the bank was built; without them there is nothing to set up.
  if (!_2banksSignedObj || !_3banksSignedObj) return;
  // Icon i stays while i is below the count. For 2, icons 0 and 1 show with the first caption; for
  // 3, all three show with the second.
  _2banksSignedObj->SetActive(bankMultiplierCoins != 3);
  _3banksSignedObj->SetActive(bankMultiplierCoins == 3);
  for (int i = 0; i < std::ssize(_bankObjects); ++i) _bankObjects[i]->SetActive(i < bankMultiplierCoins);
}

// Double reward

void SeasonPassGiveRewardScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SEASON_PASS_REWARD_TITLE", look::Green);
  // Without the cross, the screen is left through the video button or Claim, and each gives the
  // callback a definite answer.
  popup.close.Hidden();
  // One counted icon provides both the picture and the amount text that Init fills in.
  const look::Widget reward = look::CountedIcon(popup.body, "", "", 240);
  look::Rays(reward, 520);
  _rewardIcon = reward;
  _rewardText = reward;
  look::Paragraph(popup.body, "ID_SEASON_PASS_DOUBLE_DESCRIPTION");
  const look::Widget rv =
      look::Button(popup.footer, "Double", look::Blue, "ID_SEASON_PASS_DOUBLE", "icons/video").Width(380);
  // GetOrAdd keeps a single RvButton on the node. Its type and ad name are fixed here, while the
  // action to run comes with Init.
  _rvButton = rv.GetNode().GetOrAdd<UiPackage::RvButton>();
  _rvButton->SetRvType(RvType::SeasonPassDoubleReward);
  _rvButton->aDName = ADName::double_mfzs;
  _cancelButton = look::Button(popup.footer, "Claim", look::Green, "ID_CLAIM").Width(380);
}

void SeasonPassGiveRewardScreen::Init(const RewardDefinition& rewardDefinition,
                                      std::function<void(bool)> buttonCallback) {
  _buttonCallback = std::move(buttonCallback);
  // Both flags are reset so that a screen filled again starts as unwatched and is able to close.
  _watched = false;
  _closing = false;
  _rvButton->Init([this] { RvButtonCallback(); });
  _cancelButton->Init([this] { CancelButtonCallback(); });
  _rewardIcon->SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(rewardDefinition.Type));
  _rewardText->SetText(StringExtensions::GetTextFromReward(rewardDefinition));
}

void SeasonPassGiveRewardScreen::RvButtonCallback() {
  // Must be set before CloseScreen, which copies the flag into the closing callback.
  _watched = true;
  CloseScreen();
}

void SeasonPassGiveRewardScreen::CancelButtonCallback() { CloseScreen(); }

void SeasonPassGiveRewardScreen::CloseScreen() {
  // The exchange returns the old value: false on the first call, which goes on, and true on later
  // ones, which stop here. Pressing both buttons therefore closes and reports once.
  if (std::exchange(_closing, true)) return;
  // The callback and the flag are held by value, so the lambda does not read the screen when it
  // runs. A null callback is passed over.
  UiSystem::CloseScreen(*this, [callback = std::exchange(_buttonCallback, nullptr), watched = _watched] {
    if (callback) callback(watched);
  });
}

// Bank

void SeasonPassTapToOpenBank::InitOpenBank(bool premium, Action onBankOpen) {
  _onBankOpen = std::move(onBankOpen);
  _chestImage->SetSprite(premium ? _bankPremiumSprite : _bankBasicSprite);
}

void SeasonPassTapToOpenBank::OpenBank() {
  // Only starts the Open clip. The bank counts as open when that clip's event fires, not when this
  // method returns.
  _animator->SetTrigger("open");
  SoundsSystem::Play("piggy_bank_breaks");
}

void SeasonPassBankRewardsScreen::SetCoins(int coins) { _coinsLbl->SetTerm("ID_OPENED_REWARD", coins); }

void SeasonPassOpenBankScreen::Build(Node& root) {
  look::Screen(root);
  AddFadeTransition();
  look::Backdrop(root);
  // Two stages share the root: this closed bank comes first, and the success window further down
  // stays inactive until OnBankOpen.
  const look::Widget closed = look::Group(root, "ClosedBank", {700, 900});
  look::Ribbon(closed, "ID_SEASONPASS_OPENME_TITLE", look::Gold).Pin(anchor::Top, 0, -20);
  const look::Widget bank = look::Icon(closed, "season/bank", 420);
  look::Rays(bank, 760);
  // White on the dark backdrop.
  look::Paragraph(closed, "ID_SEASONPASS_OPENME_DESC", 640, look::White).Pin(anchor::Bottom, 0, 120);
  look::Title(closed, "ID_TAP_TO_CONTINUE", look::kCaptionSize).Pin(anchor::Bottom, 0, 30);
  _tapToOpenBank = closed.Add<SeasonPassTapToOpenBank>();
  _tapToOpenBank->_chestImage = bank;
  _tapToOpenBank->_animator = closed.Add<Animator>();
  _tapToOpenBank->_animator->State("Idle", clips::Wiggle(bank, 6, 0.9f).Loop());
  // The shake takes 0.5 s and the pop-out 0.25 s, so the event at 0.75 s falls at the very end. If
  // either length changes, the event time has to change with it.
  _tapToOpenBank->_animator
      ->State("Open", clips::Shake(bank, 30, 0.5f)
                          .Then(clips::PopOut(bank, 0.25f))
                          .Event(0.75f, *_tapToOpenBank, &SeasonPassTapToOpenBank::OpenEvent))
      .OnTrigger("open");

  const look::PopupParts success = look::PopupWindow(root, "ID_SEASON_PASS_BANK_REWARD_TITLE", look::Gold);
  const look::Widget coins = look::Icon(success.body, "icons/coins_large", 260);
  look::Rays(coins, 520);
  _bankRewardsScreen = success.body.Add<SeasonPassBankRewardsScreen>();
  _bankRewardsScreen->_coinsLbl = look::Heading(success.body, "");
  closeButton = look::Button(success.footer, "Collect", look::Green, "ID_COLLECT");
  success.close.Hidden();
  Node& window = success.window;
  window.SetActive(false);
  // The animator sits on the root, not on the window, since the window is inactive until the bank
  // opens. Its pop-in waits for the "Visible" flag.
  _successPopup = root.Add<Animator>();
  _successPopup->State("Hidden");
  _successPopup->State("Shown", clips::PopIn(window, 0.4f)).OnBool("Visible");
  // The window was switched off above; this list is what OnBankOpen goes through to switch it on
  // again.
  _activateObjsWhenOpenPopup.push_back(success.window);
}

void SeasonPassOpenBankScreen::InitOpenBank(int coins, bool premium) {
  _bankRewardsScreen->SetCoins(coins);
  // This node sits inside the success window, so the coins remain unseen until the window itself
  // is activated.
  _bankRewardsScreen->GetNode().SetActive(true);
  _tapToOpenBank->InitOpenBank(premium, [this] { OnBankOpen(); });
  // Once the bank has been tapped _bankState is false, and the closed bank is not brought back.
  _tapToOpenBank->GetNode().SetActive(_bankState);
}

void SeasonPassOpenBankScreen::OnUpdate() {
  // _bankState falls with the first accepted touch, so later ones neither trigger the clip nor
  // play the sound again.
  if (!_bankState) return;
  const std::optional<Touch> touch = input::FindTouch(0);
  // Only a touch that begins now counts; a finger already resting on the screen does not break the
  // bank.
  if (!touch || touch->phase != TouchPhase::Began) return;
  _bankState = false;
  _tapToOpenBank->OpenBank();
}

void SeasonPassOpenBankScreen::OnBankOpen() {
  _tapToOpenBank->GetNode().SetActive(false);
  // The window becomes active before its pop-in is started, otherwise the clip would run on a
  // window nobody can see.
  for (const Ref<Node>& object : _activateObjsWhenOpenPopup) object->SetActive(true);
  _successPopup->SetBool("Visible", true);
}

// Events screen

void SeasonPassEventsButton::Build(Node& root) {
  look::Widget(root).Size(940, 300);
  const look::Widget card = look::Card(root, {}, look::Gold).Fill().Named("SeasonPassEvent").Clickable();
  _button = card;
  look::Icon(card, "season/ticket", 200).Pin(anchor::Left, 40, 0);
  _title = look::Title(card, "", 60).Size(620, 80).Align(anchor::Left).Pin(anchor::TopLeft, 270, -30);
  _timer = look::TimerPill(card).Pin(anchor::TopLeft, 270, -124);
  const look::Widget stars = look::Row(card, 16).Pin(anchor::BottomLeft, 270, 34);
  _starPart = stars;
  const look::ProgressParts bar = look::ProgressBar(stars, {440, 64});
  _starFill = bar.fill;
  _starsLbl = bar.label;
  look::Icon(stars, "icons/star", 80);
  _tierLbl = look::Title(stars, "", 50);
  // Takes the same place as the star row, so only one of the two may be active; ShowStars switches
  // them by whether the bank is unlocked.
  const look::Widget bank = look::Row(card, 16).Pin(anchor::BottomLeft, 270, 34).Hidden();
  _bankPart = bank;
  _bankIcon = look::Icon(bank, "season/bank", 96);
  look::Title(bank, "ID_SEASON_PASS_BANK_TITLE", 44);
  _badge = look::Badge(card, "!");
}

void SeasonPassEventsButton::Init(SeasonPassSystem& seasonPassSystem, const std::string& seasonTitle,
                                  Action onOpen) {
  // Has to come first: ShowStars reads through this ref without checking it.
  _seasonPassSystem = seasonPassSystem;
  _title->SetTerm(seasonTitle);
  ShowStars();
  CommonInit(std::move(onOpen));
  // Fills in the remaining time, the bank's picture and the badge at once, rather than leaving
  // them as built until the next update.
  UpdateTimer();
}

void SeasonPassEventsButton::ShowStars() {
  const SeasonPassSystem& seasonPass = *_seasonPassSystem;
  // At least 1, so that a target of 0 does not lead to a division by zero. With 3 stars of 12 the
  // fill is 0.25 and the label reads 3/12.
  const int target = std::max(1, seasonPass.StarsToFinishCurrentBar());
  _starFill->SetFillAmount(float(seasonPass.SpecialProgressBar()) / float(target));
  // Shown counting from 1, so a milestone count of 0 reads as tier 1.
  _tierLbl->SetText(std::to_string(seasonPass.RewardsMilestoneCount() + 1));
  const bool bank = seasonPass.IsBankUnlocked();
  _starPart->SetActive(!bank);
  _bankPart->SetActive(bank);
  _starsLbl->SetText(bank ? std::to_string(seasonPass.SpecialProgressBar())
                          : fmt::format("{}/{}", seasonPass.SpecialProgressBar(), target));
}

void SeasonPassEventsButton::UpdateTimer() {
  // An update that comes before Init has no season to read and changes nothing.
  if (!_seasonPassSystem) return;
  const SeasonPassSystem& seasonPass = *_seasonPassSystem;
  _timer->SetText(FormatDuration(seasonPass.Data()->GetRemainingTime()));
  if (seasonPass.IsBankUnlocked()) {
    // Read again on every update, so buying the premium pass changes the picture on a card that is
    // already shown.
    _bankIcon->SetSprite(seasonPass.Data()->PremiumBought() ? "season/bank_premium" : "season/bank");
  } else {
    ShowStars();
  }
  // Rewards alone do not raise the badge; the season pass must be available too.
  UpdateBadge(seasonPass.IsSeasonPassAvailable() && seasonPass.HaveRewardsReadyToClaimed());
}

// Shop

void SeasonPassShopShelf::Build(Node& root) {
  // The base builds an ordinary big shelf first, because the steps below look up "Goods" and "Buy"
  // by name in it. A part that is not found is skipped.
  ShopShelf::Build(root, LayoutType::Big);
  if (const Ref<Node> goods = root.Find("Goods")) {
    // The goods are switched off, not removed, to make room for the pass's own group.
    for (int i = 0; i < goods->ChildCount(); ++i) goods->Child(i).SetActive(false);
  }
  // Its button says a word where the other shelves show a short count: it is wider, and the word shrinks
  // rather than run past the button's rounded ends beside the video icon.
  if (const Ref<Node> buy = root.FindDescendant("Buy")) {
    look::Widget(*buy).Width(kActivateButtonWidth);
    if (const Ref<Label> word = buy->GetInChildren<Label>(Search::All))
      word->SetFit(TextFit::Width, kActivateButtonWidth - kActivateButtonRoom);
  }
  const look::Widget pass = look::Group(root, "SeasonPass", {kWidth - 40, 216}).Pin(anchor::Top, 0, -22);
  const look::Widget ticket = look::Icon(pass, "season/ticket", 180).At(-350, 0);
  look::Glow(ticket, 260);
  _seasonPassTitle = look::Heading(pass, "").Size(560, 70).Align(anchor::Left).At(110, 60);
  const look::Widget noAds = look::Row(pass, 18).At(110, -34);
  for (std::string_view icon : {"season/crown", "icons/heart_infinite", "season/no_ads"})
    look::Icon(noAds, icon, 96);
  _noAdsLayout = noAds;
  // Lies exactly where the row above does, with coins in place of the no-ads icon. It starts
  // hidden, and SetupRewards shows the one that fits the player.
  const look::Widget purchased = look::Row(pass, 18).At(110, -34).Hidden();
  for (std::string_view icon : {"season/crown", "icons/heart_infinite", "icons/coins_small"}) {
    look::Icon(purchased, icon, 96);
  }
  _noAdsPurchasedLayout = purchased;
}

void SeasonPassShopShelf::Init(ProductPtr product, const std::string& seasonTitle, Action onOpenClicked) {
  // The product handed over by the tap is dropped, since the caller's action takes none; an unset
  // action is allowed.
  ShopShelf::Init(
      std::move(product), LayoutType::Big, [onOpenClicked](const ProductPtr&) { CallIfSet(onOpenClicked); },
      ShelfColor::BLUE);
  // Comes after the base's Init so that this term is the last text set on the button here.
  if (const Ref<Node> buy = GetNode().FindDescendant("Buy")) {
    if (const Ref<Label> price = buy->GetInChildren<Label>(Search::All))
      price->SetTerm("ID_SEASON_PASS_ACTIVATE");
  }
  _seasonPassTitle->SetTerm(seasonTitle);
}

void SeasonPassShopShelf::SetupRewards(const std::vector<RewardDefinition>& /*rewardDefinitions*/) {
  // The rewards passed in play no part: the icons are fixed, and only owning the removal of ads
  // decides between the two rows. Each row is checked first, so a call before Build has made them
  // does nothing.
  const bool noAds = PlayerData::Current().GetAdsData().NoAdsBought();
  if (_noAdsLayout) _noAdsLayout->SetActive(!noAds);
  if (_noAdsPurchasedLayout) _noAdsPurchasedLayout->SetActive(noAds);
}

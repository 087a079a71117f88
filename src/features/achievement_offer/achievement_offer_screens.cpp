/*
 * Builds and drives the interface of an offer that the player unlocks by collecting tickets and
 * then buys by watching videos before it expires. Each screen or widget creates its nodes in
 * Build, then gets its data and callbacks through Init, SetData or ShowAnimation, so Build has to
 * run first. The tile on the events screen and the tooltip both switch between a ticket count and
 * a countdown, depending on whether the offer is unlocked. A new ticket travels from the tooltip
 * component to the bubble, then to a projectile, and a finish callback comes back along the same
 * chain. Most one-shot callbacks are taken out with std::exchange before they run, which keeps a
 * second tap or event from running them again.
 */
#include "features/achievement_offer/achievement_offer_screens.h"

#include "city/controller/city_controller.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/icon_tables.h"
#include "core/tuning/tuning.h"
#include "core/utils/time_utils.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/purchases/purchase_system.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "features/achievement_offer/achievement_offer_feature.h"
#include "live/screen_factory_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "look/sparkles.h"
#include "publisher/ads/ad.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using Halvex::Oskerle::Utils::TimeUtils::FormatTime;
using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

constexpr char kTicketIcon[] = "achievement_offer/ticket";
constexpr float kCountSeconds = 0.5f;
// Counted from launch, not from arrival: the projectile is destroyed after this time, so a flight
// has to be shorter than this for its arrival callback to run.
constexpr float kProjectileLifetime = 2;
// Pause between the label update on landing and the finish callback, which leaves the new count on
// view before the caller moves on.
constexpr float kTicketLanding = 1.2f;
constexpr int kTooltipSortingOrder = 8;

std::string TicketCount(int tickets, int max) { return fmt::format("{}/{}", tickets, max); }

// Negative time is clamped to zero, so an offer that has just run out shows zero rather than a
// minus sign. The callers pass 3 units on the buy screen, 2 on the events tile and 1 in the
// tooltip, where space is tightest.
std::string TimeLeft(int64_t seconds, int units) {
  return FormatTime(double(std::max<int64_t>(seconds, 0)), units, true);
}

ScreenFactorySystem& ScreenFactory() { return *ServiceLocator::GetService<ScreenFactorySystem>(); }

}  // namespace

// ---- A reward row ----

void AchievementOfferBuyScreenReward::Build(Node& root, bool coins) {
  const look::Widget row = look::Widget(root).AsColumn(0);
  _image = look::Icon(row, "", coins ? 150 : 120);
  _amount = look::Title(row, "", coins ? 64 : 52);
  _animator = root.Add<Animator>();
  _animator->State("Still");
  _animator
      ->State(
          "UpdateValue",
          clips::Bump(row, 0.3f, 0.35f).Event(0.15f, *this, &AchievementOfferBuyScreenReward::OnUpdateValue))
      .OnTrigger("UpdateValue")
      .Then("Still");
}

// Sets the label at once, without the bump. Type is kept because UpdateRewards later finds the
// matching reward by it.
void AchievementOfferBuyScreenReward::Init(ERewardType type, int amount) {
  Type = type;
  _image->SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(type));
  SetLabel(amount);
}

// Only stores the amount and fires the trigger; the text follows in OnUpdateValue. The amount has
// to be stored first, since the event reads _newAmount.
void AchievementOfferBuyScreenReward::UpdateAmount(int amount) {
  _newAmount = amount;
  _animator->SetTrigger("UpdateValue");
}

void AchievementOfferBuyScreenReward::SetLabel(int amount) { _amount->SetTerm("ID_X_VALUE", amount); }

void AchievementOfferBuyScreenReward::OnUpdateValue() { SetLabel(_newAmount); }

// ---- The buy screen ----

void AchievementOfferBuyScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_ACHIEVEMENT_OFFER_TITLE", look::Gold);
  _hiddenByOthers = true;
  const look::Widget ticket = look::Icon(popup.body, kTicketIcon, 220);
  look::Rays(ticket, 520);
  clips::Play(ticket, clips::Sway(ticket, 6, 2.4f));
  _timer = look::TimerPill(popup.body);
  const look::Widget rewards =
      look::Well(popup.body, {}).AsColumn(16).Padding(20).Width(look::kPopupContentWidth - 60);
  _coinsRoot = look::Row(rewards, 30);
  const look::Widget others = look::Row(rewards, 40);
  _powerUpsRoot = look::Row(others, 30);
  _boostersRoot = look::Row(others, 30);
  const look::Widget buy = look::Button(popup.footer, "Buy", look::Green, "", "icons/video").Width(420);
  _buyButton = buy;
  _buyButtonLabel = buy;
  _closeButton = popup.close;
  _rewardsAnimator = look::Group(root, "Rewards").Add<RewardsAnimator>();
  // The rewards animator gets its booster target here, so both groups have to exist before
  // AnimatePurchase can use it.
  _rewardsAnimator->_boostersTarget = look::Group(root, "BoostersTarget").Pin(anchor::Bottom, 0, 100);

  _animator = root.Add<Animator>();
  _animator->State("Idle");
  // The rewards pop in first, the ticket bumps from 0.2, and at 0.45, once the 0.35 pop-in is
  // over, UpdateRewards bumps the single rows.
  _animator
      ->State("ShowAnimation", clips::PopIn(rewards, 0.35f)
                                   .Add(clips::Bump(ticket, 0.25f, 0.4f), 0.2f)
                                   .Event(0.45f, *this, &AchievementOfferBuyScreen::UpdateRewards))
      .OnTrigger("ShowAnimation")
      .Then("Idle");
  // The event sits at the end of the 0.25 pop-out, so the purchase starts only when the window is
  // gone. The state has no follow-up, so the window does not return to Idle by itself.
  _animator
      ->State(
          "Hide",
          clips::PopOut(popup.window, 0.25f).Event(0.25f, *this, &AchievementOfferBuyScreen::OnPopupHidden))
      .OnTrigger("Hide");
  _animator->State("Shown", clips::PopIn(popup.window, 0.25f)).OnTrigger("Show").Then("Idle");
}

// The screen keeps a plain pointer to the data, which therefore has to outlive it. The callbacks
// and _closing are set before UpdateExpirationTime, because that call can already close the
// screen.
void AchievementOfferBuyScreen::Init(AchievementOfferData& data, ProductPtr offerProduct, Action onBuy,
                                     bool animated, Action onClose) {
  _data = &data;
  _offerProduct = std::move(offerProduct);
  _onBuy = std::move(onBuy);
  _onClose = std::move(onClose);
  _closing = false;
  const auto purchases = ServiceLocator::GetService<Purchases::PurchaseSystem>();
  _closeButton->Init([this] { Close(); });
  _buyButton->Init([this] { Buy(); });
  // Drops the subscriptions of an earlier Init or purchase; otherwise a screen that is initialised
  // again would react twice to each change of the running purchase.
  _disposable.Clear();
  FillProduct(animated);
  UpdateExpirationTime();
  _timeDisposable = timers::Every(1, [this] { UpdateExpirationTime(); });
  _disposable.Add(purchases->InAppPurchaseInProcess().SubscribeToChanges(
      [this](const ProductPtr& product) { ShowPurchaseLoadingScreen(product); }));
}

// The button shows progress rather than a price: with 1 video watched and a whole price of 3 it
// reads "1/3".
void AchievementOfferBuyScreen::FillProduct(bool animated) {
  const int watched =
      PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes(_offerProduct->PackageId());
  _buyButtonLabel->SetText(fmt::format("{}/{}", watched, _offerProduct->WholePrice()));
  FillRewards(*_offerProduct);
  if (animated) _animator->SetTrigger("ShowAnimation");
}

void AchievementOfferBuyScreen::FillRewards(const ProductPackageDefinition& product) {
  // The list is emptied before the old nodes are destroyed, so _rewards never holds rows of the
  // previous product. A row whose node is already gone is skipped.
  for (const Ref<AchievementOfferBuyScreenReward>& row : std::exchange(_rewards, {})) {
    if (row) row->GetNode().Destroy();
  }
  for (const RewardDefinition& reward : product.Rewards()) {
    // Removing ads gets no row, so the number of rows can be lower than the number of rewards in
    // the product.
    if (reward.Type == ERewardType::NoAds) continue;
    const bool coins = reward.Type == ERewardType::Coins;
    const Ref<AchievementOfferBuyScreenReward> row =
        Instantiate<AchievementOfferBuyScreenReward>(coins ? AchievementOfferBuyScreenReward::kCoinsTemplate
                                                           : AchievementOfferBuyScreenReward::kRewardTemplate,
                                                     GetRootByType(reward.Type));
    row->Init(reward.Type, reward.Amount);
    _rewards.push_back(row);
  }
}

// Coins have a line of their own, pre-level boosters go to the power-ups and everything else falls
// through to the boosters. The middle case is an inclusive range over the enum values, so it
// depends on their order: a type inserted between its two ends lands in the power-ups group.
Ref<Node> AchievementOfferBuyScreen::GetRootByType(ERewardType type) const {
  if (type == ERewardType::Coins) return _coinsRoot;
  if (int(type) >= int(ERewardType::PreLevelBoosterFirework) &&
      int(type) <= int(ERewardType::PreLevelBoosterSuperStar))
    return _powerUpsRoot;
  return _boostersRoot;
}

// Runs from the ShowAnimation event. The amounts come from the same product that filled the rows,
// so the visible effect is the bump of each row rather than a new number.
void AchievementOfferBuyScreen::UpdateRewards() {
  for (const Ref<AchievementOfferBuyScreenReward>& row : _rewards) {
    if (!row) continue;
    for (const RewardDefinition& reward : _offerProduct->Rewards()) {
      if (reward.Type == row->Type) row->UpdateAmount(reward.Amount);
    }
  }
}

// Runs once in Init and then every second, and so doubles as the check that closes the screen when
// the offer no longer has an expiration date.
void AchievementOfferBuyScreen::UpdateExpirationTime() {
  if (!_data || !_data->HasExpirationDate()) return Close();
  _timer->SetText(TimeLeft(_data->GetRemainingTime(), 3));
}

// The button is disabled first, so a second tap during the pop-out cannot start another purchase.
// The purchase itself waits for OnPopupHidden.
void AchievementOfferBuyScreen::Buy() {
  _buyButton->SetInteractable(false);
  _animator->SetTrigger("Hide");
}

void AchievementOfferBuyScreen::OnPopupHidden() {
  // Tracking tells the two entry points apart by whether an events screen is on the stack at this
  // moment, not by a value passed to Init.
  const bool fromEvents = bool(UiSystem::GetStackedUiScreen<EventsScreen>());
  const TransactionInfo info(TransactionLocation::AchievementOffer, Tracking::TransactionPlacement::iap,
                             fromEvents ? Tracking::TransactionSubPlacement::golden_offer_from_events
                                        : Tracking::TransactionSubPlacement::golden_offer_from_popup);
  _disposable.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()
                      ->Buy(info, _offerProduct)
                      .Subscribe([this](const ProductPtr& product) { OnPurchaseSuccess(product); },
                                 [this](const std::string& error) { OnPurchaseFail(error); }));
}

// Follows the purchase in process: a product means one is running and opens the loading screen,
// null means it has ended and closes it. The exchange clears the reference, so a second null does
// nothing.
void AchievementOfferBuyScreen::ShowPurchaseLoadingScreen(const ProductPtr& product) {
  if (product) {
    _purchaseLoading = ScreenFactory().ShopPurchaseLoadingScreen(TransactionLocation::AchievementOffer);
  } else if (const Ref<ShopPurchaseLoading> loading = std::exchange(_purchaseLoading, nullptr)) {
    UiSystem::CloseScreen(*loading);
  }
}

void AchievementOfferBuyScreen::OnPurchaseSuccess(const ProductPtr& product) {
  ScreenFactory().ShopPurchaseSuccessPopup(TransactionLocation::AchievementOffer, product,
                                           [self = Ref<AchievementOfferBuyScreen>(this)] {
                                             if (self) self->AnimatePurchase();
                                           });
}

// A video that did not complete the price granted nothing: the screen closes, and counts on when reopened.
void AchievementOfferBuyScreen::AnimatePurchase() {
  if (!ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) return Close();
  _rewardsAnimator->AnimateItems(_offerProduct->Rewards(), [self = Ref<AchievementOfferBuyScreen>(this)] {
    if (self) self->CloseAndBuy();
  });
}

// The buy callback runs before Close, so the owner hears of the purchase before it hears of the
// closing.
void AchievementOfferBuyScreen::CloseAndBuy() {
  CallIfSet(std::exchange(_onBuy, nullptr));
  Close();
}

// An empty error closes the screen without a message. Any other error is shown first, and this
// screen closes once that popup calls back.
void AchievementOfferBuyScreen::OnPurchaseFail(const std::string& error) {
  if (error.empty()) return Close();
  UiSystem::ShowScreen<ShopPurchaseFailPopup>()->Init(error, [self = Ref<AchievementOfferBuyScreen>(this)] {
    if (self) self->Close();
  });
}

// The close button, the timer and the ends of a purchase can all lead here, so the flag lets only
// the first call through. The timer stops before the owner's callback runs, and that callback
// comes before the screen is removed.
void AchievementOfferBuyScreen::Close() {
  if (std::exchange(_closing, true)) return;
  _timeDisposable = {};
  CallIfSet(std::exchange(_onClose, nullptr));
  UiSystem::CloseScreen(*this);
}

// ---- The progress screen ----

void AchievementOfferTicketProgressScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_ACHIEVEMENT_OFFER_TITLE", look::Gold);
  const look::Widget ticket = look::Icon(popup.body, kTicketIcon, 240);
  look::Rays(ticket, 520);
  clips::Play(ticket, clips::Sway(ticket, 6, 2.4f));
  look::Paragraph(popup.body, "ID_ACHIEVEMENT_OFFER_PROGRESS_DESC");
  const look::ProgressParts bar = look::ProgressBar(popup.body, {640, 80});
  _progressBar = bar.fill;
  _progress = bar.label;
  const look::Widget more = look::Row(popup.body, 8);
  _ticketsAmountLbl = look::Title(more, "", 64);
  look::Icon(more, kTicketIcon, 80);
  _okButton = look::Button(popup.footer, "Continue", look::Green, "ID_OK");
  const look::Widget video =
      look::Button(popup.footer, "MoreTickets", look::Blue, "ID_ACHIEVEMENT_OFFER_MORE", "icons/video")
          .Width(380);
  _rvButton = video;
  _rvButton->SetRvType(RvType::GoldenOffer);
  _rvButton->aDName = ADName::gift_mfzs;
  _noThanksButton = look::LinkButton(popup.body, "NoThanks", "ID_NO_THANKS");
  _closeButton = popup.close;
}

// The data is kept by pointer and has to outlive the screen. It must be set before ShowCount,
// which reads the maximum from it.
void AchievementOfferTicketProgressScreen::Init(AchievementOfferData& data, int ticketsRv, bool showRv,
                                                Action closeClicked, Action rvClicked,
                                                bool startWithAnimation, float delayAnim,
                                                bool firstTicketPath) {
  _featureData = &data;
  _ticketsRv = ticketsRv;
  _showRv = showRv;
  _closeClicked = std::move(closeClicked);
  _rvClicked = std::move(rvClicked);
  _delayAnim = delayAnim;
  _firstTicketPath = firstTicketPath;
  _closing = false;
  _okButton->Init([this] { Close(); });
  _noThanksButton->Init([this] { Close(); });
  _closeButton->Init([this] { Close(); });
  // The ticket count is read at the time of the tap, not at Init, so the bar starts from what the
  // player holds by then.
  _rvButton->Init([this] { DoRvAnimation(_featureData->Tickets(), _ticketsRv, true); });
  ShowChoices(true);
  _ticketsAmountLbl->SetTerm("ID_PLUS_VALUE", ticketsRv);
  if (startWithAnimation) {
    // Counts from zero up to the tickets already held. Nothing is added and no video event is
    // sent, hence the zeros and false.
    ShowCount(0);
    DoRvAnimation(0, 0, false);
  } else {
    ShowCount(float(data.Tickets()));
  }
  AD::DelayOpenPlaque(ADName::game_in, 1);
}

// While the count runs nothing closes the screen, so that the tickets of a watched video are not lost.
void AchievementOfferTicketProgressScreen::ShowChoices(bool visible) {
  _closeButton->GetNode().SetActive(visible);
  _rvButton->GetNode().SetActive(visible && _showRv);
  _noThanksButton->GetNode().SetActive(visible && _showRv);
  _okButton->GetNode().SetActive(visible && !_showRv);
}

void AchievementOfferTicketProgressScreen::ShowCount(float tickets) {
  // The divisor is at least 1, so a maximum of zero does not divide by zero. The label cuts the
  // fraction off while the bar uses it: 4.6 of 10 tickets reads "4/10" with the bar at 0.46.
  const int max = std::max(_featureData->MaxTickets(), 1);
  _progress->SetText(TicketCount(int(tickets), _featureData->MaxTickets()));
  _progressBar->SetFillAmount(tickets / float(max));
}

// The added tickets are counted on top of those the feature holds now, and the sum is capped. With
// 3 held, 2 added and a maximum of 10 the target is 5; with 9 held it is 10, not 11.
void AchievementOfferTicketProgressScreen::DoRvAnimation(int oldTickets, int tickets, bool sendEvents) {
  const int target = std::min(tickets + _featureData->Tickets(), _featureData->MaxTickets());
  _counting = Start(CountRoutine(oldTickets, target, sendEvents));
}

Task<> AchievementOfferTicketProgressScreen::CountRoutine(int oldTickets, int target, bool sendEvents) {
  ShowChoices(false);
  co_await Seconds(_delayAnim);
  for (float elapsed = 0; elapsed < kCountSeconds; elapsed += frame::kPhysicsStep) {
    // Linear between the two counts: from 3 to 5, halfway through the 0.5 seconds, the value is
    // 4.0. The clamp keeps an elapsed time at or past the end from overshooting.
    ShowCount(float(oldTickets) + float(target - oldTickets) * math::Clamp01(elapsed / kCountSeconds));
    co_await NextPhysicsStep();
  }
  // The loop stops without drawing its end value, so the exact target is written here.
  ShowCount(float(target));
  // A full bar always closes the screen, and the buttons stay hidden meanwhile. The action handed
  // over depends on the path and on whether a video started the count.
  if (target == _featureData->MaxTickets()) {
    // On the first tickets of a cycle the step of the home screen must hear of the end: a bar that the
    // pending tickets fill ends with the close action, and one that a video fills grants first.
    if (_firstTicketPath) {
      Action close = _closeClicked;
      if (sendEvents)
        close = [rv = _rvClicked, close] {
          CallIfSet(rv);
          CallIfSet(close);
        };
      co_return CloseWith(std::move(close));
    }
    // Outside the first-ticket path a full bar ends with the video action, even when no video
    // started the count.
    co_return CloseWith(_rvClicked);
  }
  // The bar is not full, so the player may choose again. The video action runs only after the
  // count has ended, and not at all for the opening animation.
  ShowChoices(true);
  if (sendEvents) CallIfSet(_rvClicked);
}

void AchievementOfferTicketProgressScreen::Close() { CloseWith(_closeClicked); }

// The first caller decides which action goes with the closing; later calls are dropped together
// with theirs.
void AchievementOfferTicketProgressScreen::CloseWith(Action removed) {
  if (std::exchange(_closing, true)) return;
  UiSystem::CloseScreen(*this, std::move(removed));
}

// ---- The introduction ----

void AchievementOfferOnBoardingPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_ACHIEVEMENT_OFFER_TITLE", look::Gold);
  const look::Widget ticket = look::Icon(popup.body, kTicketIcon, 260);
  look::Rays(ticket, 560);
  clips::Play(ticket, clips::Sway(ticket, 8, 2.2f));
  look::Heading(popup.body, "ID_ACHIEVEMENT_OFFER_ONBOARDING_TITLE");
  look::Paragraph(popup.body, "ID_ACHIEVEMENT_OFFER_ONBOARDING_DESC");
  _okButton = look::Button(popup.footer, "Continue", look::Green, "ID_OK");
  _closeButton = popup.close;
}

void AchievementOfferOnBoardingPopup::Init(Action closePopup) {
  _closePopup = std::move(closePopup);
  _okButton->Init([this] { OnClosePopup(); });
  _closeButton->Init([this] { OnClosePopup(); });
}

// Both buttons lead here, and only the first tap runs the callback. The popup does not close
// itself; that is left to the callback.
void AchievementOfferOnBoardingPopup::OnClosePopup() { CallIfSet(std::exchange(_closePopup, nullptr)); }

// ---- The events tile ----

void AchievementOfferEventsButton::Build(Node& root) {
  const look::Widget tile = look::Card(look::Widget(root).Size(940, 320), {940, 320}, look::Cream).Fill();
  _button = tile.Clickable().Named("AchievementOffer");
  const look::Widget ticket = look::Icon(tile, kTicketIcon, 220).Pin(anchor::Left, 40, 0);
  look::Glow(ticket, 300);
  look::Title(tile, "ID_ACHIEVEMENT_OFFER_TITLE", 64)
      .Align(anchor::Left)
      .Size(560, 84)
      .Pin(anchor::TopLeft, 300, -40);
  const look::Widget collecting = look::Column(tile, 8).Pin(anchor::BottomLeft, 300, 30);
  look::Text(collecting, "ID_ACHIEVEMENT_OFFER_COLLECT", 38).Width(580).Align(anchor::Left);
  const look::ProgressParts bar = look::ProgressBar(collecting, {560, 64});
  _barFill = bar.fill;
  _ticketslabel = bar.label;
  _collectingRoot = collecting;
  // Occupies the same spot as the collecting column, so exactly one of the two should be active at
  // a time. It starts hidden until Init knows the state.
  const look::Widget ready = look::Column(tile, 8).Pin(anchor::BottomLeft, 300, 30).Hidden();
  look::Text(ready, "ID_ACHIEVEMENT_OFFER_READY", 48, look::Green).Outline(look::Cream);
  _timeLabel = look::TimerPill(ready);
  _readyToBuyRoot = ready;
  _badge = look::Badge(tile, "!").Hidden();
}

void AchievementOfferEventsButton::Init(AchievementOfferData& data, Action onOpen) {
  _data = &data;
  CommonInit(std::move(onOpen));
  const bool unlocked = data.OfferUnlocked();
  _readyToBuyRoot->SetActive(unlocked);
  _collectingRoot->SetActive(!unlocked);
  UpdateTimer();
}

// Checks the unlock state again on each call, so the tile can switch columns without another Init.
// The nodes are touched only when the state has changed; the text is refreshed every time.
void AchievementOfferEventsButton::UpdateTimer() {
  if (!_data) return;
  const bool unlocked = _data->OfferUnlocked();
  if (_readyToBuyRoot->IsActive() != unlocked) {
    _readyToBuyRoot->SetActive(unlocked);
    _collectingRoot->SetActive(!unlocked);
  }
  unlocked ? RefreshTime() : SetTickets();
}

void AchievementOfferEventsButton::RefreshTime() {
  _timeLabel->SetText(TimeLeft(_data->GetRemainingTime(), 2));
}

void AchievementOfferEventsButton::SetTickets() {
  _ticketslabel->SetText(TicketCount(_data->Tickets(), _data->MaxTickets()));
  _barFill->SetFillAmount(float(_data->Tickets()) / float(std::max(_data->MaxTickets(), 1)));
}

// ---- A new ticket ----

void AchievementOfferNewTicket::Build(Node& root) {
  look::Widget(root).Fill();
  const look::Widget origin = look::Group(root, "Origin", {0, 0}).At(0, 200);
  _origin = origin;
  const look::Widget ticket = look::Icon(origin, kTicketIcon, 300);
  look::Rays(ticket, 640);
  // Pop-in from 0, wiggle from 0.4, and at 1.0 the pop-out begins together with the event, so the
  // projectile takes over as the large icon shrinks.
  const Clip appear = clips::PopIn(ticket, 0.4f)
                          .Add(clips::Wiggle(ticket, 10, 0.5f), 0.4f)
                          .Add(clips::PopOut(ticket, 0.2f), 1.0f)
                          .Event(1.0f, *this, &AchievementOfferNewTicket::OnAnimationDone);
  clips::Play(root, appear);
}

// The target and callback are stored before the node is activated, because the clip's event needs
// them to launch the projectile.
void AchievementOfferNewTicket::ShowAnimation(Vec3 targetPosition, Action finishCallback) {
  _targetPosition = targetPosition;
  _finishCallback = std::move(finishCallback);
  GetNode().SetActive(true);
}

void AchievementOfferNewTicket::OnAnimationDone() { LaunchProjectile(); }

void AchievementOfferNewTicket::LaunchProjectile() {
  // The projectile is a child of this node but is moved to the origin, so it appears where the
  // large icon was.
  const Ref<Node> projectile = Instantiate(kProjectileTemplate, Vec3(0), Quat(1, 0, 0, 0), GetNode());
  projectile->SetPosition(_origin->Position());
  const Ref<AchievementOfferNewTicket> self = this;
  projectile->Get<SimplifiedBezierPathProjectile>()->GoToDestination(_targetPosition, [self] {
    if (self) self->Finish();
  });
  projectile->DestroyAfter(kProjectileLifetime);
}

void AchievementOfferNewTicket::Finish() { CallIfSet(std::exchange(_finishCallback, nullptr)); }

void AchievementOfferNewTicket::Hide() { GetNode().SetActive(false); }

// ---- The tooltip ----

void AchievementOfferTooltip::Build(Node& root) {
  const look::Widget bubble =
      look::Widget(BuildBubble(root)).Named("AchievementOfferTooltip").AsRow(12).Padding(18);
  const look::Widget ticket = look::Icon(bubble, kTicketIcon, 96);
  clips::Play(ticket, clips::Wiggle(ticket, 8, 1.2f).Loop());
  _label = look::Title(bubble, "", 44);
}

void AchievementOfferTooltip::SetData(AchievementOfferFeature& feature) {
  _feature = feature;
  // One ticket is created per bubble and reused for later flights. Without a home screen on the
  // stack none is made, and the next SetData tries again.
  if (_newTicket) return;
  if (const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>()) {
    // The ticket's parent is the home screen, not the bubble, so it would survive the bubble;
    // OnDestroyed therefore destroys it explicitly.
    _newTicket =
        Instantiate<AchievementOfferNewTicket>(AchievementOfferNewTicket::kTemplate, home->GetNode());
    _newTicket->Hide();
  }
}

// Call this whenever tickets or the unlock state change. While locked it stops the timer and shows
// the count; once unlocked it shows the time at once and replaces any earlier timer with a fresh
// one.
void AchievementOfferTooltip::UpdateLabel() {
  if (!_feature) return;
  if (!_feature->IsOfferUnlocked().Value()) {
    _disposable = {};
    return SetTickets();
  }
  RefreshTime();
  _disposable = timers::Every(1, [this] { RefreshTime(); });
}

void AchievementOfferTooltip::RefreshTime() { _label->SetText(TimeLeft(_feature->GetRemainingTime(), 1)); }

void AchievementOfferTooltip::SetTickets() {
  _label->SetText(TicketCount(_feature->Tickets(), _feature->MaxTickets()));
}

void AchievementOfferTooltip::ShowTicketAnimation(Action finish) {
  // Above the home screen while the ticket lands.
  if (const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>()) {
    _orderCanvas = canvas->SortingOrder();
    canvas->SetSortingOrder(kTooltipSortingOrder);
  }
  // A delay left from an earlier ticket is cancelled before the new callback is stored. Otherwise
  // it would take the new callback and run it too early.
  _delay = {};
  _animationFinishCallback = std::move(finish);
  // With no ticket node to fly, the landing follows directly, so the label and the callback are
  // still handled.
  if (!_newTicket) return LaunchTicketAnimation();
  const Ref<AchievementOfferTooltip> self = this;
  _newTicket->ShowAnimation(GetNode().Position(), [self] {
    if (self) self->LaunchTicketAnimation();
  });
}

// The landing: the label changes only now, so the count moves when the ticket arrives and not when
// it sets off. The canvas goes back to its saved order, and the callback follows after the landing
// pause.
void AchievementOfferTooltip::LaunchTicketAnimation() {
  UpdateLabel();
  if (_newTicket) _newTicket->Hide();
  if (const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>(); canvas && _orderCanvas >= 0)
    canvas->SetSortingOrder(_orderCanvas);
  _delay =
      timers::After(kTicketLanding, [this] { CallIfSet(std::exchange(_animationFinishCallback, nullptr)); });
}

void AchievementOfferTooltip::OnDestroyed() {
  _disposable = {};
  // The flight must not end with nobody to tell: the step of the home screen waits for it. At shutdown
  // there is no screen system left to tell.
  _delay = {};
  // The callback is taken out in every case, so nothing can run it later even when it is not
  // called here.
  Action finish = std::exchange(_animationFinishCallback, nullptr);
  if (Orvalis::ServiceLocator::TryGetService<UiSystem>()) CallIfSet(finish);
  if (_newTicket) _newTicket->GetNode().Destroy();
}

// ---- The tooltip's component ----

void AchievementOfferTooltipData::Fields(Archive& archive) {
  TooltipData::Fields(archive);
  archive("_showAfterCityBuildStep", _showAfterCityBuildStep);
}

const AchievementOfferTooltipData& AchievementOfferTooltipComponent::Tuning() {
  return tuning::Get<AchievementOfferTooltipData>("AchievementOfferTooltipData");
}

void AchievementOfferTooltipComponent::Setup(AchievementOfferFeature& feature, Action tooltipClicked) {
  _feature = feature;
  SetData(Tuning(), std::move(tooltipClicked));
  // Hides a showing tooltip as soon as the offer locks again.
  _unlockDisposable = feature.IsOfferUnlocked().SubscribeToChanges(
      [this](bool unlocked) { OnAchievementOfferAvailable(unlocked); });
  if (Tuning()._showAfterCityBuildStep) {
    _cityLoadedDisposable =
        CityBuilder::CityController::OnLoaded().Subscribe([this](CityBuilder::CityController& city) {
          // Each loaded city replaces the subscription of the one before, so only the current
          // city's level-ups count.
          _buildingDisposable = city.IsOnLevelUpReactive().SubscribeToChanges([this](bool levellingUp) {
            // A show at session start does not use up the one after a build step. With that
            // setting on, 0 or 1 earlier shows still allow another and 2 do not; with it off, only
            // 0 does.
            const int allowedShows = Tuning().showOnSessionStart ? 1 : 0;
            if (!levellingUp && _shownTimesInSession <= allowedShows && Wish()) TryShowTooltip();
          });
        });
  }
  // Activating a screen other than the main screen hides the tooltip and stops the checks;
  // activating the main screen starts them again.
  _screenDisposable = UiSystem::OnScreenActivated().Subscribe(
      [this](Ref<UiPackage::UiScreen> screen) { UpdateVisibility(bool(screen.As<MainScreen>())); });
  // No activation event has arrived at this point, so the checks start as if the main screen were
  // in front.
  UpdateVisibility(true);
  CheckTooltipVisibility();
}

void AchievementOfferTooltipComponent::SetDataBeforeShow() {
  if (const Ref<AchievementOfferTooltip> bubble = _tooltipInstance.As<AchievementOfferTooltip>())
    bubble->SetData(*_feature);
}

bool AchievementOfferTooltipComponent::Wish() const {
  if (!_feature || !_feature->IsOfferUnlocked().Value()) return false;
  // The half-hour reminder is consulted only when the ordinary badge is not due, and then only
  // with little enough time left.
  return _feature->ShowBadgeIfNeeded() ||
         (_feature->GetRemainingTime() <= kHalfHour && _feature->ShowBadgeIf30min());
}

bool AchievementOfferTooltipComponent::CanShow() const { return TooltipComponent::CanShow() && Wish(); }

void AchievementOfferTooltipComponent::OnAchievementOfferAvailable(bool unlocked) {
  if (IsShowing() && !unlocked && _command) _command->ForceHideTooltip();
}

void AchievementOfferTooltipComponent::UpdateVisibility(bool isInMainScreen) {
  if (isInMainScreen) return StartCheckingVisibility();
  StopCheckingVisibility();
  if (_command) _command->ForceHideTooltip();
}

// The queue holds at most one command under this id: a missing one is added, and one already there
// is reset instead of being queued twice.
void AchievementOfferTooltipComponent::TryShowTooltip() {
  if (!_mainScreenCommandQueue) return;
  if (!_mainScreenCommandQueue->Exists(AchievementOfferCommandId)) return AddTooltipCommand();
  if (_command) _command->ResetTooltip();
}

void AchievementOfferTooltipComponent::AddTooltipCommand() {
  if (!_mainScreenCommandQueue || _mainScreenCommandQueue->Exists(AchievementOfferCommandId)) return;
  // The command holds a bare pointer to this component, which is why OnDestroyed has to take it
  // out of the queue.
  _command = std::make_shared<MainScreenTooltipCommand>(this, _data, AchievementOfferCommandId, 1);
  _mainScreenCommandQueue->AddCommand(_command);
}

void AchievementOfferTooltipComponent::UpdateLabel() {
  if (const Ref<AchievementOfferTooltip> bubble = _tooltipInstance.As<AchievementOfferTooltip>())
    bubble->UpdateLabel();
}

// Shows the bubble directly rather than through the command queue. If there is still no bubble,
// the callback runs at once, so the caller is not left waiting for a flight that never starts.
void AchievementOfferTooltipComponent::ShowTicketAnimation(Action finish) {
  if (!_tooltipInstance) ShowTooltip();
  const Ref<AchievementOfferTooltip> bubble = _tooltipInstance.As<AchievementOfferTooltip>();
  if (!bubble) return CallIfSet(finish);
  bubble->ShowTicketAnimation(std::move(finish));
}

void AchievementOfferTooltipComponent::ForceHide() {
  UpdateVisibility(false);
  // Also covers a bubble that was shown without a command, as ShowTicketAnimation can do.
  HideTooltip(1);
}

void AchievementOfferTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  if (_command && _mainScreenCommandQueue) _mainScreenCommandQueue->RemoveCommand(_command);
}

// Has to run before any of these screens or templates is created. The two reward templates share
// one component and differ only in the flag passed to Build.
void RegisterAchievementOfferTemplates() {
  UiPackage::RegisterScreen<AchievementOfferBuyScreen>();
  UiPackage::RegisterScreen<AchievementOfferTicketProgressScreen>();
  UiPackage::RegisterScreen<AchievementOfferOnBoardingPopup>();
  templates::Register<AchievementOfferEventsButton>(AchievementOfferFeature::kEventsButtonTemplate);
  templates::Register<AchievementOfferNewTicket>(AchievementOfferNewTicket::kTemplate);
  templates::Register<AchievementOfferTooltip>(AchievementOfferTooltip::kTemplate);
  templates::Register(AchievementOfferBuyScreenReward::kCoinsTemplate,
                      [](Node& root) { root.Add<AchievementOfferBuyScreenReward>().Build(root, true); });
  templates::Register(AchievementOfferBuyScreenReward::kRewardTemplate,
                      [](Node& root) { root.Add<AchievementOfferBuyScreenReward>().Build(root, false); });
  templates::Register(AchievementOfferNewTicket::kProjectileTemplate, [](Node& root) {
    look::Icon(look::Group(look::Widget(root), "Ticket", Vec2(140)), kTicketIcon, 140);
    auto& projectile = root.Add<SimplifiedBezierPathProjectile>();
    // The sparkle trail is handed to the projectile component, which LaunchProjectile later
    // fetches from the created node.
    projectile.fx = look::SparkleTrail(root);
  });
}

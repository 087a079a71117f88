/*
 * Draws the bubble for a time-limited offer and decides when it is due. Activation of the main
 * screen gives the component its queue and data and starts a check each second; another screen's
 * activation stops the checks and hides the bubble. A due check queues a command, which later
 * creates the bubble and calls its Show. Offer events only set a flag for the next check or hide a
 * bubble whose offer has expired.
 */
#include "economy/main_screen/tooltips/promotion_tooltip.h"

#include "city/controller/city_controller.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "core/utils/game_time.h"
#include "core/utils/time_utils.h"
#include "economy/main_screen/main_screen.h"
#include "economy/products/product_package_definition.h"
#include "economy/products/promotions_system.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace {

const PromotionTooltipData& Tuning() { return tuning::Get<PromotionTooltipData>("PromotionTooltipData"); }

PromotionsSystem& Promotions() { return *Orvalis::ServiceLocator::GetService<PromotionsSystem>(); }

bool HasTimeLimitedOffer() { return !Promotions().GetTimeLimitedOffers().empty(); }

bool HasRequiredLevel() {
  return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() >= Tuning().requiredLevel;
}

}  // namespace

void PromotionTooltipData::Fields(Archive& archive) {
  // Fields is not virtual and this one hides the base's, so the shared settings are handled only
  // through this call.
  TooltipData::Fields(archive);
  archive("_showOnNewOfferGenerated", showOnNewOfferGenerated);
  archive("_showAfterCityBuildStep", showAfterCityBuildStep);
}

void PromotionTooltip::Build(Node& root) {
  const look::Widget bubble = look::Widget(BuildBubble(root)).AsColumn(8).Padding(14);
  look::Icon(bubble, "icons/gift", 96);
  _titleText = look::Paragraph(bubble, "", 250).FontSize(36);
  _time = look::TimerPill(bubble);
}

// Shows the first offer in the list. With no offer the product stays null and no timer starts,
// which OnOfferExpired allows for.
void PromotionTooltip::Show() {
  const ProductList offers = Promotions().GetTimeLimitedOffers();
  if (offers.empty()) return;
  _product = offers.front();
  _titleText->SetTerm(_product->Name());
  // Fills in the time now, as the timer's first tick comes a second later.
  ShowRemainingTime();
  Own(timers::Every(1, [this] { ShowRemainingTime(); }));
}

void PromotionTooltip::ShowRemainingTime() {
  const int64_t left =
      _product->CurrentExpirationTimeSecs() - Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
  // An offer may pass its expiry while the bubble is still up: expiry 1000 at time 1003 leaves -3,
  // which is shown as 0.
  _time->SetText(Halvex::Oskerle::Utils::TimeUtils::FormatTime(std::max(double(left), 0.0), 2, true));
}

void PromotionTooltipComponent::OnCreated() {
  const auto onChanged = [this](const ProductPtr& offer) { OnOfferChanged(offer); };
  Own(Promotions().OfferGenerated().Subscribe(onChanged));
  Own(Promotions().OfferUpdated().Subscribe(onChanged));
  Own(Promotions().OfferExpired().Subscribe([this](const ProductPtr& offer) { OnOfferExpired(offer); }));
  Own(UiPackage::UiSystem::OnScreenActivated().Subscribe(
      [this](Ref<UiPackage::UiScreen> screen) { OnScreenActivated(screen); }));
  if (!Tuning().showAfterCityBuildStep) return;
  Own(CityBuilder::CityController::OnLoaded().Subscribe([this](CityBuilder::CityController& city) {
    // Each city that loads replaces the subscription to the one before.
    _buildingDisposable = city.IsOnLevelUpReactive().SubscribeToChanges([this](bool levellingUp) {
      if (!levellingUp) OnCityLevelUpEnded();
    });
  }));
}

// The queue outlives this component, and a command left in it would keep the next one's out.
void PromotionTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  if (_command) _mainScreenCommandQueue->RemoveCommand(_command);
}

void PromotionTooltipComponent::OnScreenActivated(Ref<UiPackage::UiScreen> screen) {
  const Ref<MainScreen> mainScreen = screen.As<MainScreen>();
  if (!mainScreen) {
    StopCheckingVisibility();
    if (_command) _command->ForceHideTooltip();
    return;
  }
  // Below the required level no check is started; the level is tested again at the next activation
  // of the main screen.
  if (!HasRequiredLevel()) return;
  // The queue and the data must be set before the check below: QueueCommand does nothing without a
  // queue, and copies the display time from the data into a new command.
  SetupCommandQueue(MainScreenCommandQueue::ShopTooltips());
  SetData(Tuning(), [mainScreen] { mainScreen->OpenShop(); });
  StartCheckingVisibility();
  // The screen's tooltip pass may come before the first second is over.
  CheckTooltipVisibility();
}

// Skips CanShow, so the interval between shows does not hold it back. With showOnSessionStart a
// count of 0 or 1 passes and 2 does not; without it only 0 passes.
void PromotionTooltipComponent::OnCityLevelUpEnded() {
  const int allowedShows = Tuning().showOnSessionStart ? 1 : 0;
  if (_shownTimesInSession <= allowedShows && HasRequiredLevel() && HasTimeLimitedOffer()) TryShowTooltip();
}

void PromotionTooltipComponent::OnOfferChanged(const ProductPtr& offer) {
  // Only marks the bubble as due. The next check finds the flag in CanShow, and ShowTooltip clears
  // it.
  if (Tuning().showOnNewOfferGenerated && !IsShowing() && offer && offer->IsTimeLimited()) _forceShow = true;
}

void PromotionTooltipComponent::OnOfferExpired(const ProductPtr& offer) {
  const Ref<PromotionTooltip> bubble = _tooltipInstance.As<PromotionTooltip>();
  if (!offer || !bubble || !bubble->GetProduct() || !_command) return;
  if (bubble->GetProduct()->PackageId() == offer->PackageId()) _command->ForceHideTooltip();
}

bool PromotionTooltipComponent::CanShow() const {
  // Even a forced show needs a running offer, or the bubble would come up with no name and no
  // time.
  return TooltipComponent::CanShow() && HasTimeLimitedOffer();
}

void PromotionTooltipComponent::TryShowTooltip() { QueueCommand(_command, PromotionCommandId, 1); }

/*
 * Runs timed store offers one after another from saved deadlines, which tell whether an offer is
 * on sale, in the gap after it, or due to be replaced. The home-screen command asks the feature
 * for a new promotion; the rules controller picks a package and records its deadlines before the
 * UI controller shows it. A granted purchase comes back through the feature, which ends the sale
 * and starts the gap that follows a purchase. Feature, rules and debug actions work on the same
 * saved data, so a change made by one shows at the next check of another.
 */
#include "features/promo/promo_iap_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/player/player_data_system.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/sheets/economy_records.h"
#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "features/promo/promo_iap_screens.h"
#include "online/tavik/halvex_tavik.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_data.h"

using Orvalis::ServiceLocator;

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

Orvalis::TrackingStatusData& StatusData() {
  return ServiceLocator::GetService<GameTrackingSystem>()->GetTrackingData().StatusData();
}

}  // namespace

void PromoIAPData::Part::Fields(Archive& archive) {
  archive("_firstPromotion", _firstPromotion);
  archive("_currentPromoId", _currentPromoId);
  archive("_lastPromoPurchasedId", _lastPromoPurchasedId);
  archive("_expiracyTime", _expiracyTime);
  archive("_betweenPromosTime", _betweenPromosTime);
}

void PromoIAPData::Part::InternalReset() {
  _firstPromotion = true;
  _currentPromoId.clear();
  _lastPromoPurchasedId.clear();
  _expiracyTime = -1;
  _betweenPromosTime = -1;
}

PromoIAPData::PromoIAPData() : JsonComposedPersistentData(kKey) { AddData(_part); }

void PromoIAPData::Fields(Archive& archive) { archive("_promoIAPData", _part); }

// Started at 1000 with 3600 seconds on sale and a gap of 7200, the offer ends at 4600 and the gap
// at 11800. The second sum reads the expiry stored on the line before it, so those two must keep
// their order.
void PromoIAPData::OnPromoStart(const std::string& promoId, int expirationSeconds, int missedGapSeconds) {
  _part.Store(_part._firstPromotion, false);
  _part.Store(_part._currentPromoId, promoId);
  _part.Store(_part._lastPromoPurchasedId, "");
  _part.Store(_part._expiracyTime, Now() + expirationSeconds);
  _part.Store(_part._betweenPromosTime, _part._expiracyTime + missedGapSeconds);
}

// Replaces the schedule of a missed offer with one counted from the purchase: bought at 2000 with
// a gap of 600, the expiry becomes 0 and the gap ends at 2600. The current id stays saved, and its
// copy tells SetupPromotion later that the offer was bought.
void PromoIAPData::OnPromoPurchased(int purchasedGapSeconds) {
  _part.Store(_part._lastPromoPurchasedId, _part._currentPromoId);
  _part.Store(_part._expiracyTime, 0);
  _part.Store(_part._betweenPromosTime, Now() + purchasedGapSeconds);
}

// The comparison is strict: at the deadline's own second the remaining time is 0 and the offer
// still runs, and it counts as expired from the next second.
bool PromoIAPData::Expired() const { return _part._expiracyTime < Now(); }
bool PromoIAPData::BetweenPromosExpired() const { return _part._betweenPromosTime < Now(); }
int64_t PromoIAPData::GetRemainingTime() const { return _part._expiracyTime - Now(); }
int64_t PromoIAPData::GetRemainingTimeBetweenPromos() const { return _part._betweenPromosTime - Now(); }

// Takes seconds, and pulls both deadlines back equally so that the gap keeps its length.
void PromoIAPData::DEBUG_PassHours(int64_t seconds) {
  _part.Store(_part._expiracyTime, _part._expiracyTime - seconds);
  _part.Store(_part._betweenPromosTime, _part._betweenPromosTime - seconds);
}

void PromoIAPData::DEBUG_EndPromo() { _part.Store(_part._expiracyTime, 0); }
void PromoIAPData::DEBUG_EndTimeBetweenPromos() { _part.Store(_part._betweenPromosTime, 0); }

PromoIAPTracking::PromoIAPTracking()
    : _gameTrackingSystem(ServiceLocator::GetService<GameTrackingSystem>()) {}

void PromoIAPTracking::PromoOfferPopupShow(const std::string& promoId, int timeLeft,
                                           Tracking::TransactionSubPlacement placement) {
  PromoTrackEvent("PromoOfferPopupShow", promoId, timeLeft, placement);
}

void PromoIAPTracking::PromoOfferIconShow(const std::string& promoId, int timeLeft,
                                          Tracking::TransactionSubPlacement placement) {
  PromoTrackEvent("PromoOfferIconShow", promoId, timeLeft, placement);
}

void PromoIAPTracking::PromoTrackEvent(const std::string& eventName, const std::string& promoId, int timeLeft,
                                       Tracking::TransactionSubPlacement placement) {
  if (!_gameTrackingSystem) return;
  EventParams parameters = _gameTrackingSystem->GetStatusParams();
  parameters.Add("ProductId", promoId);
  parameters.Add("TimeLeft", timeLeft);
  parameters.Add("PromoPlacement", Tracking::ToString(placement));
  _gameTrackingSystem->TrackEvent(eventName, parameters);
}

PromoIAPRulesController::PromoIAPRulesController(PromoIAPFeature& feature,
                                                 const RemoteSettingsSystem& remoteSettings,
                                                 const PromotionsSystem& promotions)
    : _settings(remoteSettings.GetConfigModel<rcm::RCM_PromoIAP>()),
      _promotionsSystem(promotions),
      _data(feature.Data()) {
  if (feature.HasRequiredLevel() && !_data.CurrentPromoId().empty()) SetupPromotionInProgress();
}

ProductPtr PromoIAPRulesController::StorePackage(const PromoPackage& package) const {
  if (!package.promoPackage) return nullptr;
  return _promotionsSystem.GetInAppProductByProductId(package.promoPackage->productId);
}

// An id that isn't found gives the first non-null entry, so a saved promotion that has left the
// remote settings still resolves to a package. A non-null result therefore doesn't prove that the
// id matched.
const PromoPackage* PromoIAPRulesController::GetPromoPackageById(const std::string& id) const {
  if (!_settings) return nullptr;
  const PromoPackage* first = nullptr;
  for (const PromoPackage* package : _settings->promoPackages) {
    if (!package) continue;
    if (!first) first = package;
    if (package->id == id) return package;
  }
  return first;
}

// Takes the first package in sheet order that costs at least the given price, not the cheapest:
// with packages at 10 and 5 and a price of 4 it returns the one at 10. For a price of 20, which
// neither reaches, the search ends with a floor of 0 and gives the dearest, again 10.
const PromoPackage* PromoIAPRulesController::GetPromoPackage(float price) const {
  if (!_settings) return nullptr;
  for (const PromoPackage* package : _settings->promoPackages) {
    if (!package) continue;
    const ProductPtr store = StorePackage(*package);
    if (store && store->Price() >= price) return package;
  }
  if (price > 0) {
    const PromoPackage* highest = GetHighestPromoByMinPrice(price);
    return highest ? highest : GetHighestPromoByMinPrice(0);
  }
  return GetPromoPackageById("");
}

// Finds the dearest package by raising the floor at each match. For 3, 8, 8 and a floor of 5, the
// 3 is skipped, the first 8 lifts the floor to 8, and the second 8 replaces it because an equal
// price passes.
const PromoPackage* PromoIAPRulesController::GetHighestPromoByMinPrice(float price) const {
  if (!_settings) return nullptr;
  const PromoPackage* result = nullptr;
  float least = price;
  for (const PromoPackage* package : _settings->promoPackages) {
    if (!package) continue;
    const ProductPtr store = StorePackage(*package);
    if (!store || store->Price() < least) continue;
    result = package;
    least = store->Price();
  }
  return result;
}

// Finds the dearest product in the purchase history. Ids without a store product are skipped, the
// counts play no part, and on equal prices the one met first stays.
ProductPtr PromoIAPRulesController::GetPurchaseDoneWithTierPrice() const {
  ProductPtr best;
  for (const auto& [boughtId, count] : StatusData().Purchases()) {
    const ProductPtr store = _promotionsSystem.GetInAppProductByProductId(boughtId);
    if (store && (!best || store->Price() > best->Price())) best = store;
  }
  return best;
}

// Lets a dear regular purchase raise the planned offer. A regular product at 10 against a planned
// promotion at 5 starts a search with 5 as its floor; at 5 against 5, or with either product not
// found, the result is null and the plan stands.
const PromoPackage* PromoIAPRulesController::GetPromoFromLastPossiblePurchase(
    const PromoPackage& package) const {
  const std::string& lastRegular = StatusData().LastNoPromoProductPurchased();
  if (lastRegular.empty()) return nullptr;
  const ProductPtr regular = _promotionsSystem.GetInAppProductByProductId(lastRegular);
  const ProductPtr promo = StorePackage(package);
  if (!regular || !promo || regular->Price() <= promo->Price()) return nullptr;
  return GetHighestPromoByMinPrice(promo->Price());
}

void PromoIAPRulesController::StartPromo(const PromoPackage& package) {
  _data.OnPromoStart(package.id, package.expirationTime, package.delayBetweenMissedPromos);
}

void PromoIAPRulesController::StartFirstSuitable(float price) {
  if (const PromoPackage* package = GetPromoPackage(price)) {
    StartPromo(*package);
    _currentPromoPackage = package;
  }
}

// The first promotion is chosen by past spending, later ones by a step along the chain. While
// either deadline still lies ahead, the call keeps the saved promotion and its times, so asking
// early doesn't restart an offer.
void PromoIAPRulesController::SetupPromotion() {
  if (_data.FirstPromotion()) {
    float price = 0;
    if (StatusData().TotalPurchases() > 0) {
      if (const ProductPtr paid = GetPurchaseDoneWithTierPrice()) price = paid->Price();
    }
    return StartFirstSuitable(price);
  }
  if (_data.CurrentPromoId().empty()) {
    logging::Error("Cannot find latest PromoId, so we restart with the first one");
    return StartFirstSuitable(0);
  }
  if (!_data.Expired() || !_data.BetweenPromosExpired()) {
    _currentPromoPackage = GetPromoPackageById(_data.CurrentPromoId());
    return;
  }
  // Read before StartPromo overwrites the saved ids. A missed offer steps back and a bought one
  // moves on: in a chain of small, medium and large, missing medium leads to small and buying it
  // leads to large.
  const bool missed = _data.LastPromoPurchasedId().empty();
  const PromoPackage* last =
      GetPromoPackageById(missed ? _data.CurrentPromoId() : _data.LastPromoPurchasedId());
  const PromoPackage* next = last ? (missed ? last->previousPromo : last->nextPromo) : nullptr;
  // The sheet links every promotion both ways; a chain that ends all the same begins again.
  if (!next) return StartFirstSuitable(0);
  // The regular purchase is reset once it has raised an offer, so that it isn't weighed again for
  // the following one.
  if (const PromoPackage* raised = GetPromoFromLastPossiblePurchase(*next)) {
    StatusData().ResetLastPurchaseNoPromo();
    next = raised;
  }
  StartPromo(*next);
  _currentPromoPackage = next;
}

void PromoIAPRulesController::SetupPromotionInProgress() {
  if (_data.Expired() && _data.BetweenPromosExpired()) return;
  _currentPromoPackage = GetPromoPackageById(_data.CurrentPromoId());
}

// Looks the package up on first need, reports its id to the status data then, and afterwards
// returns the stored pointer. Deadlines aren't checked, so during the gap this still gives the
// offer that has ended.
const PromoPackage* PromoIAPRulesController::CurrentPromoPackage() {
  if (!_currentPromoPackage && !_data.CurrentPromoId().empty()) {
    _currentPromoPackage = GetPromoPackageById(_data.CurrentPromoId());
    if (_currentPromoPackage) StatusData().SetPromoPackage(_currentPromoPackage->id);
  }
  return _currentPromoPackage;
}

// Restarts both deadlines whatever is running; an unknown id starts the first package, through the
// fallback of the lookup.
void PromoIAPRulesController::DEBUG_ForcePromo(const std::string& promoId) {
  _currentPromoPackage = GetPromoPackageById(promoId);
  if (_currentPromoPackage) StartPromo(*_currentPromoPackage);
}

PromoIAPCommand::PromoIAPCommand(PromoIAPFeature& feature)
    : MainScreenCommand(PromoIAPFeature::PromoIAPId, 1), _feature(feature) {}

bool PromoIAPCommand::CanExecute() {
  if (!_feature || !_feature->HasRequiredLevel() || !Halvex::Tavik::Core::HalvexTavikBehaviour::IsStarted())
    return false;
  const PromoIAPData& data = _feature->Data();
  return data.FirstPromotion() || (!data.CurrentPromoId().empty() && data.BetweenPromosExpired());
}

// Uses the feature untested, so CanExecute must have passed first. Finish travels along as the
// callback, which ends the command when the popup's flow ends, or at once if there is no package
// to show.
void PromoIAPCommand::OnExecute() {
  _feature->StartNewPromotion(Tracking::TransactionSubPlacement::promo_iap_automatic_shown,
                              [this] { Finish(); });
}

// Defined here because the header only forward-declares PromoIAPUiController, and destroying its
// unique_ptr needs the complete type from promo_iap_screens.h.
PromoIAPFeature::PromoIAPFeature() = default;
PromoIAPFeature::~PromoIAPFeature() = default;

std::shared_ptr<JsonComposedPersistentData> PromoIAPFeature::CreateData() {
  return std::make_shared<PromoIAPData>();
}

std::shared_ptr<FeatureDebug> PromoIAPFeature::CreateDebug() {
  return std::make_shared<PromoIAPDebug>(*this);
}

// Tracking is built first because the UI controller takes a reference to it. The rules controller
// reads the saved data in its constructor, so that data must already exist.
void PromoIAPFeature::Enable() {
  _tracking = std::make_unique<PromoIAPTracking>();
  _uiController = std::make_unique<PromoIAPUiController>(*this, *_tracking);
  _rulesController =
      std::make_unique<PromoIAPRulesController>(*this, *ServiceLocator::GetService<RemoteSettingsSystem>(),
                                                *ServiceLocator::GetService<PromotionsSystem>());
  _mainCommand = std::make_shared<PromoIAPCommand>(*this);
  MainScreenCommandQueue::Main().AddCommand(_mainCommand);
  Disposables.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()->ProductPurchased().Subscribe(
      [this](const ProductPtr& package) { OnProductGranted(package); }));
}

// The rules and tracking objects stay until the next Enable replaces them. The command leaves its
// member before the queue is told to remove it, so a repeated call finds nothing left to take out.
void PromoIAPFeature::Disable() {
  if (_uiController) _uiController->DeInit();
  _uiController.reset();
  if (_mainCommand) MainScreenCommandQueue::Main().RemoveCommand(std::exchange(_mainCommand, nullptr));
}

bool PromoIAPFeature::HasRequiredLevel() const {
  if (!ServiceLocator::TryGetService<PlayerDataSystem>()) return false;
  return IsRightLevel();
}

bool PromoIAPFeature::IsPromoActive() const {
  const PromoIAPData* data = GetData<PromoIAPData>();
  return data && !data->CurrentPromoId().empty() && !data->Expired();
}

const PromoPackage* PromoIAPFeature::CurrentPromoPackage() const {
  return _rulesController ? _rulesController->CurrentPromoPackage() : nullptr;
}

// The saved id outlives the sale, so the activity check is what makes this null during the gap.
ProductPtr PromoIAPFeature::CurrentProduct() const {
  const PromoPackage* package = IsPromoActive() ? CurrentPromoPackage() : nullptr;
  if (!package || !package->promoPackage) return nullptr;
  return ServiceLocator::GetService<PromotionsSystem>()->GetInAppProductByProductId(
      package->promoPackage->productId);
}

// Setup has to precede the screen, which reads the chosen package and its deadline. Without a UI
// controller the callback still runs, or the waiting command would not finish.
void PromoIAPFeature::StartNewPromotion(Tracking::TransactionSubPlacement placement, Action iapCallback) {
  if (_rulesController) _rulesController->SetupPromotion();
  if (_uiController) return _uiController->ShowIAPScreen(placement, std::move(iapCallback));
  CallIfSet(iapCallback);
}

void PromoIAPFeature::DEBUG_ForcePromo(const std::string& promoId) {
  if (_rulesController) _rulesController->DEBUG_ForcePromo(promoId);
}

// Where the purchase grants the package, before the save is written: no kill may leave the package granted
// and the promotion still on sale.
void PromoIAPFeature::OnProductGranted(const ProductPtr& package) {
  if (!package || !ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) return;
  // Both are read while the sale is open, since OnPromoPurchased ends it and CurrentProduct is
  // null from then on. That also makes a second grant of the same package leave the gap as it was
  // set.
  const ProductPtr current = CurrentProduct();
  const PromoPackage* promo = CurrentPromoPackage();
  if (!current || !promo || current->PackageId() != package->PackageId()) return;
  Data().OnPromoPurchased(promo->delayBetweenPurchasedPromos);
}

void PromoIAPDebug::ResetPurchases() { StatusData().DEBUG_ResetPurchases(); }

SRPromoIAPDebug::SRPromoIAPDebug(PromoIAPFeature& feature)
    : SRDebugFeature(feature), PromoId(feature.Data().CurrentPromoId()) {}

PromoIAPDebug& SRPromoIAPDebug::Debug() const { return Companion<PromoIAPDebug>(); }

void SRPromoIAPDebug::DescribeFeature(DebugOptions& options) {
  options.Whole(
      "Hours", [this] { return Hours; }, [this](int64_t hours) { Hours = int(hours); }, {{0, 100000}});
  // Editing the id starts nothing until ForcePromo is pressed.
  options.Text("PromoId", [this] { return PromoId; }, [this](std::string id) { PromoId = std::move(id); });
  options.Button("PassHours通过几个小时", [this] { Debug().PassHours(Hours); });
  options.Button("EndPromo结束促销", [this] { Debug().EndPromo(); });
  options.Button("EndTimeBetweenPromos促销之间的结束时间", [this] { Debug().EndTimeBetweenPromos(); });
  options.Button("ForcePromo立刻促销", [this] { Debug().ForcePromo(PromoId); });
  options.Button("ResetPurchases重置购买", [this] { Debug().ResetPurchases(); });
  options.Button("ResetData重置数据", [this] { Debug().ResetData(); });
}

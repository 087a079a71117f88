/*
 * Loads the catalogue and moves the player's single offer from one package to the next. The offer
 * is stored in the shop data, while _currentProduct is the matching package object and carries a
 * copy of the expiry. A timer checks each second whether the offer has ended, PickNextOffer
 * chooses the successor, and observers are told. A change of the remote settings replaces all
 * packages, so the stored offer is then tied to the new objects. The shop queries filter copies of
 * the catalogue's lists.
 */
#include "economy/products/promotions_system.h"

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "economy/purchases/purchase_system.h"
#include "engine/async/timers.h"
#include "online/ads/ads_system.h"

using Orvalis::ServiceLocator;

namespace {

constexpr size_t kMostRewardsWithoutNoAds = 3;
constexpr int kDebugSecondsLeft = 5;

ShopData& Shop() { return PlayerData::Current().GetShopData(); }

ProductsSettings LoadCatalogue() {
  return {*ServiceLocator::GetService<RemoteSettingsSystem>(), RemoteSettingsSystem::RCMDefaultId};
}

bool IsOffered(const ProductPtr& package, const Offer& offer) {
  return package && package->PackageId() == offer.packageId;
}

// The key is called through each pointer, so the list must hold no nulls. The callers pass lists
// that GetAllProducts has filtered.
ProductPtr FindBy(const ProductList& packages, const std::string& (ProductPackageDefinition::*key)() const,
                  std::string_view id) {
  const auto found = std::ranges::find(packages, id, key);
  return found == packages.end() ? nullptr : *found;
}

}  // namespace

void PromotionsSystem::OnAllSystemsReady() {
  _productsSettings = LoadCatalogue();
  PreLevelBoosterSettings::Instance().SyncWithRemote();
  _subscriptions.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()->ProductPurchased().Subscribe(
      [this](const ProductPtr& package) { OnProductPurchased(package); }));

  // The saved offer is tied to its package before the first check, so that an expiry is announced
  // with the right product. The direct call spares a new player the wait for the timer's first
  // tick.
  _currentProduct = GetProductFromOffer(Shop().CurrentOffer());
  CheckOfferExpired();
  _subscriptions.Add(timers::Every(1, [this] { CheckOfferExpired(); }));

  _subscriptions.Add(ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowInterstitialFlag.Subscribe(
      [this](bool canShow) {
        if (canShow) AddNoAdsToBundles();
      }));
  _subscriptions.Add(ServiceLocator::GetService<RemoteSettingsSystem>()->OnRemoteSettingsUpdated().Subscribe(
      [this] { UpdateProductsSettings(); }));
}

ProductList PromotionsSystem::GetCurrentOfferPackages() const {
  ProductList packages{_productsSettings.BeginnersProduct};
  if (_currentProduct) packages.push_back(_currentProduct);
  std::ranges::copy(_productsSettings.AlternativeToOfferProducts, std::back_inserter(packages));
  packages.back() = _productsSettings.NoAdsBoostedProduct;
  return GetAllProducts(std::move(packages));
}

ProductList PromotionsSystem::GetTimeLimitedOffers() const {
  ProductList packages = GetCurrentOfferPackages();
  // Nulls are already gone here, because GetCurrentOfferPackages ends with GetAllProducts.
  std::erase_if(packages, [](const ProductPtr& package) { return !package->IsTimeLimited(); });
  return packages;
}

ProductList PromotionsSystem::GetDefaultShopPackages() const {
  ProductList packages = GetInAppProducts(_productsSettings.DefaultShop);
  packages.push_back(_productsSettings.NoAdsBoostedProduct);
  // The bundle is appended after the filtering and may be null, so null is tested again before the
  // package is read.
  std::erase_if(packages,
                [this](const ProductPtr& package) { return !package || IsProductConsumed(*package); });
  return packages;
}

// With a limit of 3, the package is consumed from the third purchase on. One without a limit is
// never consumed.
bool PromotionsSystem::IsProductConsumed(const ProductPackageDefinition& package) const {
  return package.HasLimitedAmount() &&
         Shop().GetPurchasedAmount(package.PackageId()) >= package.AvailableAmount();
}

ProductList PromotionsSystem::GetAllProducts(ProductList packages) {
  std::erase_if(packages, [](const ProductPtr& package) { return !package || !package->IsValid(); });
  return packages;
}

ProductList PromotionsSystem::GetInAppProducts(ProductList packages) {
  // Nulls must be removed first, as the next filter dereferences each entry.
  packages = GetAllProducts(std::move(packages));
  std::erase_if(packages, [](const ProductPtr& package) { return !package->IsInAppPurchase(); });
  return packages;
}

ProductPtr PromotionsSystem::GetInAppProductByProductId(std::string_view id) const {
  return FindBy(GetAllInAppProducts(), &ProductPackageDefinition::ProductId, id);
}

ProductPtr PromotionsSystem::GetInAppProductByPackageId(std::string_view id) const {
  return FindBy(GetAllInAppProducts(), &ProductPackageDefinition::PackageId, id);
}

ProductPtr PromotionsSystem::GetProductByPackageId(std::string_view id) const {
  return FindBy(GetAllProducts(), &ProductPackageDefinition::PackageId, id);
}

void PromotionsSystem::OfferPurchased() { Shop().OfferPurchased(); }

void PromotionsSystem::RenewLimitedProducts() {
  for (ProductData& bought : Shop().BoughtPackages()) {
    const auto package = _productsSettings.GetProduct(bought.productId);
    if (package && package->HasLimitedAmount()) bought.amount = 0;
  }
  PlayerData::Current().SaveToFileLater();
}

void PromotionsSystem::DebugResetData() {
  _currentProduct = nullptr;
  Shop().DebugResetData();
}

void PromotionsSystem::DebugExpireCurrentOfferByTime() {
  Offer& offer = Shop().CurrentOffer();
  if (offer.expiryTimeStampSecs <= 0) return;
  // The stored offer and the package each hold the expiry, so both are moved to five seconds from
  // now.
  offer.expiryTimeStampSecs = Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp() + kDebugSecondsLeft;
  if (_currentProduct) _currentProduct->Setup(offer.expiryTimeStampSecs);
}

void PromotionsSystem::OnProductPurchased(const ProductPtr& package) {
  // A video that pays only a part of the price must not use the offer up.
  const bool granted = ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward;
  // Package ids are compared rather than pointers, since a reload may have replaced the object
  // that was bought.
  if (granted && _currentProduct && package->PackageId() == _currentProduct->PackageId()) OfferPurchased();
}

// The offer is passed by non-const reference because SetupOffer may rewrite its store id. Null
// means that there is no valid offer or that none of the three packages matches it.
ProductPtr PromotionsSystem::GetProductFromOffer(Offer& offer) const {
  if (!offer.IsValid()) return nullptr;
  for (const ProductPtr& package : {_productsSettings.StarterProduct, _productsSettings.ConversionProduct,
                                    _productsSettings.PayerProduct}) {
    if (package && SetupOffer(*package, offer)) return package;
  }
  return nullptr;
}

bool PromotionsSystem::SetupOffer(ProductPackageDefinition& package, Offer& offer) {
  if (package.PackageId() != offer.packageId) return false;
  if (package.ProductId() != offer.productId) {
    offer.productId = package.ProductId();
    package.ActivateOffer(0);
  }
  package.Setup(offer.expiryTimeStampSecs);
  return true;
}

// A valid offer that has not expired ends the check at once. Otherwise the successor must be
// picked before SetCurrentOffer, because PickNextOffer reads the ended offer from the shop data.
// The package then takes its expiry from the stored offer, so that the two agree before observers
// are told.
void PromotionsSystem::CheckOfferExpired() {
  if (const Offer& offer = Shop().CurrentOffer(); offer.IsValid()) {
    if (!offer.Expired()) return;
    onOfferExpired.OnNext(_currentProduct);
  }
  const ProductPtr next = PickNextOffer();
  if (!next) return;
  _currentProduct = next;
  Shop().SetCurrentOffer(next->NewOffer());
  next->Setup(Shop().CurrentOffer().expiryTimeStampSecs);
  onOfferGenerated.OnNext(next);
}

// A player without a valid offer gets the starter. If a starter with a limit of 1 ends with an
// amount of 1 left, the conversion offer follows; with 0 left, or after any other package, it is
// the payer product. The result is null if the chosen product is not in the catalogue.
ProductPtr PromotionsSystem::PickNextOffer() {
  const Offer& ended = Shop().CurrentOffer();
  if (!ended.IsValid()) return _productsSettings.StarterProduct;
  if (_currentProduct) _currentProduct->ResetExpirationTime();
  if (!IsOffered(_productsSettings.StarterProduct, ended) || ended.amount <= 0)
    return _productsSettings.PayerProduct;
  // Drops a variant selected earlier, so that NewOffer takes the id, limit and duration of the
  // package itself.
  if (_productsSettings.ConversionProduct) _productsSettings.ConversionProduct->DeactivateOffer();
  return _productsSettings.ConversionProduct;
}

void PromotionsSystem::AddNoAdsToBundles() {
  const auto ads = ServiceLocator::GetService<Orvalis::AdsSystem>();
  if (!ads->CanShowInterstitial()) return;
  for (const ProductPtr& package : _productsSettings.AllProductsList) {
    if (package == _productsSettings.NoAdsProduct || package == _productsSettings.NoAdsBoostedProduct)
      continue;
    // Three rewards are too few and four are enough, provided the price reaches the threshold set
    // by the ads system.
    const bool isBig = package->Rewards().size() > kMostRewardsWithoutNoAds &&
                       package->Price() >= ads->ShowNoAdsInBundleAboveXPrice();
    // The amount is tested so that a repeated call does not add a second NoAds reward.
    if (isBig && package->GetAmount(ERewardType::NoAds) == 0) package->AddReward(ERewardType::NoAds, 1);
  }
}

void PromotionsSystem::UpdateProductsSettings() {
  ProductsSettings reloaded = LoadCatalogue();
  Offer& offer = Shop().CurrentOffer();
  // The roles are compared with the old catalogue, so this has to happen before it is replaced.
  // The stored offer takes over the ids of the new package in the same role.
  for (const auto role : {&ProductsSettings::BeginnersProduct, &ProductsSettings::StarterProduct,
                          &ProductsSettings::ConversionProduct}) {
    if (!IsOffered(_productsSettings.*role, offer) || !(reloaded.*role)) continue;
    offer.packageId = (reloaded.*role)->PackageId();
    offer.productId = (reloaded.*role)->ProductId();
    // The offer now carries new ids, so going on could match it to another role by mistake.
    break;
  }
  _productsSettings = std::move(reloaded);
  _currentProduct = GetProductFromOffer(offer);
  Shop().ForceSaveOffer();
  // The reloaded packages have only the rewards of the sheet, so the NoAds reward has to be added
  // again.
  AddNoAdsToBundles();
  if (_currentProduct) onOfferUpdated.OnNext(_currentProduct);
}

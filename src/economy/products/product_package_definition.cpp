/*
 * Wraps a product record of the sheet and adds the state that changes at run time: the rewards,
 * the selected variant and the running expiry. Store id, limit and duration come from the selected
 * variant, or from the record while none is selected, so NewOffer describes whichever is active.
 * The records are held by pointer and not owned, so they must outlive the package.
 */
#include "economy/products/product_package_definition.h"

#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "online/ads/ads_system.h"
#include "online/tavik/halvex_tavik.h"

ProductPackageDefinition::ProductPackageDefinition(const rcm::RCM_Product& product)
    : _remotePackage(&product),
      _rewards(RewardDefinition::CreateRewards(product.rewards)),
      _offerTag(GetTagFromName(product.offerTag)) {
  for (const rcm::RCM_Offer* offer : product.offers) {
    // Empty entries are skipped, so the index given to ActivateOffer counts only the variants kept
    // here.
    if (offer) _offers.emplace_back(*offer);
  }
}

OfferTag ProductPackageDefinition::GetTagFromName(std::string_view name) {
  if (name == "None") return OfferTag::None;
  if (name == "Offer") return OfferTag::Offer;
  if (name == "BestOffer") return OfferTag::BestOffer;
  if (name == "MostPopular") return OfferTag::MostPopular;
  if (name != "Invalid") QelDebug::Log(fmt::format("Failed to parse OfferTag: {}", name));
  return OfferTag::Invalid;
}

LayoutType ProductPackageDefinition::GetLayoutTypeFromName(std::string_view name) {
  if (name == "Small") return LayoutType::Small;
  if (name == "NoAdsBoosted") return LayoutType::NoAdsBoosted;
  // The layout is parsed on each GetLayoutType call, so an unknown name is logged each time it is
  // read.
  if (name != "Big") QelDebug::Log(fmt::format("Failed to parse LayoutType: {}", name));
  return LayoutType::Big;
}

std::string ProductPackageDefinition::GetLocalizedProductPrice() const { return fmt::to_string(Price()); }

float ProductPackageDefinition::GetProductPrice() const {
  const auto info = HalvexTavik::GetLocalizedProductPriceInfo(ProductId());
  return info ? static_cast<float>(info->price) : -1;
}

std::string ProductPackageDefinition::GetOriginalLocalizedPrice() const {
  return HalvexTavik::GetLocalizedProductPrice(_remotePackage->productId).value_or("");
}

const std::vector<RewardDefinition>& ProductPackageDefinition::Rewards() const {
  const auto ads = Orvalis::ServiceLocator::TryGetService<Orvalis::AdsSystem>();
  if (ads && !ads->CanShowInterstitial()) {
    // This changes the stored list, although the method is const. References or iterators into the
    // rewards must not be kept across another call.
    std::erase_if(_rewards, [](const RewardDefinition& reward) { return reward.Type == ERewardType::NoAds; });
  }
  return _rewards;
}

int ProductPackageDefinition::GetAmount(ERewardType type) const {
  const auto& rewards = Rewards();
  const auto found = std::ranges::find(rewards, type, &RewardDefinition::Type);
  return found == rewards.end() ? 0 : found->Amount;
}

void ProductPackageDefinition::RemoveReward(ERewardType type) {
  std::erase_if(_rewards, [type](const RewardDefinition& reward) { return reward.Type == type; });
}

const std::string& ProductPackageDefinition::ProductId() const {
  return IsOfferActive() ? ActiveOffer().productId : _remotePackage->productId;
}

int ProductPackageDefinition::AvailableAmount() const {
  return IsOfferActive() ? ActiveOffer().amount : _remotePackage->amount;
}

int64_t ProductPackageDefinition::ExpirationTimeSecs() const {
  return IsOfferActive() ? ActiveOffer().expirationTime : _remotePackage->expirationTime;
}

// A limit of 0 or less counts as unlimited and is written as -1, while a limit of 2 stays 2. The
// duration becomes a point in time: a clock at 1000 and a duration of 3600 give 4600.
Offer ProductPackageDefinition::NewOffer() const {
  Offer offer{.amount = HasLimitedAmount() ? AvailableAmount() : -1,
              .packageId = PackageId(),
              .productId = ProductId()};
  if (ExpirationTimeSecs() > 0)
    offer.expiryTimeStampSecs =
        Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp() + ExpirationTimeSecs();
  return offer;
}

void ProductPackageDefinition::ActivateOffer(int index) {
  // This check keeps the index valid for ActiveOffer, which does none of its own.
  if (index >= 0 && index < std::ssize(_offers)) _selectedOffer = index;
}

void ProductPackageDefinition::DeactivateOffer() {
  _selectedOffer = -1;
  ResetExpirationTime();
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/offer.h"
#include "economy/rewards/reward_definition.h"
#include "economy/sheets/economy_records.h"

// The ribbon on a product's shelf.
enum class OfferTag { Invalid = -2, None = -1, Offer = 0, BestOffer = 1, MostPopular = 2 };

// The kind of shelf that shows a product.
enum class LayoutType { Big = 0, Small = 1, NoAdsBoosted = 2 };

// A variant of a package, with a store id, limit and duration of its own.
class ProductOfferDefinition {
 public:
  explicit ProductOfferDefinition(const rcm::RCM_Offer& remote) : _remote(&remote) {}
  const rcm::RCM_Offer& Remote() const { return *_remote; }

 private:
  const rcm::RCM_Offer* _remote;
};

// Something the player can buy, over its record in the product sheet. With a store id it is paid in
// rewarded videos, without one in coins.
class ProductPackageDefinition {
 public:
  explicit ProductPackageDefinition(const rcm::RCM_Product& product);

  // By exact name; anything else is Invalid, and Big.
  static OfferTag GetTagFromName(std::string_view name);
  static LayoutType GetLayoutTypeFromName(std::string_view name);

  const std::string& PackageId() const { return _remotePackage->packageId; }
  // Localisation terms.
  const std::string& Name() const { return _remotePackage->name; }
  const std::string& Description() const { return _remotePackage->description; }
  OfferTag GetOfferTag() const { return _offerTag; }
  LayoutType GetLayoutType() const { return GetLayoutTypeFromName(_remotePackage->layoutType); }
  // No server disables a package in this edition.
  bool IsValid() const { return true; }

  // Whether it is paid in videos.
  bool IsInAppPurchase() const { return !_remotePackage->productId.empty(); }
  float Price() const { return _remotePackage->price; }
  // The videos or coins that are really asked.
  int WholePrice() const { return static_cast<int>(Price()); }
  // "3", "2.5".
  std::string GetLocalizedProductPrice() const;
  // What the store asks: -1, and an empty text, if it does not know the product.
  float GetProductPrice() const;
  std::string GetOriginalLocalizedPrice() const;

  // While no interstitial can be shown, reading them drops the NoAds rewards for good.
  const std::vector<RewardDefinition>& Rewards() const;
  // Of the first reward of that kind; 0 without one.
  int GetAmount(ERewardType type) const;
  void AddReward(ERewardType type, int amount) { _rewards.emplace_back(type, amount); }
  void RemoveReward(ERewardType type);

  // These three are the active variant's, if there is one.
  const std::string& ProductId() const;
  int AvailableAmount() const;
  int64_t ExpirationTimeSecs() const;
  bool HasLimitedAmount() const { return AvailableAmount() > 0; }
  // The offer of this package as it starts now, by the game clock.
  Offer NewOffer() const;

  const std::vector<ProductOfferDefinition>& OfferProducts() const { return _offers; }
  bool HasOffers() const { return !_offers.empty(); }
  bool IsOfferActive() const { return _selectedOffer >= 0; }
  // An index that has no variant changes nothing.
  void ActivateOffer(int index);
  // Also clears the running expiry.
  void DeactivateOffer();

  // The game-clock time at which the running offer of this package ends; -1 for none.
  int64_t CurrentExpirationTimeSecs() const { return _currentExpirationTimeSecs; }
  bool IsTimeLimited() const { return _currentExpirationTimeSecs > 0; }
  void Setup(int64_t timeStamp) { _currentExpirationTimeSecs = timeStamp; }
  void ResetExpirationTime() { Setup(-1); }

 private:
  const rcm::RCM_Offer& ActiveOffer() const { return _offers[_selectedOffer].Remote(); }

  const rcm::RCM_Product* _remotePackage;
  mutable std::vector<RewardDefinition> _rewards;
  std::vector<ProductOfferDefinition> _offers;
  OfferTag _offerTag;
  int _selectedOffer = -1;
  int64_t _currentExpirationTimeSecs = -1;
};

// Packages are shared, so that one on show outlives a reload of the sheets.
using ProductPtr = std::shared_ptr<ProductPackageDefinition>;
using ProductList = std::vector<ProductPtr>;

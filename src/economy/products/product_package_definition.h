#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/config/economy_records.h"

// The ribbon on a product's shelf.
enum class OfferTag { Invalid = -2, None = -1, Offer = 0, BestOffer = 1, MostPopular = 2 };

// Something the player can buy, over its record in the product sheet.
// Switched off: its rewards, price and offer variants.
class ProductPackageDefinition {
 public:
  explicit ProductPackageDefinition(const rcm::RCM_Product& product) : _remotePackage(&product) {}

  static OfferTag GetTagFromName(std::string_view name) {
    if (name == "None") return OfferTag::None;
    if (name == "Offer") return OfferTag::Offer;
    if (name == "BestOffer") return OfferTag::BestOffer;
    return name == "MostPopular" ? OfferTag::MostPopular : OfferTag::Invalid;
  }

  const std::string& PackageId() const { return _remotePackage->packageId; }
  const std::string& ProductId() const { return _remotePackage->productId; }
  int AvailableAmount() const { return _remotePackage->amount; }
  bool HasLimitedAmount() const { return AvailableAmount() > 0; }
  int64_t ExpirationTimeSecs() const { return _remotePackage->expirationTime; }

 private:
  const rcm::RCM_Product* _remotePackage;
};

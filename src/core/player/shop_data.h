#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/player/offer.h"
#include "core/utils/date_time.h"

// What the player has bought of one package under one store id.
struct ProductData {
  std::string packageId;
  std::string productId;
  int amount = 0;          // Completed purchases.
  int lookVideoTimes = 0;  // Videos watched towards the next one.
  std::string buyTime;     // The network time of the last video.

  void Fields(Archive& archive);
};

// The player's purchases and the running time-limited offer. The calls that record a purchase leave the
// part clean: the purchase service writes the profile at once after them.
class ShopData : public PersistentBaseData {
 public:
  // The clock that stamps the videos; by default the device's, as the network's reads before it is known.
  explicit ShopData(std::function<DateTime()> networkTime = DateTime::LocalNow)
      : _networkTime(std::move(networkTime)) {}

  std::vector<ProductData>& BoughtPackages() { return _boughtPackages; }
  const std::vector<ProductData>& BoughtPackages() const { return _boughtPackages; }
  void SetBoughtPackages(std::vector<ProductData> packages) { Store(_boughtPackages, std::move(packages)); }

  // Counts one video towards a product that costs `price` of them.
  void AddProductAsBought(const std::string& packageId, const std::string& productId, int price);
  // Of the package's first entry, whatever its store id.
  int GetPurchasedAmount(const std::string& packageId) const;
  int GetPurchasedlookVideoTimes(const std::string& packageId) const;
  std::string GetPurchasedBuyTime(const std::string& packageId) const;

  // Not valid while there is no offer.
  Offer& CurrentOffer() { return _currentOffer; }
  const Offer& CurrentOffer() const { return _currentOffer; }
  void SetCurrentOffer(Offer offer) { Store(_currentOffer, std::move(offer)); }
  void OfferPurchased();
  void ForceSaveOffer() { SetDirty(); }
  void DebugResetData() { Reset(); }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;
  ProductData* Find(const std::string& packageId, const std::string& productId);
  ProductData FirstOfPackage(const std::string& packageId) const;

  std::function<DateTime()> _networkTime;
  std::vector<ProductData> _boughtPackages;
  Offer _currentOffer;
};

/*
 * Counts watched videos towards products and turns them into purchases. Recording matches an entry
 * by package and store id, while the getters go by package alone and read the first match. They
 * work on a copy, blank for an unknown package, so asking never creates an entry.
 */
#include "core/player/shop_data.h"

#include "engine/base/logging.h"
#include "engine/data/archive.h"

void ShopData::AddProductAsBought(const std::string& packageId, const std::string& productId, int price) {
  const std::string now = _networkTime().ToString();
  ProductData* found = Find(packageId, productId);
  // The first video makes the entry. At a price of 1 it already completes a purchase; at a price
  // of 3 the entry starts with amount 0 and one video.
  if (!found) {
    const bool paid = price == 1;
    _boughtPackages.push_back({packageId, productId, paid ? 1 : 0, paid ? 0 : 1, now});
    return;
  }
  // At a price of 3 the second call leaves two videos; the third raises the amount to 1 and
  // restarts the count.
  if (++found->lookVideoTimes >= price) {
    ++found->amount;
    found->lookVideoTimes = 0;
  }
  logging::Error(" found.lookVideoTimes:{}", found->lookVideoTimes);
  found->buyTime = now;
}

int ShopData::GetPurchasedAmount(const std::string& packageId) const {
  return FirstOfPackage(packageId).amount;
}

int ShopData::GetPurchasedlookVideoTimes(const std::string& packageId) const {
  return FirstOfPackage(packageId).lookVideoTimes;
}

std::string ShopData::GetPurchasedBuyTime(const std::string& packageId) const {
  return FirstOfPackage(packageId).buyTime;
}

void ShopData::OfferPurchased() {
  if (_currentOffer.amount > 0) --_currentOffer.amount;
}

// The pointer holds only until _boughtPackages next grows or is replaced.
ProductData* ShopData::Find(const std::string& packageId, const std::string& productId) {
  for (ProductData& entry : _boughtPackages) {
    if (entry.packageId == packageId && entry.productId == productId) return &entry;
  }
  return nullptr;
}

ProductData ShopData::FirstOfPackage(const std::string& packageId) const {
  const auto found = std::ranges::find(_boughtPackages, packageId, &ProductData::packageId);
  return found == _boughtPackages.end() ? ProductData{} : *found;
}

void ShopData::InternalReset() {
  _boughtPackages.clear();
  _currentOffer.Reset();
}

void ShopData::Fields(Archive& archive) {
  archive("_boughtPackages", _boughtPackages);
  archive("_currentOffer", _currentOffer);
}

void ProductData::Fields(Archive& archive) {
  archive("packageId", packageId);
  archive("productId", productId);
  archive("amount", amount);
  archive("lookVideoTimes", lookVideoTimes);
  archive("buyTime", buyTime);
}

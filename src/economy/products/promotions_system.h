#pragma once

#include <string_view>

#include "core/services/system.h"
#include "economy/products/products_settings.h"
#include "engine/async/reactive.h"

struct Offer;

// Keeps the catalogue and runs the player's one promotional offer: the starter, then the conversion offer
// if that ran out unbought, then payer offers for good.
class PromotionsSystem : public AssetSystem, public Orvalis::IDisposableService {
 public:
  void OnAllSystemsReady() override;
  void Dispose() override { _subscriptions.Clear(); }

  const ProductsSettings& GetProductsSettings() const { return _productsSettings; }

  Observable<ProductPtr> OfferGenerated() const { return onOfferGenerated; }
  // With null if the offer's package is not known.
  Observable<ProductPtr> OfferExpired() const { return onOfferExpired; }
  // The running offer has a new package object, after a reload of the sheets.
  Observable<ProductPtr> OfferUpdated() const { return onOfferUpdated; }

  // The shop's first page, and those of its packages that count down.
  ProductList GetCurrentOfferPackages() const;
  ProductList GetTimeLimitedOffers() const;
  // The whole shop, without what is used up.
  ProductList GetDefaultShopPackages() const;
  bool IsProductConsumed(const ProductPackageDefinition& package) const;

  ProductList GetAllProducts() const { return GetAllProducts(_productsSettings.AllProductsList); }
  ProductList GetAllInAppProducts() const { return GetInAppProducts(_productsSettings.AllProductsList); }
  static ProductList GetAllProducts(ProductList packages);
  static ProductList GetInAppProducts(ProductList packages);
  // Null if there is none.
  ProductPtr GetInAppProductByProductId(std::string_view id) const;
  ProductPtr GetInAppProductByPackageId(std::string_view id) const;
  ProductPtr GetProductByPackageId(std::string_view id) const;

  void OfferPurchased();
  // A new day: the limited products can be bought again. Writes the profile at once.
  void RenewLimitedProducts();
  void DebugResetData();
  void DebugExpireCurrentOfferByTime();

 private:
  void OnProductPurchased(const ProductPtr& package);
  ProductPtr GetProductFromOffer(Offer& offer) const;
  static bool SetupOffer(ProductPackageDefinition& package, Offer& offer);
  void CheckOfferExpired();
  ProductPtr PickNextOffer();
  void AddNoAdsToBundles();
  void UpdateProductsSettings();

  ProductsSettings _productsSettings;
  ProductPtr _currentProduct;
  SubscriptionGroup _subscriptions;
  Subject<ProductPtr> onOfferExpired;
  Subject<ProductPtr> onOfferGenerated;
  Subject<ProductPtr> onOfferUpdated;
};

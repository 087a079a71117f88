#pragma once

#include <string_view>
#include <vector>

#include "economy/products/product_package_definition.h"

class RemoteSettingsSystem;

// The shop's catalogue. Every list and named package refers into AllProductsList.
class ProductsSettings {
 public:
  ProductsSettings() = default;
  ProductsSettings(const RemoteSettingsSystem& remoteSettingsSystem, std::string_view id);

  // The first package with that store id, or null.
  ProductPtr GetProduct(std::string_view productId) const;
  void AddProductsToShop(const std::vector<const rcm::RCM_Product*>& records, ProductList& list) const;

  ProductList DefaultShop;
  ProductList AllProductsList;
  ProductList AlternativeToOfferProducts;
  // Each is null if the sheet does not name it.
  ProductPtr NoAdsProduct;
  ProductPtr NoAdsBoostedProduct;
  ProductPtr BeginnersProduct;
  ProductPtr StarterProduct;
  ProductPtr PayerProduct;
  ProductPtr ConversionProduct;
};

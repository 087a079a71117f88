/*
 * Turns the remote product records into shared packages, then resolves the shop lists and the
 * named products to those same objects by store id. Because they are shared, a variant or expiry
 * set through one list is seen through the others.
 */
#include "economy/products/products_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"

ProductsSettings::ProductsSettings(const RemoteSettingsSystem& remoteSettingsSystem, std::string_view id) {
  // This list has to be filled first, since GetProduct searches it for everything below.
  for (const rcm::RCM_Product* record : remoteSettingsSystem.GetAllProducts()) {
    AllProductsList.push_back(std::make_shared<ProductPackageDefinition>(*record));
  }
  const auto* settings = remoteSettingsSystem.GetConfigModel<rcm::RCM_ProductsSettings>(id);
  // Without a settings record the full list remains usable, while the shop lists stay empty and
  // the named products null.
  if (!settings) return;

  AddProductsToShop(settings->defaultShop, DefaultShop);
  AddProductsToShop(settings->alternativeToOfferProducts, AlternativeToOfferProducts);
  const auto named = [this](const rcm::RCM_Product* record) {
    return record ? GetProduct(record->productId) : nullptr;
  };
  NoAdsProduct = named(settings->noAdsProduct);
  NoAdsBoostedProduct = named(settings->noAdsBoostedProduct);
  BeginnersProduct = named(settings->begginersProduct);
  StarterProduct = named(settings->starterProduct);
  PayerProduct = named(settings->payerProduct);
  ConversionProduct = named(settings->conversionProduct);
}

ProductPtr ProductsSettings::GetProduct(std::string_view productId) const {
  // The search compares the active store id, so a package with a selected variant is found under
  // that variant's id.
  const auto found = std::ranges::find(AllProductsList, productId, &ProductPackageDefinition::ProductId);
  return found == AllProductsList.end() ? nullptr : *found;
}

void ProductsSettings::AddProductsToShop(const std::vector<const rcm::RCM_Product*>& records,
                                         ProductList& list) const {
  for (const rcm::RCM_Product* record : records) {
    if (!record) continue;
    if (ProductPtr package = GetProduct(record->productId)) {
      list.push_back(std::move(package));
    } else {
      QelDebug::Log("Product Not Found: " + record->productId);
    }
  }
}

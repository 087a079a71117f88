#pragma once

#include "core/services/system.h"
#include "economy/products/products_settings.h"

// Keeps the catalogue and runs the time-limited offers.
// Switched off: the offers.
class PromotionsSystem : public AssetSystem {
 public:
  const ProductsSettings& GetProductsSettings() const { return _productsSettings; }

 private:
  ProductsSettings _productsSettings;
};

#pragma once

#include <memory>
#include <string>

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "economy/products/product_package_definition.h"

// The shop's catalogue.
// Switched off: everything but looking a product up.
class ProductsSettings {
 public:
  // The first package with that store id, or null.
  std::shared_ptr<ProductPackageDefinition> GetProduct(const std::string& productId) const {
    for (const auto* product : Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()->GetAllProducts()) {
      if (product->productId == productId) return std::make_shared<ProductPackageDefinition>(*product);
    }
    return nullptr;
  }
};

/*
 * Keeps one LevelProducts for the whole program and forwards each lookup to its callbacks.
 * SetLevelProducts replaces all three at once, and an unset callback yields null or an empty
 * string instead of a call.
 */
#include "level/level_products.h"

#include "engine/base/global.h"

void SetLevelProducts(LevelProducts products) { Global<LevelProducts>() = std::move(products); }

namespace level_products {

std::shared_ptr<ProductPackageDefinition> Find(const std::string& id) {
  const auto& find = Global<LevelProducts>().find;
  return find ? find(id) : nullptr;
}

std::string Name(const ProductPackageDefinition& product) {
  const auto& name = Global<LevelProducts>().name;
  return name ? name(product) : "";
}

std::string Description(const ProductPackageDefinition& product) {
  const auto& description = Global<LevelProducts>().description;
  return description ? description(product) : "";
}

}  // namespace level_products

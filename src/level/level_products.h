#pragma once

#include <functional>
#include <memory>
#include <string>

class ProductPackageDefinition;

// What the game of balls sells (its boosters, the refill of lives) is the shop's, which stands above it: the
// game knows a product only by its id in the product sheet, and holds what the shop makes of it for the
// screens that sell it. The app hands in the shop's answers as it builds the services; without them nothing
// is on sale.
struct LevelProducts {
  // Null if the sheet has no product of that id.
  std::function<std::shared_ptr<ProductPackageDefinition>(const std::string& id)> find;
  // Localisation terms.
  std::function<std::string(const ProductPackageDefinition&)> name;
  std::function<std::string(const ProductPackageDefinition&)> description;
};

void SetLevelProducts(LevelProducts products);

namespace level_products {

std::shared_ptr<ProductPackageDefinition> Find(const std::string& id);
// Empty without the shop.
std::string Name(const ProductPackageDefinition& product);
std::string Description(const ProductPackageDefinition& product);

}  // namespace level_products

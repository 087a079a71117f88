#pragma once

#include <string>
#include <string_view>

class ProductPackageDefinition;

// The texts of a discounted offer.
namespace _Game::Src::Utils::PriceUtils {

struct OfferPrices {
  std::string originalPriceStr;  // What the player pays.
  std::string fakePriceStr;      // The higher price that is shown crossed out.
  float discount = 0;            // A percentage.
};

OfferPrices TryExtractPriceNDiscount(const ProductPackageDefinition& product, float priceMultiplier);
// The higher price is written like `priceText`: with its currency signs and its decimal mark.
OfferPrices TryExtractPrice(std::string_view priceText, float price, float priceMultiplier);

}  // namespace _Game::Src::Utils::PriceUtils

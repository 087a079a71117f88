/*
 * Builds the two price texts and the percentage of a discounted offer from the price and a
 * multiplier.
 */
#include "economy/products/price_utils.h"

#include "core/utils/string_extensions.h"
#include "economy/products/product_package_definition.h"

namespace _Game::Src::Utils::PriceUtils {

OfferPrices TryExtractPriceNDiscount(const ProductPackageDefinition& product, float priceMultiplier) {
  return TryExtractPrice(product.GetLocalizedProductPrice(), product.GetProductPrice(), priceMultiplier);
}

// With a price of 4.99 and a multiplier of 2 the crossed-out number is 9.98 and the discount is
// 100 - 100 / 2 = 50. A multiplier of 0 gives a discount of 0 instead of dividing by zero.
OfferPrices TryExtractPrice(std::string_view priceText, float price, float priceMultiplier) {
  std::string prefix;
  std::string suffix;
  StringExtensions::TryExtractPrice(priceText, prefix, suffix);
  OfferPrices prices{.originalPriceStr = std::string(priceText),
                     .fakePriceStr = fmt::format("{}{:.7g}{}", prefix, price * priceMultiplier, suffix),
                     .discount = priceMultiplier == 0 ? 0 : 100 - 100 / priceMultiplier};
  if (priceText.find(',') != std::string_view::npos) {
    std::ranges::replace(prices.originalPriceStr, '.', ',');
    std::ranges::replace(prices.fakePriceStr, '.', ',');
  }
  return prices;
}

}  // namespace _Game::Src::Utils::PriceUtils

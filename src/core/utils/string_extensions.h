#pragma once

#include <string>
#include <string_view>

// The texts of amounts and prices. Numbers are written in the invariant notation in every language.
namespace StringExtensions {

// Thousands are set apart by blanks: "1 234 567".
std::string GetAmountDecimal(int amount);

// The number in a store's price, or 0; the texts before and after it are filled either way. A
// comma counts as a decimal point.
float TryExtractPrice(std::string_view priceString, std::string& preString, std::string& postString);

// The text without its control characters.
std::string RemoveInvisible(std::string_view input);

}  // namespace StringExtensions

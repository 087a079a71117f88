/*
 * Formats amounts, takes price texts apart and strips control characters. The price parser
 * consumes its view from the front, piece by piece, so its three TakeFront calls depend on their
 * order.
 */
#include "core/utils/string_extensions.h"

#include <charconv>

namespace StringExtensions {
namespace {

// Cuts the first `length` characters, or all of them, off the text.
std::string_view TakeFront(std::string_view& text, size_t length) {
  const std::string_view front = text.substr(0, length);
  text.remove_prefix(front.size());
  return front;
}

}  // namespace

std::string GetAmountDecimal(int amount) {
  std::string text = std::to_string(amount);
  const int firstDigit = amount < 0 ? 1 : 0;
  // Works from the right, so earlier positions stay valid: -1234567 gets blanks at 5 and then 2,
  // giving "-1 234 567". Stopping at the first digit keeps -123 from becoming "- 123".
  for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, " ");
  return text;
}

float TryExtractPrice(std::string_view priceString, std::string& preString, std::string& postString) {
  constexpr std::string_view kNumberCharacters = "0123456789.,";
  preString = TakeFront(priceString, priceString.find_first_of(kNumberCharacters));
  std::string number(TakeFront(priceString, priceString.find_first_not_of(kNumberCharacters)));
  // Ends at the next digit, point or comma; the rest of the text is dropped.
  postString = TakeFront(priceString, priceString.find_first_of(kNumberCharacters));

  std::ranges::replace(number, ',', '.');
  float price = 0;
  const char* end = number.data() + number.size();
  // The whole number must parse: "1,99" gives 1.99, but "1.234,56" becomes "1.234.56", stops at
  // the second point and gives 0.
  return std::from_chars(number.data(), end, price).ptr == end ? price : 0;
}

std::string RemoveInvisible(std::string_view input) {
  std::string visible;
  for (size_t i = 0; i < input.size(); ++i) {
    const auto byte = static_cast<unsigned char>(input[i]);
    // U+0080 to U+009F take two bytes.
    if (byte == 0xc2 && i + 1 < input.size() && static_cast<unsigned char>(input[i + 1]) < 0xa0) {
      ++i;
    } else if (byte >= ' ' && byte != 0x7f) {
      visible += input[i];
    }
  }
  return visible;
}

}  // namespace StringExtensions

/*
 * Converts by way of StringUtils' byte arrays, two bytes a unit with the low one first: 0x2D, 0x4E
 * is the unit 0x4E2D.
 */
#include "publisher/utils/text.h"

#include "core/utils/string_utils.h"

namespace Kx {

namespace StringUtils = Halvex::Oskerle::Utils::StringUtils;

std::u16string ToUtf16(std::string_view text) {
  const std::vector<uint8_t> bytes = StringUtils::GetBytes(text);
  std::u16string units;
  // An odd byte at the end is left out.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) units += char16_t(bytes[i] | bytes[i + 1] << 8);
  return units;
}

std::string ToUtf8(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (const char16_t unit : text) bytes.insert(bytes.end(), {uint8_t(unit), uint8_t(unit >> 8)});
  return StringUtils::GetString(bytes);
}

}  // namespace Kx

/*
 * Demangles a type's name and keeps what follows the last colon, or the whole name without one.
 */
#include "core/utils/singletons.h"

#include <cxxabi.h>

std::string detail::ShortTypeName(const std::type_info& type) {
  // __cxa_demangle allocates with malloc, so the buffer is released with free.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = demangled ? demangled.get() : type.name();
  const size_t lastColon = name.rfind(':');
  return lastColon == name.npos ? name : name.substr(lastColon + 1);
}

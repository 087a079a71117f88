/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name on failure.
 */
#include "core/logging/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string TypeName(const std::type_info& type) {
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return name ? name.get() : type.name();
}

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Kx {

// Text attributes in the order in which they were given.
using StringMap = std::vector<std::pair<std::string, std::string>>;

}  // namespace Kx

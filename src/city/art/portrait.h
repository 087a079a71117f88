#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace CityBuilder::art {

// A square picture of a building as the map shows it, on nothing. It is painted when it is first drawn,
// without the GPU, so it may be asked for at any time. Null for a key that is no building's.
Sprite TakePortrait(std::string_view templateKey);
// The same building on the medal that a prize of the season's track wears.
Sprite TakeSeasonPassPortrait(std::string_view templateKey);

}  // namespace CityBuilder::art

#pragma once

#include <string_view>

#include "engine/data/json.h"

namespace desktop {

// Under record=on, adds a {"source","name","params"} line to events.jsonl in the player's folder.
void Record(std::string_view source, std::string_view name, Json params = Json::Object());

}  // namespace desktop

#pragma once

#include "core/services/service.h"
#include "engine/base/object.h"

namespace _Game::Src::Services {

// Keeps the sequences that run at the end of a level.
// Switched off: the sequences.
class GameFlowService : public Object, public Orvalis::ServiceBase {};

}  // namespace _Game::Src::Services

#pragma once

#include "core/services/service.h"
#include "engine/assets/assets.h"
#include "engine/scene/component.h"

namespace Orvalis {

// A service that is a component of the base scene, on a node of its own.
class System : public Component, public ServiceBase {};

}  // namespace Orvalis

// A service that is a shared asset. It finds the services that it needs through the locator, from Init on.
class AssetSystem : public SharedAsset, public Orvalis::ServiceBase {};

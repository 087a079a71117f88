#pragma once

namespace CityBuilder::art {

inline constexpr char kCitizenSpawnFx[] = "City/CitizenSpawnFx";

// The arrow over a building that is being placed, and the bursts with which buildings and citizens appear.
void RegisterEffectTemplates();

}  // namespace CityBuilder::art

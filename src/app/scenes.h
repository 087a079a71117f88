#pragma once

inline constexpr char kBootScene[] = "Boot";

// The boot scene starts the publisher layer and gives way to the base scene, which holds the services for
// the rest of the run. The main scene and the city are loaded beside it.
void RegisterScenes();

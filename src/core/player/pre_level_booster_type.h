#pragma once

// The boosters that can be taken into a level. The numbers are saved and tracked.
enum class PreLevelBoosterType { None = -1, Firework = 0, Dynamite = 1, Star = 2, SuperStar = 3 };

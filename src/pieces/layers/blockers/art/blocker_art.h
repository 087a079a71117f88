#pragma once

#include <vector>

#include "engine/render/mesh.h"

// The model of a blocker, one unit across and facing the player. All meshes are shared.
struct BlockerArt {
  Mesh body;
  std::vector<Mesh> lifeParts;  // One for each life beyond the first; the last comes off first.
  std::vector<Color> chips;     // What it bursts into.
  Mesh glass;                   // A see-through shell, if it has one.
};

namespace blocker_art {

BlockerArt Box();
BlockerArt PaperBox();
BlockerArt Fan();
Mesh FanBlades();
Mesh MetalBox();
BlockerArt Barrel();
BlockerArt Trunk();

// Its life parts are coats of frost, and last a crack that shows at a hit.
BlockerArt Ice();
BlockerArt Cage();
Mesh Trophy();

BlockerArt ButterflyJar();
Mesh Butterfly();
BlockerArt BirdCage();
Mesh Bird();

Mesh GoldBar();
BlockerArt Rock();
BlockerArt YarnBall();

// Its life parts are the lid and the ribbon.
BlockerArt HoneyJar();
BlockerArt WaterBottle();
BlockerArt Sponge();

}  // namespace blocker_art

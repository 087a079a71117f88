#pragma once

#include <string>
#include <string_view>
#include <vector>

// The kinds of layer. Level files and sheets store these numbers and names, so neither may change.
enum class PieceLayerTypes {
  Invalid = 0,
  Merge = 1001,
  Golden = 1002,
  Dynamite = 1003,
  Firework = 1004,
  Star = 1005,
  SuperStar = 1006,
  Barrel = 2001,
  Box = 2002,
  BoxMetal = 2003,
  Rock = 2004,
  Cannon = 2005,
  Bomb = 2007,
  FlowerBox = 2008,
  Chain = 2009,
  Lock = 2010,
  Pig = 2011,
  DestructibleBoardWall = 2012,
  Grass = 2013,
  ChainV2 = 2014,
  StickyBoardWall = 2015,
  PhysicsCannon = 2016,
  TNT = 2017,
  Bricks = 2018,
  PresentBox = 2019,
  WatterBottle = 2020,
  PaperBox = 2021,
  Fan = 2022,
  WaterSponge = 2023,
  ShrinkingWall = 2024,
  HoneyJar = 2025,
  BirdCage = 2102,
  Butterfly = 2103,
  YarnBall = 2104,
  Trunk = 2105,
  Ice = 3001,
  FlowerBoxLead = 3002,
  Cage = 3003,
  Goal = 4001,
};

// The enumerator's name, as goal keys and piece names spell it; the number for an unknown code.
std::string ToString(PieceLayerTypes type);

// Layer kinds as the configuration sheets name them.
namespace PieceLayerType {

// Exact and case-sensitive; any other text means Goal.
PieceLayerTypes GetPieceLayerTypeFromName(std::string_view type);
std::vector<PieceLayerTypes> GetPieceLayerTypesFromName(const std::vector<std::string>& types);

}  // namespace PieceLayerType

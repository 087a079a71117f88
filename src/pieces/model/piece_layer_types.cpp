/*
 * Translates between layer kinds and their names in both directions with linear searches of one
 * table. The two directions are not mirror images: ToString knows a name for each row, while the
 * look-up by name refuses two of them and answers Goal, as it does for text it does not find. A
 * caller therefore cannot tell a misspelt name from a real "Goal".
 */
#include "pieces/model/piece_layer_types.h"

#include <utility>

namespace {

using enum PieceLayerTypes;

// An enumerator without a row here prints as its number and cannot be found by name, so a new kind
// needs both.
constexpr std::pair<PieceLayerTypes, std::string_view> kNames[] = {
    {Invalid, "Invalid"},
    {Merge, "Merge"},
    {Golden, "Golden"},
    {Dynamite, "Dynamite"},
    {Firework, "Firework"},
    {Star, "Star"},
    {SuperStar, "SuperStar"},
    {Barrel, "Barrel"},
    {Box, "Box"},
    {BoxMetal, "BoxMetal"},
    {Rock, "Rock"},
    {Cannon, "Cannon"},
    {Bomb, "Bomb"},
    {FlowerBox, "FlowerBox"},
    {Chain, "Chain"},
    {Lock, "Lock"},
    {Pig, "Pig"},
    {DestructibleBoardWall, "DestructibleBoardWall"},
    {Grass, "Grass"},
    {ChainV2, "ChainV2"},
    {StickyBoardWall, "StickyBoardWall"},
    {PhysicsCannon, "PhysicsCannon"},
    {TNT, "TNT"},
    {Bricks, "Bricks"},
    {PresentBox, "PresentBox"},
    {WatterBottle, "WatterBottle"},
    {PaperBox, "PaperBox"},
    {Fan, "Fan"},
    {WaterSponge, "WaterSponge"},
    {ShrinkingWall, "ShrinkingWall"},
    {HoneyJar, "HoneyJar"},
    {BirdCage, "BirdCage"},
    {Butterfly, "Butterfly"},
    {YarnBall, "YarnBall"},
    {Trunk, "Trunk"},
    {Ice, "Ice"},
    {FlowerBoxLead, "FlowerBoxLead"},
    {Cage, "Cage"},
    {Goal, "Goal"},
};

// "Invalid" and "ShrinkingWall" have rows for ToString only; read as sheet names, they give Goal.
bool HasSheetName(PieceLayerTypes type) { return type != Invalid && type != ShrinkingWall; }

}  // namespace

std::string ToString(PieceLayerTypes type) {
  for (const auto& [code, name] : kNames) {
    if (code == type) return std::string(name);
  }
  return std::to_string(static_cast<int>(type));
}

PieceLayerTypes PieceLayerType::GetPieceLayerTypeFromName(std::string_view type) {
  for (const auto& [code, name] : kNames) {
    if (name == type && HasSheetName(code)) return code;
  }
  return Goal;
}

std::vector<PieceLayerTypes> PieceLayerType::GetPieceLayerTypesFromName(
    const std::vector<std::string>& types) {
  std::vector<PieceLayerTypes> codes;
  // Unknown names become Goal instead of being dropped, so the result keeps the length and order
  // of the input.
  for (const std::string& type : types) codes.push_back(GetPieceLayerTypeFromName(type));
  return codes;
}

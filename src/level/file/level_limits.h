#pragma once

#include <string>
#include <vector>

struct LevelData;

// What a board can hold. A file that asks for more would take the machine's memory before its first move.
namespace level_limits {

// A room packed with the smallest balls holds about as many, and its physics was measured to settle them.
inline constexpr int kMostPiecesPerRoom = 150;
// The links of all a room's chains: some ten chains that hang across the board.
inline constexpr int kMostChainLinksPerRoom = 400;

// The longest a chain can be: across the board and up its whole height.
float LongestChain(const LevelData& level);
// What the level asks for beyond them, a line each; none if it fits.
std::vector<std::string> FindExcess(const LevelData& level);

}  // namespace level_limits

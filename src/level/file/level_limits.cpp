/*
 * Measures a level against what its board can hold and words each excess as a line of text. The
 * limits grow with the number of rooms. FindExcess checks the pieces, each chain's reach and the
 * sum of the links, and collects its findings instead of stopping at the first.
 */
#include "level/file/level_limits.h"

#include <algorithm>

#include <fmt/format.h>

#include "level/file/level_definition.h"
#include "level/stage/board_measures.h"
#include "pieces/layers/chains/chain_base.h"
#include "pieces/layers/chains/chain_link.h"

namespace level_limits {

namespace {

// A level without rooms counts as one, so no limit drops to zero.
int RoomCount(const LevelData& level) { return std::max(int(level._levelLayout._levelRooms.size()), 1); }

const PieceLayerChainDefBase* ChainOf(const PieceDefinition& piece) {
  for (const auto& layer : piece.PieceLayerDefinitions()) {
    if (const auto* chain = dynamic_cast<const PieceLayerChainDefBase*>(layer.get())) return chain;
  }
  return nullptr;
}

}  // namespace

// Three rooms give kHeight plus twice kRoomLength, to which the width is added.
float LongestChain(const LevelData& level) {
  const float height = board_measures::kHeight + board_measures::kRoomLength * float(RoomCount(level) - 1);
  return board_measures::kWidth + height;
}

std::vector<std::string> FindExcess(const LevelData& level) {
  std::vector<std::string> excess;
  const auto& pieces = level._levelLayout._pieces;
  const int rooms = RoomCount(level);
  if (std::ssize(pieces) > kMostPiecesPerRoom * rooms) {
    excess.push_back(fmt::format("it has {} pieces, more than the {} that its board holds", pieces.size(),
                                 kMostPiecesPerRoom * rooms));
  }
  int links = 0;
  for (const PieceDefinition& piece : pieces) {
    const PieceLayerChainDefBase* chain = ChainOf(piece);
    if (!chain) continue;
    const int count = int(chain->Links().size());
    // Added before the reach is tested, so a chain that is too long also counts towards the total.
    links += count;
    if (chain_links::Reach(count) > LongestChain(level)) {
      excess.push_back(fmt::format("chain {} has {} links, which reach {:.1f}, more than the board's {:.1f}",
                                   piece.Id(), count, chain_links::Reach(count), LongestChain(level)));
    }
  }
  // Only the sum matters here: with two rooms 800 links pass, however they are spread, and 801 do
  // not.
  if (links > kMostChainLinksPerRoom * rooms) {
    excess.push_back(fmt::format("its chains have {} links, more than the {} that its board holds", links,
                                 kMostChainLinksPerRoom * rooms));
  }
  return excess;
}

}  // namespace level_limits

#pragma once

#include <array>
#include <functional>

// Where a display piece is shown.
enum class UIType { Goal = 0, Gameplay = 1 };

namespace PieceLayerTrigger {

// What the board can ask a piece's active layer to react to.
enum class TriggerTypes {
  Merge = 0,
  MergeNearby = 1,
  Active = 2,
  Explosion = 3,
  AffectedByStar = 4,
  UnaffectedByStar = 5,
  TurnBased = 6,
  BoosterHammer = 7,
  BoosterLineBlast = 8,
  BoosterMagicWand = 9,
};

}  // namespace PieceLayerTrigger

using PieceLayerTrigger::TriggerTypes;

// What comes with a trigger. Only the hammer and the line blast fill it in.
struct TriggerArgs {
  int damage = 1;
};

// A layer's reactions, at most one for each trigger.
class PieceLayerTriggers {
 public:
  using Callback = std::function<void(TriggerArgs)>;

  void Register(TriggerTypes type, Callback callback) { _triggers.at(size_t(type)) = std::move(callback); }
  // Empty when there is none.
  const Callback& Find(TriggerTypes type) const { return _triggers.at(size_t(type)); }

 private:
  std::array<Callback, size_t(TriggerTypes::BoosterMagicWand) + 1> _triggers;
};

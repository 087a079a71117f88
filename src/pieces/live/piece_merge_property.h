#pragma once

#include <functional>

#include "core/tuning/piece_tuning.h"
#include "engine/base/object.h"

class Piece;
class PieceLogic;

// How a layer merges, and how far a merge or a raise of its value has got.
class PieceMergeProperty {
 public:
  enum class MergeStates { Idle = 0, IncValue = 1, Merging = 2 };
  using MovedCallback = std::function<void(PieceLogic&)>;

  // Unable to merge.
  PieceMergeProperty() = default;
  // Able to merge. With instant creation on both sides, the merge itself makes the new ball.
  PieceMergeProperty(PieceMergeValue mergeValue, bool newPieceInstantCreation)
      : _ableToMerge(true), _newPieceInstantCreation(newPieceInstantCreation), _mergeValue(mergeValue) {}

  bool IsAbleToMerge() const { return _ableToMerge; }
  // For a piece that keeps its place when it has nothing more to give.
  void SetAbleToMerge(bool ableToMerge) { _ableToMerge = ableToMerge; }
  bool NewPieceInstantCreation() const { return _newPieceInstantCreation; }
  const PieceMergeValue& MergeValue() const { return _mergeValue; }
  MergeStates MergeState() const { return _mergeState; }
  // How far from its centre the piece looks for a partner, in world units.
  float MagnetRadius() const { return _magnetRadius; }
  bool HasToIncValue() const { return _needsToIncreaseValue; }

  // Each time the layer becomes the active one.
  void Init(Piece& piece);
  void SetMagnetSize(float magnetSize);
  // Asks the merge system to raise the piece by a tier, if it can act.
  void IncValue();
  // The piece is held while it moves. A piece that is destroyed on the way never calls back.
  void MoveToMergePosition(Vec3 position, Quat rotation, float timeToMerge, const Curve& curve,
                           MovedCallback callback);
  void ResetStateAndCallback();
  void Disable();

 private:
  bool _ableToMerge = false;
  bool _newPieceInstantCreation = false;
  PieceMergeValue _mergeValue;
  MergeStates _mergeState = MergeStates::Idle;
  Ref<Piece> _piece;
  float _magnetRadius = 0;
  bool _needsToIncreaseValue = false;
  MovedCallback _movedCallback;
};

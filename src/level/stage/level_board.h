#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Animator;
class LevelBoardPart;
class Piece;
class PiecesManager;
struct LevelRoom;

// The board: a fixed top part, and a bottom part for each room, one under the other.
class LevelBoard : public Component {
 public:
  void Build(Node& root);
  // The rooms before `currentBoardPartIndex` are left out.
  void Init(const std::vector<LevelRoom>& rooms, PiecesManager& piecesManager,
            Action onLongLevelBoardCompleted, int currentBoardPartIndex);
  // Builds all rooms again, with their locks, and makes the first one current.
  void Rebuild(const std::vector<LevelRoom>& rooms, PiecesManager& piecesManager);
  void DestroyBoard();
  // Lays the layout's pieces that overlap a room's lock on top of it; else the lock would push them down
  // through the floor.
  void LiftPiecesOntoLocks(const PiecesManager& piecesManager) const;

  int CurrentBoardPartIndex() const { return _currentBoardPartIndex; }
  LevelBoardPart& CurrentLevelBoardPart() const { return Part(0); }
  Vec3 GetLevelBoardPartLocalPosition(int offset) const;
  Bounds GetBoardTotalBounds() const;
  Bounds GetBoardCurrentBounds(int offset) const;
  Bounds GetBoundsBottomPart(int offset) const;

  // The camera has reached the current room: the shaft above it closes. Calls back when it has.
  void OnCameraTransitionOver(Action callback);

 private:
  // A part goes some time after its room is left, but its place is still asked for.
  struct BottomPart {
    Ref<LevelBoardPart> part;
    Vec3 localPosition{0};
  };

  Ref<LevelBoardPart> LoadLevelBoardPart(const LevelRoom& room);
  LevelBoardPart& Part(int offset) const;
  void OnLongLevelBoardCompleted();

  Ref<LevelBoardPart> _topBoardPart;
  std::vector<BottomPart> _bottomBoardParts;
  Action _onLongLevelBoardCompleted;
  int _currentBoardPartIndex = 0;
};

// A piece of the board, as large as its background.
class LevelBoardPart : public Component {
 public:
  static constexpr char kTemplate[] = "Board";

  void Build(Node& root);
  // The strip that the launcher moves in, without walls of its own.
  void BuildTop();

  Bounds GetBounds() const;
  Vec3 Center() const { return GetBounds().center; }

 protected:
  Bounds _localBounds;
};

// A room of a level that has several. All but the last stand on a bridge that opens when their lock goes.
class LongLevelBoardPart : public LevelBoardPart {
 public:
  enum class LongLevelBoardType { DEFAULT = 0, FIRST = 1, LAST = 2, LASTANDONLY = 3 };
  static constexpr char kTemplate[] = "LongBoard";

  void Build(Node& root);
  void Init(PiecesManager& piecesManager, Action onLongLevelBoardCompleted, LongLevelBoardType type,
            const LevelRoom& room);

  // From this room's floor down to the next one's.
  float GetBoardPartLength() const;
  void LiftPiecesOntoLock(const PiecesManager& piecesManager) const;
  void OnCameraTransitionOver(Action callback);
  // The end of the hide clip.
  void OnHideAnimationDone();

 private:
  void CreateLock(PiecesManager& piecesManager, const LevelRoom& room);
  void NotifyOfRemoval(Ref<Piece> piece);

  Ref<Animator> _bridgeAnimator;
  Ref<Node> _lengthIndicator;
  Ref<Node> _lockSpawnPoint;
  Ref<Node> _fallGuides;
  Ref<Animator> _animator;
  Action _onLongLevelBoardCompleted;
  Action _onHideAnimationDone;
  Ref<Piece> _lockPiece;
};

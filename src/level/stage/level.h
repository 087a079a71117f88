#pragma once

#include <memory>

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class LevelBackgroundOverlay;
class LevelBoard;
class LevelDefinition;
class PiecesManager;
class Shooter;

// The scene object of the level being played: its board and its launcher. Where a call takes an `offset`, it
// means the room that many after the current one.
class Level : public Component {
 public:
  static constexpr char kTemplate[] = "Level";

  void Build(Node& root);
  void Init(int levelNumber, std::shared_ptr<LevelDefinition> definition, PiecesManager& piecesManager,
            Action onLongLevelBoardCompleted, int storedBoardPartIndex, bool randomLevel);
  // Takes the board away at once, and destroys the level object.
  void Unload();

  // The player's level, also past the end of the level list.
  int LevelNumber() const { return _levelNumber; }
  LevelDefinition& GetLevelDefinition() const { return *_levelDefinition; }
  Shooter& GetShooter() const { return *_shooter; }
  // Where the launcher stands in the first room.
  Vec3 ShooterOffset() const { return _shooterOffset; }
  LevelBoard& GetLevelBoard() const { return *_levelBoard; }
  int CurrentBoardPartIndex() const;

  // The ends of the current room's play area.
  Vec3 GetLevelTopPos() const;
  Vec3 GetLevelBottomPos() const;
  Bounds GetBoardTotalBounds() const;
  Bounds GetBoardCurrentBounds(int offset) const;
  Bounds GetBoardBoundsBottomPart(int offset) const;
  Vec3 GetLevelBoardPartLocalPosition(int offset) const;
  void OnCameraTransitionOver(Action callback);

  // Darkens all that lies behind `depth`; -1 is the overlay's own depth.
  void ShowLevelBackgroundOverlay(float depth = -1);
  void HideLevelBackgroundOverlay();

 private:
  Ref<LevelBoard> _levelBoard;
  Ref<Shooter> _shooter;
  Ref<Node> _topLocator;
  Ref<Node> _bottomLocator;
  Ref<LevelBackgroundOverlay> _backgroundOverlay;
  int _levelNumber = 0;
  std::shared_ptr<LevelDefinition> _levelDefinition;
  Vec3 _shooterOffset{0};
};

#pragma once

// The launcher, the score, the end of a level, and lives.

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/math.h"

class Archive;

// Whether and how the launcher's values follow those on the board. A level may have its own.
struct AdaptiveShooterData {
  bool active = false;
  Vec2Int numTiersToAdapt{2, 4};
  bool keepMinTierOnAdaptive = false;

  bool operator==(const AdaptiveShooterData&) const = default;
  void Fields(Archive& archive);
};

// How the launcher moves and shoots.
struct ShooterPieceData {
  float swipeScreenRelation = 0.5f;  // The finger's travel for one unit of the launcher's.
  float _shootSpeed = 1;
  float clampXPosition = 3.5f;
  int shooterQueueSize = 5;
  AdaptiveShooterData adaptiveShooterData;

  Vec3 StartSpeed() const { return {0, -_shootSpeed, 0}; }
  void Fields(Archive& archive);
};

// Whether the launcher shows the pieces that come next.
class QueueData {
 public:
  enum class QueueTypes { None = 0, Static = 1, Dynamic = 2 };

  QueueTypes QueueType() const { return _queueType; }
  void Fields(Archive& archive);

 private:
  QueueTypes _queueType = QueueTypes::Static;
};

// What merges and blockers score.
struct ScoreSystemSettings {
  std::vector<float> scoreChainReactionMultiplier;
  int powerupMergePoints = 0;
  int blockerRemoveLifePoints = 0;
  int blockerDestroyPoints = 0;
  std::vector<int> defaultLevelStarThresholds{500, 1000, 2000};

  // Steps count from 1; the first and last entries serve those beyond the list.
  float GetScoreMultiplier(int step) const;
  void Fields(Archive& archive);
};

// The shower of power-ups after a win, and the wait before a loss. Times are seconds.
struct EndLevelSequenceSettings {
  float maxSpeed = 0;  // The time scale when the player skips.
  int waitToLoseTime = 0;
  int waitToEndSequenceToFinishTime = 0;
  int maxPowerupsToSpawn = 0;
  std::string powerupsSettings;  // The name of an EndLevelSequencePowerups tuning asset.
  Curve delayCurve;
  Curve flyTimeCurve;
  int particlesPerCurve = 0;

  float GetFlyTimeForParticle(int index) const;
  float GetDelayTimeForParticle(int index) const;
  void Fields(Archive& archive);
};

// How the board turns grey when the level is lost.
struct BoardDeathAnimData {
  float boardDeathAnimTime = 0.5f;
  Curve boardDeathAnimCurve;

  void Fields(Archive& archive);
};

// The board's own animations.
struct VisualsLevelData {
  BoardDeathAnimData boardDeathAnimData;

  void Fields(Archive& archive);
};

// The colours and the picture behind a board.
class BoardBackgroundData {
 public:
  Color BgColor() const { return _bgColor; }
  Color BgShadowColor() const { return _bgShadowColor; }
  // An art key; empty for a plain board.
  const std::string& BgTextureRef() const { return _bgTextureRef; }
  void Fields(Archive& archive);

 private:
  Color _bgColor;
  Color _bgShadowColor;
  std::string _bgTextureRef;
};

// How many lives the player holds and how fast they come back.
class LivesDefinition {
 public:
  int MaxLives() const { return _maxLives; }
  int SecondsForNewLive() const { return _debug ? kDebugSecondsForNewLive : _secondsForNewLive; }
  void DebugSwitchSecondsForNewLives() { _debug = !_debug; }
  void Fields(Archive& archive);

 private:
  static constexpr int kDebugSecondsForNewLive = 60;

  int _maxLives = 5;
  int _secondsForNewLive = 600;
  bool _debug = false;
};

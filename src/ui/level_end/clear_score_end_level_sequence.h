#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Animator;
class HudController;
class Image;
class ParticleSystem;

// One star of the won screen, which fills smoothly and lights up when it is full.
class ClearScoreLevelWonScreenStar : public Component {
 public:
  void Build(Node& root, float size);
  void Init(int index, Action onStarFilled);

  Vec3 Position() const;
  // `speed` is the fill gained in a second.
  void SetFill(float fill, float speed);
  bool IsFill() const { return _desiredFill >= 1; }
  // Full at once, without the sound or the callback.
  void ForceFilled();
  void DEBUG_Reset();
  void OnFrame() override;

 private:
  void Show(float fill);

  Ref<Image> _slider;
  Ref<Animator> _animator;
  Ref<ParticleSystem> _burst;
  float _fillSpeed = 1;
  float _desiredFill = 0;
  int _internalIndex = 0;
  Action _onStarFilled;
};

// Pours points into three stars, one after the other. A star that needs no points is passed over.
class StarFilling {
 public:
  struct Fill {
    int starIndex = 0;
    float fraction = 0;
  };

  explicit StarFilling(std::array<int, 3> thresholds = {});

  // How many of those points the next projectile may carry: none spill over from the first two stars.
  int Chunk(int points) const;
  // Nothing once all the stars are full.
  std::optional<Fill> Add(int points);
  // The stars before this one are full or were passed over; 3 in the end.
  int CurrentStar() const { return _starIndex; }
  bool NeedsNoPoints(int starIndex) const { return _pointsRequiredPerStar.at(starIndex) <= 0; }

 private:
  void SkipStarsThatNeedNothing();

  std::array<int, 3> _pointsRequiredPerStar;
  int _accum = 0;
  int _starIndex = 0;
};

// The three stars of a won screen, and the throwing of the HUD's score and remaining moves at them.
class ClearScoreEndLevelSequence : public Component {
 public:
  // Adds the stars to a popup's body; the projectiles fly over the whole `screen`.
  static ClearScoreEndLevelSequence& AddTo(Node& body, Node& screen);

  void Init(Action onStarFilled);
  // The score, then the moves unless those were practically unlimited. `starsEarned` decides only about
  // stars that need no points.
  void Play(int starsEarned, Action onDone);
  void FillNextStar();
  // Stops, and shows that many stars full.
  void Finish(int stars);
  void ClearAll();
  void DEBUG_Reset();
  void OnDestroyed() override;

 private:
  Task<> Run(Action onDone);
  Task<> PlayScoreToStars();
  Task<> PlayExtraMovesToStars();
  Task<> Lower(int hudElement, float pause);
  // Answers the share of the usual pause that is to follow.
  float ToStarsCommon(Vec3 origin, int points);
  void OnProjectileReach(StarFilling::Fill fill);
  void FillEarnedStarsFrom(int starIndex);

  int _egsScoreAmountPerEachProjectileFX = 100;
  float _egsScoreTimeBetweenProjectileFX = 0.1f;
  float _egsWaitTimeBetweenScoreAndExtraMoves = 1;
  float _egsExtraMovesTimeBetweenProjectileFX = 0.2f;
  float _egsWaitTimeBetweenExtraMovesAndPopup = 1;
  float _projectileOriginPositionDownOffset = 30;  // In canvas units.
  float _waitTimeBetweenHighlightUIElementAndThrowParticles = 0.5f;
  std::vector<Ref<ClearScoreLevelWonScreenStar>> _stars;
  Ref<Node> _projectiles;
  Ref<HudController> _hudController;
  StarFilling _filling;
  int _starsEarned = 0;
};

#pragma once

#include <deque>

#include "board/objects/editor_selectable_template.h"
#include "board/objects/spawner/turn_based_spawner_def.h"
#include "engine/async/event.h"
#include "engine/async/task.h"

class Animator;
class Piece;
class RotationHelper;

// What a designer tunes of every spawner: assets/tuning/TurnBasedSpawner.json.
struct TurnBasedSpawnerData {
  float _waitTimeBeforeSpawn = 0.5f;  // Seconds from a release to the drop of a piece that is no fast spawn.
  float _spawnForce = 1;              // The downward speed of a piece that leaves the pipe.
  float _spawnFXSize = 0.9f;          // Of the smoke, in world scale.
  float _maximumScaleofPieceInside = 0.85f;

  static const TurnBasedSpawnerData& Get();
  void Fields(Archive& archive);
};

// A glass pipe that shows the next piece and pushes it out. The piece stays among the board's pieces; while
// it is shown, it hangs inside the pipe.
class TurnBasedSpawnerRenderer : public Component {
 public:
  void Build(Node& node);
  void Init(Action onSpawnDone);
  void DoPreview(Piece& piece);
  void DoSpawn(bool spawnParticles);

 private:
  // The spawn clip drives the helper's angle from 0 to 1, and the piece grows back to its size with it.
  Task<> ScaleWhileSpawning();
  // What the clips call.
  void SpawnParticles();
  void OnSpawnAnimationEnd() { _spawnAnimationPlaying = false; }
  void ShowInside(float size);

  Ref<Animator> _animator;
  Ref<Node> _pieceToSpawnParentTransform;
  Ref<RotationHelper> _rotationHelper;
  Ref<Node> _activePiecesParent;
  Ref<Piece> _currentPiece;
  Vec3 _originalPieceScale{0};
  bool _spawnAnimationPlaying = false;
  bool _spawnParticles = false;
  Action _onSpawnDone;
};

// Drops pieces into play on a schedule counted in turns. Those of the next release are queued a turn ahead.
class TurnBasedSpawner : public EditorSelectableTemplate, public ITurnBased {
 public:
  void Build(Node& root);
  void OnTurnDone() override;
  void OnFrame() override;

 private:
  enum class EVisualState { IDLE, PREVIEW, SPAWN };
  struct NextPiece {
    const PieceDefinition* _pieceDef;  // The cycle's own.
    bool _fastSpawn;                   // Without delay or smoke.
  };

  void OnInit() override;
  const SpawnCycle& CurrentCycle() const { return *_cycles[_spawnIndex]; }
  void Release();
  void QueueIfDueNextTurn();
  void Preview();
  void Drop();
  void OnSpawnDone();

  Ref<TurnBasedSpawnerRenderer> _renderer;
  std::vector<std::shared_ptr<SpawnCycle>> _cycles;
  EVisualState _visualState = EVisualState::IDLE;
  std::deque<NextPiece> _nextPieces;
  Ref<Piece> _currentPiece;
  int _pendingToSpawn = 0;
  int _turnCounter = 0;
  size_t _spawnIndex = 0;
  int _repetitions = 0;
  bool _active = false;
};

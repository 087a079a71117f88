#pragma once

#include <deque>

#include "board/objects/editor_selectable_template.h"
#include "board/objects/spawner/turn_based_spawner_def.h"
#include "engine/async/event.h"

class Animator;
class Piece;

// A glass pipe that shows the next piece and pushes it out. The piece stays among the board's pieces.
class TurnBasedSpawnerRenderer : public Component {
 public:
  void Build(Node& node);
  void Init(Action onSpawnDone) { _onSpawnDone = std::move(onSpawnDone); }
  void DoPreview(Piece& piece);
  void DoSpawn(bool spawnParticles);

 private:
  // What the clips drive and call.
  void ShowInside(float size);
  void PushOut(float progress);
  void SpawnParticles();
  void OnSpawnAnimationEnd();
  Vec3 ScaleInside() const;

  Ref<Animator> _animator;
  Ref<Piece> _currentPiece;
  Vec3 _originalPieceScale{0};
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

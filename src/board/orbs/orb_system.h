#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "board/orbs/orb_definition.h"
#include "board/stickiness/stickiness_properties.h"
#include "engine/async/reactive.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_value.h"

class LevelHud;
class Level;
class Piece;
class PiecesManager;

// Picks the ball that the orb, or a present box, turns into a power-up.
class OrbSystemHelper {
 public:
  OrbSystemHelper(PiecesManager& piecesManager, const OrbDefinition& orbDef);
  // May draw another layer for a super star that finds no group. Null if no ball can be taken.
  Ref<Piece> GetPieceToTransform(std::shared_ptr<PieceLayerDef>& layerToAdd) const;

 private:
  Ref<PiecesManager> _piecesManager;
  const OrbDefinition* _orbDef;
};

// Hears of every ball that shows the top number of its scale while no goal asks for it.
class Orb2048Checker {
 public:
  explicit Orb2048Checker(std::function<void(Ref<Piece>)> notifyCallback);
  // Its subscription calls back into it, so it stays where it was made.
  Orb2048Checker(const Orb2048Checker&) = delete;
  Orb2048Checker& operator=(const Orb2048Checker&) = delete;
  void Dispose() { _disposables.Dispose(); }

 private:
  std::function<void(Ref<Piece>)> _notifyCallback;
  Subscription _disposables;
};

// The meter that merges fill, and that turns a ball into a power-up when it is full.
class OrbSystem : public Component {
 public:
  using StickinessAction = std::function<std::optional<StickinessProperties>(const Piece&)>;

  Subject<> OrbActivated;

  // How a stuck piece is held, so that the power-up it turns into stays stuck; set by the stickiness system.
  void SetStickinessAction(StickinessAction action) { _getStickinessPropertiesFromPiece = std::move(action); }

  // Merges fill the orb from this level on.
  static int UnlockLevel();
  static bool IsUnlocked();

  // `levelOrbDef` is null for a level that plays with the game's own orb.
  void Init(const OrbDefinition* levelOrbDef, LevelHud& hudController, float timeInIdleToConvertPiece,
            PiecesManager& piecesManager, Level& currentLevel);
  // For every attempt, once the chains exist.
  void Reset();
  void Deinit();
  void ForceFill() { AddPoints(_orbDef._orbFillDef._maxValue); }
  void OnMerge(Vec3 mergePos, PieceValue nextPieceValue);
  float TimeInIdleToConvertPiece() const { return _timeInIdleToConvertPiece; }

  // Draws a layer and a ball to give it to; null if there is no such pair.
  Ref<Piece> GetPieceToTransformAccordingToOrbSpawnDef(std::shared_ptr<PieceLayerDef>& layerToAdd) const;
  // Does nothing if the piece has gone meanwhile.
  void OnConvertPieceFeedbackFinishes(Ref<Piece> piece, const PieceLayerDef& layerToAdd);

  void OnFrame() override;

 private:
  int GetOrbValueFromChainStep(int step) const;
  void OnChainEnded(int merges);
  void On2048Created(Ref<Piece> piece);
  void AddPoints(int points);
  void Empty();
  void UpdateDisplay();
  void Activate();
  void ConvertRandomPieceInBoard(Piece& piece, const PieceLayerDef& layerToAdd);

  Ref<LevelHud> _hudController;
  Ref<PiecesManager> _piecesManager;
  Ref<Level> _currentLevel;
  OrbDefinition _orbDef;
  Vec3 _lastMergePos{0};
  float _timerInIdle = 0;
  float _timeInIdleToConvertPiece = 0;
  int _orbValueAccumulatedInChain = 0;
  int _tierPieceCreated = 0;
  int _limitChainCountStartHavingParticles = 2;  // From the orb's tuning.
  bool _canFillOrb = false;
  std::optional<OrbSystemHelper> _orbSystemHelper;
  std::optional<Orb2048Checker> _orb2048Checker;
  StickinessAction _getStickinessPropertiesFromPiece;
  SubscriptionGroup _disposable;
};

/*
 * Gathers points from merges into a meter and, when it is full and no points have come for a
 * while, turns a ball into a power-up. OnMerge only adds up; when the orb chain falls to 0,
 * OnChainEnded passes the sum to AddPoints, at once or after a flight in the HUD. OnFrame waits
 * out the idle time and calls Activate, which empties the meter and leaves the conversion to the
 * HUD's callback. The meter's value lives in LevelSnapshot. Init must run before Reset, which
 * renews the subscriptions for an attempt.
 */
#include "board/orbs/orb_system.h"

#include "board/merge/piece_chain_reactions_asset.h"
#include "board/orbs/orb_game_data.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "core/tuning/tuning.h"
#include "core/utils/weighted_randomizer.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "level/controller/gameplay_state.h"
#include "level/controller/level_hud.h"
#include "level/controller/level_snapshot.h"
#include "level/level_messages.h"
#include "level/sheets/level_records.h"
#include "level/stage/level.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;
using Orvalis::ServiceLocator;

namespace {

using Pieces = std::vector<Ref<Piece>>;

constexpr size_t kSuperStarGroup = 3;

int GetProbByTier(const OrbSpawnDefinition& spawn, int tier) {
  // Tiers count from 1: with weights 5 and 3, tier 2 gives 3, while tiers 0 and 3 give 0, which
  // keeps them out of the weighted draw.
  return tier >= 1 && tier <= std::ssize(spawn._probWeightsByTier) ? spawn._probWeightsByTier[tier - 1] : 0;
}

int TierOf(const Ref<Piece>& piece) { return piece->Value().GetTierGlobal(); }

// Only a preference: if all the balls are covered, all of them stay in the choice.
Pieces PreferUncovered(const Pieces& pieces) {
  Pieces uncovered = pieces;
  std::erase_if(uncovered, [](const Ref<Piece>& piece) { return piece->HavePieceAbove(); });
  return uncovered.empty() ? pieces : uncovered;
}

// One of the most common number, so that the super star has much to take. Null if no number is common.
Ref<Piece> PickForSuperStar(const Pieces& pieces, const OrbSpawnDefinition& spawn) {
  std::map<int, Pieces> byTier;
  for (const Ref<Piece>& piece : pieces) byTier[piece->Value().GetTierInScale()].push_back(piece);
  std::erase_if(byTier, [](const auto& group) { return group.second.size() < kSuperStarGroup; });
  if (byTier.empty()) return nullptr;
  // Pairs compare the flag first, so a group of 3 whose tier has a weight beats a group of 5 whose
  // tier has none. Size decides between equals, and after that the lower tier, which the map holds
  // first.
  const auto best = std::ranges::max_element(byTier, {}, [&spawn](const auto& group) {
    return std::pair(GetProbByTier(spawn, group.first) >= 1, group.second.size());
  });
  const Pieces choice = PreferUncovered(best->second);
  return rng::Pick(choice);
}

// By the weights of the tiers; if none has any, one of the smallest.
Ref<Piece> PickByTier(Pieces pieces, const OrbSpawnDefinition& spawn) {
  Pieces weighted = pieces;
  std::erase_if(weighted,
                [&spawn](const Ref<Piece>& piece) { return GetProbByTier(spawn, TierOf(piece)) < 1; });
  if (!weighted.empty()) {
    HalvexPackages::Tech::WeightedRandomizer<Ref<Piece>> draw;
    // The weight counts for each ball, not for the tier: two balls of weight 5 are together as
    // likely as one of weight 10.
    for (const Ref<Piece>& piece : PreferUncovered(weighted))
      draw.AddElement(piece, GetProbByTier(spawn, TierOf(piece)));
    return draw.TakeOne();
  }
  const int lowest = TierOf(std::ranges::min(pieces, {}, TierOf));
  std::erase_if(pieces, [lowest](const Ref<Piece>& piece) { return TierOf(piece) != lowest; });
  const Pieces choice = PreferUncovered(pieces);
  return rng::Pick(choice);
}

}  // namespace

void OrbGameData::Fields(Archive& archive) {
  archive("_orbDef", _orbDef);
  archive("_limitChainCountStartHavingParticles", _limitChainCountStartHavingParticles);
}

int OrbSystem::UnlockLevel() {
  return ServiceLocator::GetService<RemoteSettingsSystem>()
      ->GetConfigModel<rcm::RCM_GameplayTutorials>()
      ->orbUnlockLevel;
}

bool OrbSystem::IsUnlocked() {
  return !ServiceLocator::GetService<GameSettings>()->DebugSettings().testLevelDefinition.empty() ||
         PlayerData::Current().GetPlayerProgressionData().CurrentLevel() >= UnlockLevel();
}

void OrbSystem::Init(const OrbDefinition* levelOrbDef, LevelHud& hudController,
                     float timeInIdleToConvertPiece, PiecesManager& piecesManager, Level& currentLevel) {
  const OrbGameData& tuning = GameData::Get().GetOrbGameData();
  // A copy, so the level's definition need not outlive this call. The helper made below points at
  // this member.
  _orbDef = levelOrbDef ? *levelOrbDef : tuning._orbDef;
  _limitChainCountStartHavingParticles = tuning._limitChainCountStartHavingParticles;
  _hudController = hudController;
  _timeInIdleToConvertPiece = timeInIdleToConvertPiece;
  _piecesManager = piecesManager;
  _currentLevel = currentLevel;
  _orbSystemHelper.emplace(piecesManager, _orbDef);
  _orb2048Checker.emplace([this](Ref<Piece> piece) { On2048Created(piece); });
}

void OrbSystem::Reset() {
  Empty();
  _orbValueAccumulatedInChain = 0;
  // Drops the subscriptions of the attempt before; otherwise one chain would be handled twice.
  _disposable.Clear();
  if (const auto* step =
          PieceChainReactionsAsset::Get().GetChainReactionStep(PieceChainReactionsAsset::kOrbChain)) {
    // Pairwise gives each value with the one before it: 1, 2, 3, 0 ends in the pair 3 and 0, so
    // the chain is reported once, with 3 merges.
    _disposable.Add(step->Stream().Pairwise().Subscribe([this](const Change<int>& change) {
      if (change.current == 0 && change.previous >= 1) OnChainEnded(change.previous);
    }));
  }
  _disposable.Add(broker::Subscribe<LevelStartedMessage>([this](const LevelStartedMessage&) {
    _canFillOrb = true;
    UpdateDisplay();
  }));
  // Points of a chain still open at the end are dropped, and OnChainEnded then ignores that chain.
  _disposable.Add(broker::Subscribe<LevelFinishedMessage>([this](const LevelFinishedMessage&) {
    _orbValueAccumulatedInChain = 0;
    _canFillOrb = false;
  }));
}

void OrbSystem::Deinit() {
  Empty();
  _disposable.Clear();
  if (_orb2048Checker) _orb2048Checker->Dispose();
  _orb2048Checker.reset();
}

int OrbSystem::GetOrbValueFromChainStep(int step) const {
  const OrbFillDefinition& fill = _orbDef._orbFillDef;
  const std::vector<float>& factors = fill._scoreFactorRelatedToChain;
  if (!IsUnlocked() || fill._baseScore < 1 || fill._maxValue < 1 || factors.empty()) return 0;
  // With a base of 5 and factors 1 and 1.5, step 1 gives 5 and step 2 gives 7.5, rounded up to 8.
  // Later steps keep the last factor, and a step below 1 counts as the first.
  const float factor = factors[std::clamp(step, 1, static_cast<int>(factors.size())) - 1];
  return static_cast<int>(std::ceil(factor * static_cast<float>(fill._baseScore)));
}

// Leaves the meter alone until the chain ends. The place and tier are overwritten by each merge,
// so the flight starts from the last one.
void OrbSystem::OnMerge(Vec3 mergePos, PieceValue nextPieceValue) {
  const auto* step =
      PieceChainReactionsAsset::Get().GetChainReactionStep(PieceChainReactionsAsset::kPieceChain);
  _lastMergePos = mergePos;
  _orbValueAccumulatedInChain += GetOrbValueFromChainStep(step ? step->Value() : 1);
  _tierPieceCreated = nextPieceValue.GetTierInScale();
}

void OrbSystem::OnChainEnded(int merges) {
  if (!_canFillOrb) return;
  // Empties the sum before handing it on, so the next chain starts from 0 even while these points
  // are in flight.
  const int points = std::exchange(_orbValueAccumulatedInChain, 0);
  // With a limit of 2, a single merge adds its points here, and a chain of 4 goes on to the flight
  // with 2 as its excess. Even 0 points restart the idle time through AddPoints.
  if (merges < _limitChainCountStartHavingParticles) return AddPoints(points);
  if (points < 1) return;
  _hudController->PlayMergeToOrbFeedback(_lastMergePos, static_cast<float>(points),
                                         merges - _limitChainCountStartHavingParticles, _tierPieceCreated,
                                         [orb = Ref(this), points](float) {
                                           if (orb) orb->AddPoints(points);
                                         });
}

void OrbSystem::On2048Created(Ref<Piece> piece) {
  const Vec3 boardCenter = _currentLevel->GetBoardCurrentBounds(0).center + Vec3(0, 0, -1);
  _hudController->MoveToOrb(piece, boardCenter, [orb = Ref(this)] {
    if (orb) orb->ForceFill();
  });
}

void OrbSystem::AddPoints(int points) {
  _timerInIdle = _timeInIdleToConvertPiece;
  LevelSnapshot::Get().AddToOrb(points, _orbDef._orbFillDef._maxValue);
  UpdateDisplay();
}

void OrbSystem::Empty() {
  LevelSnapshot::Get().ResetOrb();
  UpdateDisplay();
}

void OrbSystem::UpdateDisplay() {
  if (!_hudController) return;
  const auto full = static_cast<float>(_orbDef._orbFillDef._maxValue);
  _hudController->UpdateOrbSlider(
      full > 0 ? static_cast<float>(LevelSnapshot::Get().OrbValue().Value()) / full : 0);
}

void OrbSystem::OnFrame() {
  // Time counts only during play, so a pause does not use up the wait.
  if (!_piecesManager || GameplayStateVariable::Current() != GameplayState::Playing) return;
  _timerInIdle -= frame::Delta();
  if (_timerInIdle < 0 && LevelSnapshot::Get().OrbValue().Value() >= _orbDef._orbFillDef._maxValue)
    Activate();
}

void OrbSystem::Activate() {
  std::shared_ptr<PieceLayerDef> layer;
  const Ref<Piece> target = GetPieceToTransformAccordingToOrbSpawnDef(layer);
  // The orb stays full, so OnFrame tries again on the next frame in play.
  if (!target) return;
  SoundsSystem::Play(SoundIds::PowerballReady);
  // Emptied before the feedback starts: a meter still full would set off Activate again in the
  // next frame.
  Empty();
  _hudController->PlayOrbConvertingPieceFeedback(target, layer->LayerType(),
                                                 [orb = Ref(this), layer](Ref<Piece> piece, PieceLayerTypes) {
                                                   if (!orb) return;
                                                   orb->OnConvertPieceFeedbackFinishes(piece, *layer);
                                                   orb->_timerInIdle = orb->_timeInIdleToConvertPiece;
                                                 });
  OrbActivated.OnNext();
}

Orb2048Checker::Orb2048Checker(std::function<void(Ref<Piece>)> notifyCallback)
    : _notifyCallback(std::move(notifyCallback)),
      _disposables(broker::Subscribe<Piece2048Created>(
          [this](const Piece2048Created& message) { _notifyCallback(message.piece); })) {}

// Keeps a pointer, so the definition must outlive the helper.
OrbSystemHelper::OrbSystemHelper(PiecesManager& piecesManager, const OrbDefinition& orbDef)
    : _piecesManager(piecesManager), _orbDef(&orbDef) {}

Ref<Piece> OrbSystemHelper::GetPieceToTransform(std::shared_ptr<PieceLayerDef>& layerToAdd) const {
  const OrbSpawnDefinition& spawn = _orbDef->_orbSpawnDef;
  const std::vector<int>& blacklist = _orbDef->_orbBlacklistDef._blacklistedIDs;
  const Pieces eligible =
      _piecesManager->GetPieceFinder().GetPiecesByCondition([&blacklist](const Piece& piece) {
        return !piece.IsDisabled() && piece.GetPieceLogic().IsIdle() &&
               piece.ActiveLayer()->LayerType() == PieceLayerTypes::Merge &&
               std::ranges::count(blacklist, piece.Id()) == 0;
      });
  if (eligible.empty()) return nullptr;
  // A lone ball is taken with no regard to weights, and a super star may then go on it without a
  // group.
  if (eligible.size() == 1) return eligible.front();
  if (layerToAdd->LayerType() == PieceLayerTypes::SuperStar) {
    if (const Ref<Piece> piece = PickForSuperStar(eligible, spawn)) return piece;
    // The new layer goes back through the caller's reference, so the feedback and the conversion
    // use it too. It can be a super star again if no other candidate has a weight.
    layerToAdd = spawn.GetRandomPieceLayer({PieceLayerTypes::SuperStar});
  }
  return PickByTier(eligible, spawn);
}

Ref<Piece> OrbSystem::GetPieceToTransformAccordingToOrbSpawnDef(
    std::shared_ptr<PieceLayerDef>& layerToAdd) const {
  layerToAdd = _orbDef._orbSpawnDef.GetRandomPieceLayer();
  if (!layerToAdd) return nullptr;
  return _orbSystemHelper->GetPieceToTransform(layerToAdd);
}

void OrbSystem::OnConvertPieceFeedbackFinishes(Ref<Piece> piece, const PieceLayerDef& layerToAdd) {
  if (piece && !piece->IsDisabled()) ConvertRandomPieceInBoard(*piece, layerToAdd);
}

void OrbSystem::ConvertRandomPieceInBoard(Piece& piece, const PieceLayerDef& layerToAdd) {
  PieceDefinition definition(-1, piece.Value());
  definition.SetPosition(piece.GetPieceDefinition().Position());
  definition.SetRotation(piece.GetPieceDefinition().Rotation());
  // A clone, so that the new piece does not share the candidate's own definition.
  definition.AddLayerDef(layerToAdd.Clone());
  // The old piece must outlast this step, as its stickiness is read below; it is destroyed only
  // after that.
  Piece& converted = _piecesManager->CreateAnimatedNoNotifiedPiece(definition, piece.Position());
  if (piece.GetPieceLogic().LastStickState() == PieceLogic::StickStates::STICKED &&
      _getStickinessPropertiesFromPiece) {
    if (const auto stuck = _getStickinessPropertiesFromPiece(piece)) {
      const StickinessCollisionData collision{.PieceSpeedMagnitude =
                                                  stuck->VelocityBallToShowCollisionContactFX};
      // The message points at locals of this block, so a subscriber that keeps the data must copy
      // them.
      broker::Publish(
          GlobalGameMessages::GameplayMessages::StickPieceMessage{converted, &*stuck, &collision});
    }
  }
  _piecesManager->DestroyPiece(piece);
  SoundsSystem::Play(SoundIds::PowerballUse);
}

const OrbGameData& GameData::GetOrbGameData() const { return tuning::Get<OrbGameData>(_orbGameData); }

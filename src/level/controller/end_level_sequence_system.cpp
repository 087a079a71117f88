/*
 * Plays the end of a level as one coroutine: moves become flying stars, each star becomes a
 * power-up where it lands, the other moves are counted off, and the power-ups are then triggered
 * until the board is quiet. The snapshot holds the moves, and SpendMove keeps the HUD in step with
 * it. Meanwhile OnFrame watches for a tap and raises the time scale. Init has to come before
 * StartSequence.
 */
#include "level/controller/end_level_sequence_system.h"

#include "board/launcher/shooter.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/level_hud.h"
#include "level/controller/level_snapshot.h"
#include "level/level_screens.h"
#include "level/progression/levels_manager.h"
#include "level/stage/level.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/live/piece.h"

namespace {

// At 0.05 seconds a move, 199 moves take about 10 seconds to count off; from 200 on the count is
// skipped.
constexpr int kTooManyToCountDown = 200;
constexpr int kMaxActivationRounds = 10;
constexpr float kFxDepth = -150;  // In front of the HUD.

const EndLevelSequenceSettings& Settings() { return GameData::Get().GetEndLevelSequenceSettings(); }

// Answers whether the board had any power-up at all.
bool ActivatePowerups(PiecesManager& piecesManager, const std::function<bool(const PieceLayer&)>& test) {
  const PieceList powerups = piecesManager.GetPieceFinder().GetPowerups();
  for (const Ref<Piece>& piece : powerups) {
    // The list was taken before the first trigger, which may have removed pieces further along.
    if (piece && piece->HasActiveLayer() && test(*piece->ActiveLayer()))
      piece->ReceiveTrigger(TriggerTypes::Active);
  }
  return !powerups.empty();
}

bool IsSettled(const Ref<Piece>& piece) {
  return piece->GetPieceLogic().IsReadyToCompleteLevel() && piece->GetPiecePhysics().IsSleeping();
}

}  // namespace

void EndLevelSequencePowerups::Fields(Archive& archive) { archive("powerups", powerups); }

void EndLevelSequenceSystem::BuildFx(Node& root) {
  root.Add<BezierPathProjectile>();
  look::Glow(look::Icon(root, "icons/star", 70), 160);
}

void EndLevelSequenceSystem::Init(PiecesManager& piecesManager, LevelHud& hud, LevelsManager& levelsManager) {
  _piecesManager = piecesManager;
  _hud = hud;
  _levelsManager = levelsManager;
}

void EndLevelSequenceSystem::StartSequence(LevelSnapshot& snapshot, Action onFinished) {
  currentLevelSnapshot = snapshot;
  _onFinished = std::move(onFinished);
  playingSequence = true;
  Start(Sequence());
}

Task<> EndLevelSequenceSystem::Sequence() {
  if (!currentLevelSnapshot->GetLevelData().disableEndLevelSequence) {
    co_await Seconds(0.5);
    co_await TurnMovesIntoPowerups();
    co_await CountDownMoves();
    co_await SetOffPowerups();
    co_await WaitForBoardToSettle();
  }
  OnFinished();
}

Task<> EndLevelSequenceSystem::TurnMovesIntoPowerups() {
  // Read once, because SpendMove lowers the count: with 6 moves, a limit read afresh would stop
  // the loop after 3.
  const int moves = currentLevelSnapshot->RemainingMoves();
  if (moves > 0 && !skipFast) GetLevelScreens().ShowTapToSkip();
  // A shooter at height -5 gives a strip from -6 to -5.4, reaching 2.8 to each side of the middle.
  spawnRect.center =
      axis::Up * (_levelsManager->GetCurrentLevel()->GetShooter().GetNode().Position().y - 0.7f);

  // Moves over the maximum stay for CountDownMoves: of 12 with a maximum of 8, 4 are left. The
  // wait is between launches, so several stars can be in the air at once.
  for (int index = 0; index < std::min(moves, Settings().maxPowerupsToSpawn); ++index) {
    SpendMove();
    LaunchPowerup(Settings().GetFlyTimeForParticle(index));
    co_await Seconds(Settings().GetDelayTimeForParticle(index));
  }
}

void EndLevelSequenceSystem::SpendMove() {
  currentLevelSnapshot->MovePerformed();
  _hud->SetMoves(currentLevelSnapshot->RemainingMoves(), /*animated=*/true);
}

void EndLevelSequenceSystem::LaunchPowerup(float flyTime) {
  Vec3 place;
  for (int i = 0; i < 3; ++i) place[i] = rng::Range(spawnRect.Min()[i], spawnRect.Max()[i]);

  const Ref<Node> counter = _hud->GetMovesUITransform();
  const Ref<Node> fx = Instantiate(kFxTemplate, counter);
  AutoDestroyGameplaySceneObjects::Instance().Add(fx);
  fx->SetLocalPosition({0, 0, kFxDepth});

  const Vec3 onScreen = CinemachineCameraController::GetWorldToScreenPoint(place);
  // The star is a child of the counter, so its target goes from world to screen to interface and
  // then into the counter's own space.
  const Vec2 target = counter->InverseTransformPoint(GetLevelScreens().ScreenToInterface(onScreen));
  const auto onArrival = [self = Ref(this), fx, place] {
    self->CreatePowerup(place);
    fx->DestroyChildren();
    fx->DestroyAfter(1);
  };
  SoundsSystem::Play(SoundIds::BonusLaunch);
  fx->Get<BezierPathProjectile>()->GoToDestination(Vec3(target, kFxDepth), counter, onArrival, flyTime);
}

void EndLevelSequenceSystem::CreatePowerup(Vec3 position) {
  const auto layer =
      tuning::Get<EndLevelSequencePowerups>(Settings().powerupsSettings).Powerups().GetRandomPieceLayer();
  if (!layer) return;
  PieceDefinition definition(-1, PieceValue::CreatePieceValueFromGlobalTier(rng::Range(1, 4)));
  // Cloned, so that the piece does not share the tuning asset's layer.
  definition.AddLayerDef(layer->Clone());
  Piece& piece = _piecesManager->CreateAnimatedNoNotifiedPiece(definition, position);
  piece.GetNode().Get<RigidBody>()->AddTorque(axis::Forward * static_cast<float>(rng::Range(-10, 10)));
}

Task<> EndLevelSequenceSystem::CountDownMoves() {
  if (currentLevelSnapshot->RemainingMoves() < kTooManyToCountDown) {
    while (currentLevelSnapshot->HasPlayerMoves()) {
      SpendMove();
      co_await Seconds(0.05);
    }
  }
  _hud->SetMoves(0, /*animated=*/false);
  co_await Seconds(2);
}

Task<> EndLevelSequenceSystem::SetOffPowerups() {
  ActivatePowerups(*_piecesManager, &PieceLayer::IsIdle);
  co_await Seconds(1);
  // The answer is from before the round's triggers, so a round that ends the loop early is one
  // that found no power-ups. After the first pass this takes at most 10 seconds.
  for (int round = 0; round < kMaxActivationRounds; ++round) {
    const bool anyLeft = ActivatePowerups(*_piecesManager, std::not_fn(&PieceLayer::IsActing));
    co_await Seconds(1);
    if (!anyLeft) break;
  }
}

Task<> EndLevelSequenceSystem::WaitForBoardToSettle() {
  // Counts from 1, so a setting of 10 allows 9 checks a second apart, and a setting of 1 none.
  for (int tries = 1; tries < Settings().waitToEndSequenceToFinishTime; ++tries) {
    if (std::ranges::all_of(_piecesManager->GameplayPieces(), IsSettled)) break;
    co_await Seconds(1);
  }
}

void EndLevelSequenceSystem::OnFrame() {
  if (!playingSequence) return;
  if (skipFast) {
    fastSkipElapsedTime += frame::Delta();
    // The weight grows with time and works on the scale already reached. From 1 toward 4, a first
    // frame of 0.2 seconds has weight 0.1 and gives 1.3; at 2 seconds the weight is 1.
    frame::SetTimeScale(math::Lerp(frame::TimeScale(), targetTimeScale, fastSkipElapsedTime * 0.5f));
  } else if (const auto touch = input::FindTouch(0); touch && touch->phase == TouchPhase::Ended) {
    GetLevelScreens().CloseTapToSkip();
    skipFast = true;
    fastSkipElapsedTime = 0;
    targetTimeScale = frame::TimeScale() * Settings().maxSpeed;
  }
}

void EndLevelSequenceSystem::OnFinished() {
  if (std::exchange(skipFast, false)) frame::SetTimeScale(1);
  GetLevelScreens().CloseTapToSkip();
  // Cleared before the callback, so that a callback which starts a new sequence is not undone.
  playingSequence = false;
  CallIfSet(_onFinished);
}

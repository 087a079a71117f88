/*
 * Drives one citizen. A state property picks the animation and decides whether the NavAgent may
 * move the node, while OnFrame runs the loop of resting, asking for a path and walking. Init sets
 * the source of destinations and starts the task that places the citizen on the mesh. Scripted
 * scenes, such as the arrival, the cheer and the flight into a house, run as tasks in the states
 * Animate and Spawn, where OnFrame does nothing. Setting the state back to Idle hands the citizen
 * to the loop again.
 */
#include "city/citizens/character.h"

#include "city/state/city_settings.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/list_extensions.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"

namespace CityBuilder {
namespace {

// How far a wanted point may be moved to reach the navigation mesh.
constexpr float kMaxDistanceSamplePositionTownHall = 0.15f;
constexpr float kMaxDistanceSamplePositionCity = 5;
constexpr int kPlacingTries = 100;

constexpr float kFacingTheCamera = 135;
constexpr float kSecondsBeforeAppearing = 0.5f;
constexpr float kCheerSeconds = 2;

constexpr Vec3 kSkyOffset{0, 5, 0};
constexpr float kSkyScale = 2;
// Has to last at least as long as goingToBuildingAnimTime, or the citizen is destroyed before it
// reaches the house.
constexpr float kSecondsUntilMovedIn = 1.5f;

const Data::CharacterSettings& Settings() { return Data::CharacterSettings::Get(); }

bool IsNavMeshBuilding() { return NavMesh::Current() && NavMesh::Current()->IsBuilding(); }

float DrawWalkDelay() { return rng::Range(Settings().walkDelayMin, Settings().walkDelayMax); }

}  // namespace

void CharacterAnimationController::Idle() { _animator->SetTrigger(Parameters::Idle); }

void CharacterAnimationController::Walk() {
  // A cheer that was asked for but has not begun could otherwise still break into the walk.
  _animator->ResetTrigger(Parameters::Spawn);
  _animator->SetTrigger(Parameters::Walk);
}

void CharacterAnimationController::Spawn() {
  // The upper bound is left out, so this gives 0, 1 or 2. It is set before the trigger, so that
  // the cheer starts with the new choice.
  _animator->SetInteger(Parameters::Blend, rng::Cosmetic().Range(0, 3));
  _animator->SetTrigger(Parameters::Spawn);
}

void CharacterAnimationController::WalkHappy() { _animator->SetTrigger(Parameters::HappyRun); }

void CharacterAnimationController::Dance() { _animator->SetTrigger(Parameters::Dance); }

void CharacterAnimationController::Wait() { _animator->SetTrigger(Parameters::Wait); }

void Character::OnCreated() {
  // Fetched before the subscription, because the handler writes to the agent.
  _agent = GetNode().Get<NavAgent>();
  _agent->speed = Settings().moveSpeed - rng::Range(-Settings().moveSpeedOffset, Settings().moveSpeedOffset);
  _agent->turnSpeed = Settings().turnSpeed;
  Own(_state.Subscribe([this](CharacterState state) { OnStateChanged(state); }));
}

void Character::OnDeactivated() { _agent->SetEnabled(false); }

void Character::OnStateChanged(CharacterState state) {
  // In these two states a script controls the node, and an agent that went on updating it would
  // work against the script.
  const bool scripted = state == CharacterState::Animate || state == CharacterState::Spawn;
  _agent->updatePosition = !scripted;
  _agent->updateRotation = !scripted;
  switch (state) {
    case CharacterState::Idle:
    case CharacterState::Waiting: return animationController->Idle();
    case CharacterState::Walking: return WalkAnimation();
    case CharacterState::Spawn: return animationController->Spawn();
    case CharacterState::Animate: return;
  }
}

void Character::Init(DestinationSource source, bool animated, bool isInTownhall, Vec3 spawnOffset,
                     float gridSize) {
  _isInTownhall = isInTownhall;
  _spawnOffset = spawnOffset;
  _gridSize = gridSize;
  CanShowEmoji = false;
  BubbleText.clear();
  _bubbleDelegate = nullptr;
  const float delay = DrawWalkDelay();
  // About half the citizens set off at once and the others after the drawn delay, so a group does
  // not start in step.
  SetDestination(std::move(source), rng::Range(0, 100) >= 50 ? delay : 0);
  Start(PositionOnNavmeshRoutine(animated));
  if (animated) Start(ShowAnimation());
}

void Character::SetDestination(DestinationSource source, float moveTime, Action nextMoveDone) {
  _source = std::move(source);
  _nextMoveTime = moveTime;
  _nextMoveDone = std::move(nextMoveDone);
  _state.SetValue(CharacterState::Idle);
}

float Character::SampleDistance() const {
  return _isInTownhall ? kMaxDistanceSamplePositionTownHall : kMaxDistanceSamplePositionCity;
}

void Character::ShowModel(bool shown) { animationController->GetAnimator().GetNode().SetActive(shown); }

bool Character::StepOntoNavMesh() {
  const std::optional<Vec3> point = NavMesh::NearestPoint(GetNode().Position(), SampleDistance());
  if (!point) return false;
  GetNode().SetPosition(*point);
  _agent->SetEnabled(true);
  return true;
}

Task<> Character::PositionOnNavmeshRoutine(bool animated) {
  if (!_isInTownhall) {
    // While the mesh is being built, its nearest point may be streets away from the road that was meant.
    if (!IsNavMeshBuilding()) StepOntoNavMesh();
    co_return;
  }
  ShowModel(false);
  for (int failures = 0; failures < kPlacingTries;) {
    if (StepOntoNavMesh()) {
      if (!animated) ShowModel(true);
      co_return;
    }
    if (!IsNavMeshBuilding()) ++failures;  // A large city's mesh may take longer than all the tries.
    GetNode().SetPosition(_source->NextPosition(_spawnOffset, _gridSize));
    co_await NextFrame();
  }
}

void Character::OnFrame() {
  const CharacterState state = State();
  if (!_source || (state != CharacterState::Idle && state != CharacterState::Walking)) return;
  if (!_agent->IsOnNavMesh()) {
    _agent->SetEnabled(true);
  } else if (state == CharacterState::Walking) {
    if (_agent->RemainingDistance() <= _agent->stoppingDistance) OnArrived();
  } else {
    _nextMoveTime -= frame::Delta();
    // The state is still Idle during the first frame of the path wait, so without the check on
    // _pathWait a second path would be asked for.
    if (_nextMoveTime <= 0 && !_pathWait.IsRunning()) WalkTo(_source->NextPosition(_spawnOffset, 0));
  }
}

void Character::OnArrived() {
  _nextMoveTime = DrawWalkDelay();
  _state.SetValue(CharacterState::Idle);
  // The callback is taken out before it runs, so it serves one arrival only, and it may call
  // SetDestination with a new callback without losing that one.
  CallIfSet(std::exchange(_nextMoveDone, nullptr));
}

// A point that is off the mesh is given up; the next frame draws another.
void Character::WalkTo(Vec3 point) {
  const std::optional<Vec3> destination = NavMesh::NearestPoint(point, SampleDistance());
  if (destination && _agent->SetDestination(*destination)) _pathWait = Start(WaitForPathReadyRoutine());
}

Task<> Character::WaitForPathReadyRoutine() {
  co_await NextFrame();
  // OnFrame skips a citizen in Waiting, so the remaining distance is not taken for an arrival
  // while the path is unfinished. A path that is ready after one frame goes straight to Walking.
  if (_agent->IsPathPending()) _state.SetValue(CharacterState::Waiting);
  co_await WaitWhile([this] { return _agent->IsPathPending(); });
  _state.SetValue(CharacterState::Walking);
}

Task<> Character::ShowAnimation() {
  SoundsSystem::Play(SoundIds::MetaSpawnCitizen);
  _state.SetValue(CharacterState::Animate);
  Node& node = GetNode();
  node.SetEulerAngles({0, kFacingTheCamera, 0});
  ShowModel(false);
  if (_isInTownhall) Instantiate(spawnFx, node.Position(), Quat(1, 0, 0, 0), node.Parent());
  co_await Seconds(kSecondsBeforeAppearing);
  ShowModel(true);
  _state.SetValue(CharacterState::Spawn);
  co_await Seconds(kCheerSeconds);
  _state.SetValue(CharacterState::Idle);
}

void Character::PlayHouseAnimation(Vec3 target, Action done) {
  StopTasks();  // An arrival or a path that is under way would set it walking again in mid-air.
  SoundsSystem::Play(SoundIds::MetaSpawnCitizen);
  // The task that was just stopped may have left the model hidden.
  ShowModel(true);
  // An arrival that was cut off may already be in Spawn, and the cheer has to start even then.
  // This state also keeps OnFrame from switching the agent on again.
  _state.SetValueAndNotify(CharacterState::Spawn);
  _agent->SetEnabled(false);
  Start(HouseRoutine(target, std::move(done)));
}

Task<> Character::HouseRoutine(Vec3 target, Action done) {
  Node& node = GetNode();
  const Data::CharacterSettings& settings = Settings();
  tween::Move(node, target + kSkyOffset + rng::Cosmetic().InsideUnitSphere(), settings.goingToSkyAnimTime);
  tween::Scale(node, kSkyScale, settings.goingToSkyAnimTime);
  co_await Seconds(settings.delayBetweenSkyNBuilding);
  // Ends the climb even if it has time left, so that two moves do not pull at the node at once.
  tween::KillAll(node);
  tween::Move(node, target, settings.goingToBuildingAnimTime, Ease::InQuad);
  tween::Scale(node, 0.f, settings.goingToBuildingAnimTime, Ease::InCubic);
  co_await Seconds(kSecondsUntilMovedIn);
  node.Destroy();
  CallIfSet(done);
}

void Character::AnimateHappyWalk(DestinationSource source, float moveTime) {
  // A path that became ready during the cheer would set the state to Walking and break it off.
  _pathWait.Stop();
  Start(HappyWalkRoutine(std::move(source), moveTime));
}

Task<> Character::HappyWalkRoutine(DestinationSource source, float moveTime) {
  _state.SetValue(CharacterState::Animate);
  animationController->Spawn();
  co_await Seconds(moveTime);
  animationController->WalkHappy();
  SetDestination(std::move(source), 0);
}

bool Character::IsVisible(Vec3 center, float limit) const {
  // Saves the square root: with a limit of 25, a citizen 4 away gives 16 and counts as visible,
  // while one exactly 5 away does not.
  return math::SqrLength(GetNode().Position() - center) < limit;
}

Sprite Character::GetBubbleImage() const {
  // Sad pictures come up only at the town hall, and there about half the time.
  const bool sad = _isInTownhall && !Settings().popupSadImages.empty() && rng::Range(0, 2) == 1;
  return ListExtensions::GetRandomObject(sad ? Settings().popupSadImages : Settings().popupHappyImages);
}

}  // namespace CityBuilder

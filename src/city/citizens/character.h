#pragma once

#include <functional>
#include <string>

#include "city/citizens/destination_source.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Animator;
class NavAgent;

namespace CityBuilder {

// Names the movements of a citizen's model.
class CharacterAnimationController : public Component {
 public:
  struct Parameters {
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view Walk = "Walk";
    static constexpr std::string_view Dance = "Dance";
    static constexpr std::string_view Wait = "Wait";
    static constexpr std::string_view Spawn = "Spawn";
    static constexpr std::string_view HappyRun = "Happy_Run";
    static constexpr std::string_view Blend = "Blend";  // Picks one of three ways to cheer.
  };

  explicit CharacterAnimationController(Ref<Animator> animator) : _animator(animator) {}

  Animator& GetAnimator() const { return *_animator; }
  void Idle();
  void Walk();
  void Spawn();
  void WalkHappy();
  void Dance();
  void Wait();

 private:
  Ref<Animator> _animator;
};

// One citizen, who walks from destination to destination and rests in between. Its node has a NavAgent.
class Character : public Component {
 public:
  // It walks by itself only in the first two.
  enum class CharacterState { Idle = 0, Walking = 1, Animate = 2, Spawn = 3, Waiting = 4 };

  void Init(DestinationSource source, bool animated, bool isInTownhall, Vec3 spawnOffset, float gridSize);
  // Sets off after `moveTime` seconds; `nextMoveDone` runs at the next arrival.
  void SetDestination(DestinationSource source, float moveTime, Action nextMoveDone = nullptr);
  // Flies up, and down into the house at `target`.
  void PlayHouseAnimation(Vec3 target, Action done = nullptr);
  // Cheers for `moveTime` seconds, then runs off.
  void AnimateHappyWalk(DestinationSource source, float moveTime);

  CharacterState State() const { return _state.Value(); }
  // `limit` is a squared distance.
  bool IsVisible(Vec3 center, float limit) const;
  Sprite GetBubbleImage() const;
  // The picture for its bubble; without one the bubble shows BubbleText.
  Sprite BubbleDelegate() const { return _bubbleDelegate ? _bubbleDelegate() : GetBubbleImage(); }
  void SetBubbleDelegate(std::function<Sprite()> picture) { _bubbleDelegate = std::move(picture); }

  void OnCreated() override;
  void OnFrame() override;
  void OnDeactivated() override;

  // Set in the template.
  Ref<CharacterAnimationController> animationController;
  std::string spawnFx;

  bool ShowEmoji = false;  // It has a bubble now.
  bool CanShowEmoji = false;
  std::string BubbleText;

 protected:
  virtual void WalkAnimation() { animationController->Walk(); }

 private:
  void OnStateChanged(CharacterState state);
  void ShowModel(bool shown);
  bool StepOntoNavMesh();
  float SampleDistance() const;
  void WalkTo(Vec3 point);
  void OnArrived();
  Task<> PositionOnNavmeshRoutine(bool animated);
  Task<> WaitForPathReadyRoutine();
  Task<> ShowAnimation();
  Task<> HouseRoutine(Vec3 target, Action done);
  Task<> HappyWalkRoutine(DestinationSource source, float moveTime);

  Property<CharacterState> _state;
  Ref<NavAgent> _agent;
  DestinationSource _source;
  Vec3 _spawnOffset{0};
  float _gridSize = 0;
  float _nextMoveTime = 0;
  bool _isInTownhall = false;
  TaskHandle _pathWait;
  Action _nextMoveDone;
  std::function<Sprite()> _bubbleDelegate;
};

}  // namespace CityBuilder

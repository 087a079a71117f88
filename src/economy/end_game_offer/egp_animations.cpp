/*
 * Builds two short effects as clips that pop icons up, draw them into the launcher and report back
 * through events placed on the same timeline. Build starts the clip at once, so Init has to follow
 * before the first event is reached; a callback that is not set is skipped. Each effect ends by
 * running its final callback and then destroying its own node.
 */
#include "economy/end_game_offer/egp_animations.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "look/clips.h"
#include "look/kit.h"

namespace {

// From the middle of the screen to the launcher's queue.
constexpr Vec3 kToLauncher{0, 690, 0};

// Sizes both tables below and the loop in Build, so a larger number needs a colour and a fruit for
// each new ball.
constexpr int kBalls = 5;
constexpr float kBallSize = 150;
constexpr Color kBallColors[kBalls] = {look::Red, look::Orange, look::Gold, look::Green, look::Blue};
constexpr const char* kFruits[kBalls] = {"emoji:🍒", "emoji:🍊", "emoji:🍋", "emoji:🍏", "emoji:🍇"};

// Pops up, waits, and is drawn into the launcher.
Clip ShowAndFly(Node& node, float leaves, float arrives) {
  // Measured from the node's own place, so balls that start apart all end at the same point.
  const Vec3 way = kToLauncher - node.LocalPosition();
  return Clip()
      .Scale(node, {{0, 0}, {0.3f, 1, Ease::OutBack}, {leaves, 1}, {arrives - 0.05f, 0.5f}, {arrives, 0}})
      .Offset(node, {{leaves, Vec3(0)}, {arrives, way, Ease::InBack}})
      .Event(arrives, [] { SoundsSystem::Play(SoundIds::ItemAdd); });
}

look::Widget AddBall(Node& parent, int index, bool fruits) {
  if (fruits) return look::Icon(parent, kFruits[index], kBallSize);
  const look::Widget ball =
      look::Box(parent, Vec2(kBallSize), look::GlossyBox(kBallColors[index], kBallSize / 2));
  look::Title(ball, "+", 96).At(0, 8);
  return ball;
}

}  // namespace

void EGPExtraBalls::Build(Node& root, bool fruits) {
  constexpr float kLeaves = 0.55f;
  constexpr float kArrives = 1.0f;
  constexpr float kApart = 0.12f;
  look::Widget(root).Fill().Blocking();

  Clip clip;
  for (int i = 0; i < kBalls; ++i) {
    // Runs from -2 to 2. The first ball stands at x -340 and y -96, the middle one at 0, 0, which
    // makes an arch.
    const auto side = static_cast<float>(i - kBalls / 2);
    const look::Widget ball = AddBall(root, i, fruits).At(side * 170, -side * side * 24);
    clip.Add(ShowAndFly(ball, kLeaves, kArrives), kApart * static_cast<float>(i));
  }
  // The first ball has no delay, so this falls on its arrival, while the other four are still on
  // their way.
  clip.Event(kArrives, *this, &EGPExtraBalls::OnStartAddingBalls);
  // Length is read after all the balls are in, so the end waits for the last one, which arrives 4
  // * 0.12 = 0.48 seconds after the first.
  clip.Event(clip.Length() + 0.15f, *this, &EGPExtraBalls::OnAnimationDone);
  _animator = clips::Play(root, std::move(clip));
}

void EGPExtraBalls::Init(std::function<void(float)> onStartAddingBalls, Action onAnimationDone) {
  _onStartAddingBalls = std::move(onStartAddingBalls);
  _onAnimationDone = std::move(onAnimationDone);
}

void EGPExtraBalls::OnStartAddingBalls() {
  const AnimatorStateInfo state = _animator->CurrentState();
  // The part of the clip still to play, in seconds: a clip of 2 seconds at normalized time 0.25
  // gives 1.5.
  CallIfSet(_onStartAddingBalls, state.length * (1 - state.normalizedTime) * _timeLeftMultiplier);
}

void EGPExtraBalls::OnAnimationDone() {
  CallIfSet(_onAnimationDone);
  // Last, because the component goes with its node and its members must not be used afterwards.
  GetNode().Destroy();
}

void EGPExtraPowerUps::Build(Node& root) {
  look::Widget(root).Fill().Blocking();
  const look::Widget group = look::Group(root, "Boosters");
  look::Rays(group, 760);
  const look::Widget row = look::Row(group);
  using enum ERewardType;
  for (const ERewardType type :
       {PreLevelBoosterFirework, PreLevelBoosterDynamite, PreLevelBoosterStar, PreLevelBoosterSuperStar,
        BoosterHammer, BoosterVerticalLineBlast, BoosterHorizontalLineBlast, BoosterMagicWand}) {
    // An icon is made for each type and hidden, as the clip starts before Init says which ones
    // were bought.
    const look::Widget icon = look::Icon(row, "", 230).Hidden();
    icon.As<Image>().SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(type));
    _powerUpIcons.push_back({type, icon});
  }
  clips::Play(root, ShowAndFly(group, 0.9f, 1.35f).Event(1.4f, *this, &EGPExtraPowerUps::OnAnimationDone));
}

void EGPExtraPowerUps::Init(const std::vector<RewardDefinition>& powerups, Action onAnimationDone) {
  _onAnimationDone = std::move(onAnimationDone);
  for (const PowerUpIcon& entry : _powerUpIcons) {
    // Only the presence of a type counts: its amount is not shown, and a type listed twice still
    // lights one icon.
    entry.Icon->SetActive(std::ranges::count(powerups, entry.Type, &RewardDefinition::Type) > 0);
  }
}

void EGPExtraPowerUps::OnAnimationDone() {
  CallIfSet(_onAnimationDone);
  GetNode().Destroy();
}

/*
 * Builds a chest from layered pictures and gives it an animator with landing, idle, opening and
 * throwing states. Two signals go back to the screen: the landing state's behaviour calls
 * ChestLanded, and the opening clip fires the listener that starts the cards. The clips are timed
 * against each other, so moving one step usually means moving its partners.
 */
#include "economy/chests/chest_model.h"

#include "economy/chests/chest_open_screen.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "look/animation/particle_helpers.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/sparkles.h"

namespace {

constexpr std::string_view kLandState = "chestBox_Land";
constexpr float kLandedAt = 0.8f;
constexpr float kChestSize = 520;

}  // namespace

void ChestAnimationBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
  // Fires on the frame that crosses the mark, say from 0.79 to 0.81, and not on those after it.
  // Since lastTime follows the state's time, a replay from the start arms it again.
  if (lastTime < kLandedAt && state.normalizedTime >= kLandedAt && state.name == kLandState) {
    if (const auto screen = animator.GetNode().GetInParents<ChestOpenScreen>()) screen->ChestLanded();
  }
  lastTime = state.normalizedTime;
}

void BuildChestModel(Node& root, const std::string& style) {
  const look::Widget light = look::Group(root, "Light");
  look::Rays(light, 900);
  const look::Widget chest = look::Group(root, "Chest");
  const auto addPart = [&](std::string_view part) {
    return look::Icon(chest, fmt::format("chests/{}_{}", style, part), kChestSize);
  };
  const look::Widget openLid = addPart("lid_open").Hidden();
  addPart("box");
  const look::Widget lid = addPart("lid");
  auto& sparks = root.Add<ParticleSystemResetTrigger>();
  sparks.fx = look::SparkleBurst(root, 420);
  auto& listener = root.Add<ChestAnimationEventListener>();

  // The chest falls for 0.4 seconds; the squash and the growing light both begin at the moment it
  // hits the ground.
  const Clip land = Clip()
                        .Offset(chest, {{0, {0, 1600, 0}}, {0.4f, {0, 0, 0}, Ease::InQuad}})
                        .Scale(light, {{0, 0}, {0.4f, 0}, {0.8f, 1, Ease::OutCubic}})
                        .Add(clips::Squash(chest, 0.3f, 0.45f), 0.4f);
  const Clip toss =
      clips::Squash(chest, 0.18f, 0.3f).Event(0.1f, sparks, &ParticleSystemResetTrigger::ResetParticles);
  // The toss starts at 0.35 and bursts its sparks 0.1 later, at 0.45, just when the lids swap. The
  // cards are released at 0.5, with the lid already open.
  const Clip open = clips::Wiggle(chest, 9, 0.4f)
                        .Active(lid, {{0, true}, {0.45f, false}})
                        .Active(openLid, {{0, false}, {0.45f, true}})
                        .Add(toss, 0.35f)
                        .Event(0.5f, listener, &ChestAnimationEventListener::StartThrowCards);

  auto& animator = root.Add<Animator>();
  animator.State(kLandState, land)
      .OnTrigger("Land")
      .Behaviour<ChestAnimationBehaviour>()
      .Then("chestBox_Idle");
  animator.State("chestBox_Idle", clips::Wiggle(chest, 4, 0.5f).Then(Clip(1.2f)).Loop());
  animator.State("chestBox_Open", open).OnTrigger("Open");
  animator.State("chestBox_Throw", toss).OnTrigger("ThrowCard");
}

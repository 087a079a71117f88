/*
 * Shows up to four chosen boosters popping in, then sends them one after another to a target and
 * reports each arrival. Build makes all the slots and schedules their launches before the boosters
 * are known, so Init must follow before the first launch at 0.7.
 */
#include "board/boosters/prelevel_booster_presentation.h"

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/sparkles.h"
#include "ui/flight/projectiles.h"

namespace {

constexpr size_t kSlots = 4;
constexpr float kSlotSize = 220;
constexpr float kFlyingTime = 0.5f;

}  // namespace

void PrelevelBoosterPresentation::Build(Node& root) {
  playSounds = false;
  AddFadeTransition(0.1f);
  const look::Widget screen = look::Screen(root).Blocking();
  Clip clip;
  for (size_t i = 0; i < kSlots; ++i) {
    const look::Widget slot = look::Icon(screen, "", kSlotSize);
    _slots.push_back(slot);
    look::Glow(slot);
    clip.Add(clips::PopIn(slot), 0.08f * static_cast<float>(i));
    // Launches come at 0.7, 0.95, 1.2 and 1.45; with a flight of 0.5, the fourth arrives at 1.95.
    clip.Event(0.7f + 0.25f * static_cast<float>(i), [this, i] { SlotToPipe(i); });
  }
  clips::Play(root, std::move(clip));
}

void PrelevelBoosterPresentation::Init(std::vector<SlotInfo> infos, Vec3 target, Action end) {
  _slotInfos = std::move(infos);
  _targetPosition = target;
  _animationEndCallback = std::move(end);
  // Centres the row: with three boosters the middle is 1, and the slots stand at -240, 0 and 240.
  const float middle = static_cast<float>(_slotInfos.size() - 1) / 2;
  for (size_t i = 0; i < kSlots; ++i) {
    _slots[i]->GetNode().SetActive(i < _slotInfos.size());
    if (i >= _slotInfos.size()) continue;
    _slots[i]->SetSprite(_slotInfos[i].Sprite);
    _slots[i]->GetRect().SetAnchoredPosition({(static_cast<float>(i) - middle) * (kSlotSize + 20), 0});
  }
}

void PrelevelBoosterPresentation::SlotToPipe(size_t index) {
  // All four launches are scheduled, so those beyond the given boosters end here.
  if (index >= _slotInfos.size()) return;
  const Ref<Node> slot = _slots[index]->GetNode();
  auto& projectile = slot->Add<SimplifiedBezierPathProjectile>();
  projectile.fx = look::SparkleTrail(*slot);
  const Action arrive = [this, slot] {
    slot->SetActive(false);
    OnBoosterArrive();
  };
  projectile.GoToDestination(_targetPosition, arrive, kFlyingTime);
}

void PrelevelBoosterPresentation::OnBoosterArrive() {
  // Callbacks are picked by arrival count, which matches the slots' order because all flights take
  // equally long.
  CallIfSet(_slotInfos[_notifyCount].Callback);
  if (++_notifyCount == _slotInfos.size()) CallIfSet(_animationEndCallback);
}

/*
 * Shows up to four booster icons in a row and turns each into a projectile that flies to one
 * target point. Build makes the slots and the clip that launches them, and Init then supplies the
 * icons, callbacks and target for one run. Each landing goes through OnBoosterArrive, which counts
 * them to pick the callback and to notice the end. The projectile comes from a template that has
 * to be registered before the first launch.
 */
#include "ui/boosters/prelevel_booster_presentation.h"

#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "look/sparkles.h"

namespace {

constexpr size_t kSlots = 4;
constexpr float kSlotSize = 220;

}  // namespace

void BoosterEffectsSettings::Fields(Archive& archive) {
  archive("_presentationFlyingTime", _presentationFlyingTime);
  archive("_rvShooterFlyingTime", _rvShooterFlyingTime);
  archive("actualSwapDelay", actualSwapDelay);
}

const BoosterEffectsSettings& BoosterEffectsSettings::Get() {
  return tuning::Get<BoosterEffectsSettings>("BoosterEffects");
}

void PrelevelBoosterPresentationSlot::Build(Node& root) {
  look::Glow(root);
  _icon = look::Icon(root, "", kSlotSize);
}

void PrelevelBoosterPresentation::Build(Node& root) {
  playSounds = false;
  AddFadeTransition(0.1f);
  const look::Widget screen = look::Screen(root).Blocking();
  Clip clip;
  for (size_t i = 0; i < kSlots; ++i) {
    const look::Widget slot = look::Group(screen, "Slot", Vec2(kSlotSize));
    auto& presentationSlot = slot.Add<PrelevelBoosterPresentationSlot>();
    presentationSlot.Build(slot);
    _slots.push_back(presentationSlot);
    clip.Add(clips::PopIn(slot), 0.08f * static_cast<float>(i));
  }
  using Self = PrelevelBoosterPresentation;
  // All four events fire whatever the number of boosters, since the clip is built before Init
  // knows it; SlotToPipe skips the hidden slots.
  clip.Event(0.7f, *this, &Self::Slot1ToPipe)
      .Event(0.95f, *this, &Self::Slot2ToPipe)
      .Event(1.2f, *this, &Self::Slot3ToPipe)
      .Event(1.45f, *this, &Self::Slot4ToPipe);
  clips::Play(root, std::move(clip));
}

void PrelevelBoosterPresentation::Init(std::vector<SlotInfo> infos, Vec3 target, Action end) {
  _slotInfos = std::move(infos);
  _targetPosition = target;
  _animationEndCallback = std::move(end);
  _notifyCount = 0;
  _flyingTime = BoosterEffectsSettings::Get()._presentationFlyingTime;
  // Centres the row on 0 with 240 units between slots: three boosters stand at -240, 0 and 240,
  // two at -120 and 120.
  const float middle = static_cast<float>(_slotInfos.size() - 1) / 2;
  for (size_t i = 0; i < kSlots; ++i) {
    Node& slot = _slots[i]->GetNode();
    slot.SetActive(i < _slotInfos.size());
    if (i >= _slotInfos.size()) continue;
    _slots[i]->Icon().SetSprite(_slotInfos[i].Sprite);
    UiRect::Of(slot).SetAnchoredPosition({(static_cast<float>(i) - middle) * (kSlotSize + 20), 0});
  }
}

void PrelevelBoosterPresentation::SlotToPipe(size_t index) {
  // A hidden slot has no entry in _slotInfos, so this check also keeps the lookup below in range.
  if (index >= _slots.size() || !_slots[index]->GetNode().IsActive()) return;
  Node& slot = _slots[index]->GetNode();
  const Ref<Node> projectile = Instantiate(kProjectileTemplate, GetNode());
  projectile->SetPosition(slot.Position());
  projectile->GetInChildren<Image>()->SetSprite(_slotInfos[index].Sprite);
  slot.SetActive(false);
  projectile->Get<SimplifiedBezierPathProjectile>()->GoToDestination(
      _targetPosition,
      [this, projectile] {
        projectile->Destroy();
        OnBoosterArrive();
      },
      _flyingTime);
}

// Callbacks go by order of landing, not by slot. The two agree because slots launch in order and
// share one _flyingTime. The end callback runs after the last booster's own.
void PrelevelBoosterPresentation::OnBoosterArrive() {
  if (_notifyCount >= _slotInfos.size()) return;
  CallIfSet(_slotInfos[_notifyCount].Callback);
  if (++_notifyCount == _slotInfos.size()) CallIfSet(_animationEndCallback);
}

void RegisterPresentationProjectile() {
  templates::Register(PrelevelBoosterPresentation::kProjectileTemplate, [](Node& root) {
    const look::Widget flier = look::Group(look::Widget(root), "Booster", Vec2(kSlotSize));
    look::Icon(flier, "", kSlotSize);
    auto& projectile = root.Add<SimplifiedBezierPathProjectile>();
    projectile.fx = look::SparkleTrail(root);
  });
}

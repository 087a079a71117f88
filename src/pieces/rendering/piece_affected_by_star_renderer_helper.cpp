/*
 * Makes a piece glow while stars affect it. Calls for stars that come and go are counted, so where
 * stars overlap, the fading animation waits until the last has gone. Init must come first, as it
 * supplies the owner and resets the count. Animators are added to the owner on first use, one for
 * each parameter entry, and are matched to the entries by index.
 */
#include "pieces/rendering/piece_affected_by_star_renderer_helper.h"

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace {

constexpr float kGlowStrength = 0.55f;
constexpr float kGlowPulseSeconds = 0.5f;
constexpr int kGlowPulses = 20;  // Longer than any star stays.

// Up to full strength, then back and forth between that and half.
KeyFrameAnimation Pulses() {
  std::vector<AnimationKeyFrame> keys = {{0, 0}};
  for (int pulse = 0; pulse < kGlowPulses; ++pulse) {
    // Key times are fractions of the whole run, 20 * 0.5 = 10 seconds. The first peak is at 0.3 /
    // 20 = 0.015, or 0.15 seconds, and the first dip at 0.05, or half a second.
    keys.push_back({(pulse + 0.3f) / kGlowPulses, 1});
    keys.push_back({(pulse + 1.f) / kGlowPulses, 0.5f});
  }
  return {keys};
}

}  // namespace

PieceAffectedByStarRendererParameters PieceAffectedByStarRendererParameters::Glow(
    std::vector<Ref<Renderer>> customMeshes) {
  const NumberAnimationData covered{.Duration = kGlowPulses * kGlowPulseSeconds,
                                    .StartNumber = 0,
                                    .EndNumber = kGlowStrength,
                                    .KeyframeAnimation = Pulses()};
  const NumberAnimationData uncovered{
      .Duration = 0.2f, .EndNumber = 0, .KeyframeAnimation = {{{0, 0}, {1, 1}}}};
  return {EAnimationType::Number, covered, uncovered, std::move(customMeshes)};
}

void PieceAffectedByStarRendererHelper::Init(Node& owner, Ref<Renderer> renderer) {
  _owner = owner;
  _renderer = renderer;
  _affectedByStarCounter = 0;
}

void PieceAffectedByStarRendererHelper::DeInit() {
  // With no owner, later star calls still count but start nothing.
  _owner = nullptr;
  for (const Ref<CommonAnimator>& animator : _animators) animator->DeInit();
}

void PieceAffectedByStarRendererHelper::OnAffectedByStar() {
  // Each further star starts the animation again, not just the first.
  if (++_affectedByStarCounter > 0) OnAffectedCommon(true);
}

void PieceAffectedByStarRendererHelper::OnUnAffectedByStar() {
  if (--_affectedByStarCounter <= 0) OnAffectedCommon(false);
}

void PieceAffectedByStarRendererHelper::OnAffectedCommon(bool affected) {
  if (!_owner) return;
  while (_animators.size() < _params.size()) _animators.emplace_back(_owner->Add<CommonAnimator>());
  for (size_t i = 0; i < _params.size(); ++i) {
    const Parameters& entry = _params[i];
    // An entry without meshes of its own animates the renderer that Init was given.
    _animators[i]->StartAnimation(
        entry._customMeshes.empty() ? std::vector{_renderer} : entry._customMeshes,
        affected ? entry._affectedByStarAnimationData : entry._unaffectedByStarAnimationData,
        entry._animationType);
  }
}

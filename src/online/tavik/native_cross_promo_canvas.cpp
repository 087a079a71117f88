/*
 * Shows and hides one native ad node that outlives scene changes. The static calls reach the
 * instance through a global reference set in OnCreated, and do nothing when there is none. Showing
 * also needs the SDK to have initialised and the remote item to be enabled.
 */
#include "online/tavik/native_cross_promo_canvas.h"

#include "engine/engine.h"
#include "online/tavik/halvex_tavik.h"

namespace {

struct Live {
  Ref<NativeCrossPromoCanvas> canvas;
};

}  // namespace

void NativeCrossPromoCanvas::OnCreated() {
  Global<Live>().canvas = this;
  scenes::KeepAcrossScenes(GetNode());
  // The SDK draws its ad into this node.
  nativeAd = GetNode().AddChild("NativeAd");
  nativeAd->SetActive(false);
  Own(HalvexTavik::SubscribeOnInitFinishedEvent([this](const auto&) { _isSdkInitialized = true; }));
}

NativeCrossPromoCanvas* NativeCrossPromoCanvas::ReadyInstance() {
  NativeCrossPromoCanvas* canvas = Global<Live>().canvas.Get();
  if (!canvas || !canvas->_isSdkInitialized) return nullptr;
  return HalvexTavik::GetItemOrDefault<RemoteConfig::HomeScreeNativeAdsConfig>().IsEnabled ? canvas : nullptr;
}

bool NativeCrossPromoCanvas::Show() {
  NativeCrossPromoCanvas* canvas = ReadyInstance();
  if (canvas) canvas->ForceShow();
  return canvas != nullptr;
}

bool NativeCrossPromoCanvas::Show(float delay) {
  NativeCrossPromoCanvas* canvas = ReadyInstance();
  // Readiness is checked now and not again when the delay ends; until then the ad doesn't count as
  // visible.
  if (canvas) canvas->CallAfter(delay, [canvas] { canvas->ForceShow(); });
  return canvas != nullptr;
}

void NativeCrossPromoCanvas::ForceShow() {
  _isNativeAdVisible = true;
  nativeAd->SetActive(true);
}

void NativeCrossPromoCanvas::Hide() {
  const Ref<NativeCrossPromoCanvas> canvas = Global<Live>().canvas;
  if (!canvas) return;
  canvas->StopTasks();
  canvas->_isNativeAdVisible = false;
  canvas->nativeAd->SetActive(false);
}

void NativeCrossPromoCanvas::OnMRecVisibility(bool mRecVisible) {
  const Ref<NativeCrossPromoCanvas> canvas = Global<Live>().canvas;
  // The flag stays set while the rectangle covers the ad, so the ad returns afterwards, but not
  // once Hide has cleared it.
  if (canvas && canvas->_isNativeAdVisible) canvas->nativeAd->SetActive(!mRecVisible);
}

#pragma once

#include "engine/scene/component.h"

// The home screen's native ad. It shows only if the SDK's remote configuration enables it.
class NativeCrossPromoCanvas : public Component {
 public:
  // These answer whether the ad will show.
  static bool Show();
  static bool Show(float delay);
  // Also cancels a delayed Show.
  static void Hide();
  // The native ad gives way to a medium-rectangle ad.
  static void OnMRecVisibility(bool mRecVisible);

  void OnCreated() override;

 private:
  static NativeCrossPromoCanvas* ReadyInstance();
  void ForceShow();

  Ref<Node> nativeAd;
  bool _isSdkInitialized = false;
  bool _isNativeAdVisible = false;
};

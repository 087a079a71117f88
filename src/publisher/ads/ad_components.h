#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "publisher/ads/ad_name.h"

// Each time it is activated, hides the ad buttons that cannot work.
class ADUiShow : public Component {
 public:
  void OnActivated() override;

  std::vector<Ref<Node>> AdButtons;  // Hidden without a network, or without a video.
  std::vector<Ref<Node>> CloseObj;   // Hidden while video icons are switched off.
  bool isCeckVideoReday = false;
  ADName adName = ADName::None;
};

// Lifts its node above the banner, once.
class BannerSetHeight : public Component {
 public:
  void OnActivated() override;

 private:
  bool isSet = false;
};

// Hides its own node once a container is empty.
class CheckChilderIsShow : public Component {
 public:
  void OnFrame() override;

  Ref<Node> CheckTransform;
};

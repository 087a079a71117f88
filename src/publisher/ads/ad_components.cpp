/*
 * Three small components that hide or shift nodes according to the network state, the ad SDK's
 * answers and a container's contents. None of them switches a node back on.
 */
#include "publisher/ads/ad_components.h"

#include "core/logging/log.h"
#include "publisher/ads/ad.h"
#include "publisher/boot/net_serve.h"
#include "publisher/sdk/ad_manager.h"

namespace {

constexpr float kGapAboveBanner = 5;

void Hide(const std::vector<Ref<Node>>& nodes) {
  for (const Ref<Node>& node : nodes) {
    if (node) node->SetActive(false);
  }
}

}  // namespace

void ADUiShow::OnActivated() {
  if (!NetServe::GetState().isHaveNet) {
    FDebug::debug::LogError("ADUiShow: 无网络 关闭此按钮");
    return Hide(AdButtons);
  }
  if (!NetServe::GetState().isVideoIconShow) Hide(CloseObj);
  if (isCeckVideoReday && adName != ADName::None && !AD::IsVideoReady(adName)) {
    FDebug::debug::LogError("ADUiShow:" + ToString(adName) + "为准备好，关闭此按钮");
    Hide(AdButtons);
  }
}

void BannerSetHeight::OnActivated() {
  // The flag is set before the move, so later activations return here. Otherwise the lift would
  // add up: a banner of 100 gives 105, then 210.
  if (std::exchange(isSet, true)) return;
  const float lift = Kx::ADManager::GetBannerHeight() + kGapAboveBanner;
  GetNode().SetLocalPosition(GetNode().LocalPosition() + axis::Up * lift);
}

void CheckChilderIsShow::OnFrame() {
  // A container that is itself switched off does not count as empty.
  if (CheckTransform && CheckTransform->IsActiveSelf() && CheckTransform->ChildCount() == 0)
    GetNode().SetActive(false);
}

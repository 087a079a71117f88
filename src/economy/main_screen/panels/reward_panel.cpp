/*
 * Builds a reward's icon and caption under a parent, fills them from a reward, and can pop the
 * panel up briefly. AddTo creates the parts that Init and SetAmount then fill, so it comes first.
 * ShowRewardTooltip starts a routine that ends by deactivating the node, and that deactivation
 * clears the flag that blocks a second pop-up.
 */
#include "economy/main_screen/panels/reward_panel.h"

#include "core/utils/string_extensions.h"
#include "economy/rewards/reward_definition.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "look/kit.h"

namespace {

constexpr float kPopSeconds = 0.2f;

}  // namespace

RewardPanel& RewardPanel::AddTo(Node& parent, float size) {
  const look::Widget root = look::Group(parent, "RewardPanel", Vec2(size));
  RewardPanel& panel = root.Add<RewardPanel>();
  panel._powerupIcon = look::Icon(root, "", size * 0.8f).At(0, panel._iconPosY);
  panel._label = look::Title(root, "", look::kCaptionSize).Pin(anchor::Bottom);
  return panel;
}

void RewardPanel::Init(Sprite powerupSprite, const RewardDefinition& reward, bool showIncrement) {
  _powerupIcon->SetSprite(std::move(powerupSprite));
  _showIncrement = showIncrement;
  SetAmount(reward);
}

// A special building has no amount: its caption is hidden and the icon drops from its raised
// height of 12 to the centre. Other rewards bring both back, so one panel can be refilled with
// either kind.
void RewardPanel::SetAmount(const RewardDefinition& reward) {
  const bool hasAmount = reward.Type != ERewardType::SpecialBuilding;
  _label->GetNode().SetActive(hasAmount);
  look::Widget(_powerupIcon->GetNode()).At(0, hasAmount ? _iconPosY : 0);
  if (!hasAmount) return;
  const std::string text = StringExtensions::GetTextFromReward(reward, true);
  _label->SetTerm(_showIncrement ? localization::Format("ID_PLUS_VALUE", text) : text);
}

void RewardPanel::SetAmount(int amount) { _label->SetTerm(std::to_string(amount)); }

void RewardPanel::ShowRewardTooltip() {
  if (std::exchange(_isPoppedUp, true)) return;
  GetNode().SetLocalScale(0);
  GetNode().SetActive(true);
  // The growth is not awaited, so the routine's wait of 1 second includes these 0.2 seconds.
  tween::Scale(GetNode(), 1, kPopSeconds);
  Start(DestroyTooltipRoutine());
}

Task<> RewardPanel::DestroyTooltipRoutine() {
  co_await Seconds(_tooltipDuration);
  co_await tween::Scale(GetNode(), 0, kPopSeconds);
  GetNode().SetActive(false);
}

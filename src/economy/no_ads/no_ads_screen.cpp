/*
 * Lays out the popup for the boosted no-ads bundle and fills it from the product. Build makes the
 * empty reward row and the two buttons; Init then hooks up the callbacks and adds a view for each
 * reward of a listed type.
 */
#include "economy/no_ads/no_ads_screen.h"

#include "economy/shop/shop_shelf.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "ui/rewards/reward_view.h"
#include "ui/widgets/ui_button.h"

namespace {

// A reward of a type not listed here is left out of the popup silently.
constexpr std::array kShownRewards{ERewardType::Coins, ERewardType::InfiniteLives,
                                   ERewardType::PreLevelBoosterFirework, ERewardType::PreLevelBoosterDynamite,
                                   ERewardType::PreLevelBoosterStar};

}  // namespace

void NoAdsScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_PRODUCT_NO_ADS_BOOSTED", look::Pink);
  look::Rays(look::Icon(popup.body, "icons/gift", 280), 440);
  look::Text(popup.body, "ID_NO_ADS_YOUR_PACK");
  _rewardsRoot = look::Row(look::Well(popup.body, {look::kPopupContentWidth, 200}), 24);
  _buyButton = look::PriceButton(popup.footer, "Buy", look::Green, "", "", "icons/video");
  _cancelButton = popup.close;
}

void NoAdsScreen::Init(const ProductPackageDefinition& product, Action onBuy, Action onCancel) {
  _buyButton->Init(std::move(onBuy), VideoProgressText(product));
  _cancelButton->Init(std::move(onCancel));
  // Views are added and never removed, so a second Init on the same screen would repeat them.
  for (const RewardDefinition& reward : product.Rewards()) {
    if (std::ranges::find(kShownRewards, reward.Type) == kShownRewards.end()) continue;
    _Game::Ui::Common::RewardView::AddTo(*_rewardsRoot, 124).SetupReward(reward);
  }
}

void NoAdsScreen::Deinit() {
  _buyButton->Deinit();
  _cancelButton->Deinit();
}

#include "economy/end_game_offer/egp_screen_rv.h"

#include "core/services/service_locator.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "ui/level_end/rewards_ui_handler.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/coins_button.h"

using UiPackage::UiSystem;

namespace {

constexpr Vec2 kChoiceSize{378, 500};
constexpr float kButtonWidth = 336;

}  // namespace

void EGPScreenRV::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_EGP_TITLE");
  look::Paragraph(popup.body, "ID_EGP_DESC");
  const look::Widget choices = look::Row(popup.body, 24);

  const look::Widget video = look::Well(choices, kChoiceSize);
  _adsMoves = look::Widget(egp::AddMoves(video, 250)).At(0, 92);
  _rvButton = look::Button(video, "Video", look::Blue, "ID_EGP_FREE", "icons/video")
                  .Width(kButtonWidth)
                  .Pin(anchor::Bottom, 0, 22);
  _rvButton->aDName = ADName::buff_mfzs;
  _rvButton->SetRvType(RvType::GetEGP);

  const look::Widget coins = look::Well(choices, kChoiceSize);
  _coinsMovesLabel = look::Widget(egp::AddMoves(coins, 250)).At(0, 92);
  _boosterPanel = EgpPowerupItem::AddChild(coins, 130);
  look::Widget(_boosterPanel->GetNode()).Pin(anchor::TopLeft, 8, -8);
  _buyButton =
      look::PriceButton(coins, "Buy", look::Green, "", "").Width(kButtonWidth).Pin(anchor::Bottom, 0, 22);

  popup.footer.Hidden();
  _closeButton = popup.close;
  _rewardsUIHandler = egp::AddTopBar(root);
}

void EGPScreenRV::SetProductPackageDefinition(ProductPtr egp, int rvMoves) {
  _eEgpDef = std::move(egp);
  _rvMoves = rvMoves;
  _rvButton->Init([this] { RvWatched(); });
  _closeButton->Init([this] { CloseWithoutPurchase(); });
  _buyButtonController =
      std::make_unique<CoinsButtonController>(egp::Origin(), _eEgpDef, *_buyButton, [this] { Purchased(); });

  int coinMoves = 0;
  for (const RewardDefinition& reward : _eEgpDef->Rewards()) {
    if (reward.Type == ERewardType::Moves) coinMoves += reward.Amount;
  }
  _adsMoves->SetTerm("+{0}", rvMoves);
  _coinsMovesLabel->SetTerm("+{0}", coinMoves);
}

void EGPScreenRV::SetBoostersForCoinsPanel(std::vector<RewardDefinition> preLevelBoosters) {
  _preLevelBoosters = std::move(preLevelBoosters);
  _boosterPanel->GetNode().SetActive(!_preLevelBoosters.empty());
  if (!_preLevelBoosters.empty()) _boosterPanel->Fill(_preLevelBoosters.front());
}

void EGPScreenRV::SetupCallbacks(std::function<void(bool)> onEgpBought, Action onClosed) {
  _onEgpBought = std::move(onEgpBought);
  _onClosed = std::move(onClosed);
}

void EGPScreenRV::OnInitCanvas() {
  _rewardsUIHandler->ShowBarUI();
  AD::DelayOpenPlaque(ADName::activity_fail, 1);
}

void EGPScreenRV::OnHide() {
  _rvButton->Deinit();
  _rewardsUIHandler->DeInit();
}

void EGPScreenRV::RvWatched() {
  Orvalis::ServiceLocator::GetService<RewardsSystem>()->AddReward(
      RewardDefinition(ERewardType::Moves, _rvMoves), egp::Origin());
  CloseAsBought(/*paidWithCoins=*/false);
}

void EGPScreenRV::Purchased() {
  egp::CompletePurchase(*_eEgpDef, _preLevelBoosters);
  CloseAsBought(/*paidWithCoins=*/true);
}

void EGPScreenRV::CloseAsBought(bool paidWithCoins) {
  UiSystem::CloseScreen(*this,
                        [onBought = _onEgpBought, paidWithCoins] { CallIfSet(onBought, paidWithCoins); });
}

void EGPScreenRV::CloseWithoutPurchase() { UiSystem::CloseScreen(*this, _onClosed); }

/*
 * Builds a popup with two ways to go on, a video for a few moves or a package for coins, and
 * reports which one the player took. Build makes the widgets that the setters then fill, so it has
 * to run before them. A watched video and a coin purchase each hand out their goods first and then
 * meet in one closing step, while the close button leaves without granting anything.
 */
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
  // Both layouts of the coins' side are built here, and SetBoostersForCoinsPanel later switches
  // between them, so the price button hangs on their common parent and stays visible in either.
  const look::Widget noBooster = look::Group(coins, "NoBooster").Fill();
  _noBoosterPanel = noBooster;
  _coinsMovesLabels.push_back(look::Widget(egp::AddMoves(noBooster, 250)).At(0, 92));
  const look::Widget booster = look::Group(coins, "Booster").Fill().Hidden();
  _boosterPanel = booster;
  _coinsMovesLabels.push_back(look::Widget(egp::AddMoves(booster, 190)).At(-78, 120));
  _booster = EgpPowerupItem::AddChild(booster, 150);
  look::Widget(_booster->GetNode()).At(88, 76);
  _buyButton =
      look::PriceButton(coins, "Buy", look::Green, "", "").Width(kButtonWidth).Pin(anchor::Bottom, 0, 22);

  popup.footer.Hidden();
  _closeButton = popup.close;
  _rewardsUIHandler = egp::AddTopBar(root);
}

// The package must not be null, since its rewards are read right here.
void EGPScreenRV::SetProductPackageDefinition(ProductPtr egp, int rvMoves) {
  _eEgpDef = std::move(egp);
  _rvMoves = rvMoves;
  _rvButton->Init([this] { RvWatched(); });
  _closeButton->Init([this] { CloseWithoutPurchase(); });
  _buyButtonController =
      std::make_unique<CoinsButtonController>(egp::Origin(), _eEgpDef, *_buyButton, [this] { Purchased(); });

  // A package may list moves more than once, so they are summed: entries of 3 and 2 moves beside a
  // booster show "+5".
  int coinMoves = 0;
  for (const RewardDefinition& reward : _eEgpDef->Rewards()) {
    if (reward.Type == ERewardType::Moves) coinMoves += reward.Amount;
  }
  _adsMoves->SetTerm("+{0}", rvMoves);
  // The labels of both layouts get the number, so it is right whichever one is active and
  // whichever setter ran first.
  for (const Ref<Label>& label : _coinsMovesLabels) label->SetTerm("+{0}", coinMoves);
}

void EGPScreenRV::SetBoostersForCoinsPanel(std::vector<RewardDefinition> preLevelBoosters) {
  _preLevelBoosters = std::move(preLevelBoosters);
  _noBoosterPanel->SetActive(_preLevelBoosters.empty());
  _boosterPanel->SetActive(!_preLevelBoosters.empty());
  // An empty list has no front, and its layout is hidden anyway.
  if (!_preLevelBoosters.empty()) _booster->Fill(_preLevelBoosters.front());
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
  // The boosters are read at the moment of purchase, so the buyer gets the list that was set last,
  // including those that the screen doesn't show.
  egp::CompletePurchase(*_eEgpDef, _preLevelBoosters);
  CloseAsBought(/*paidWithCoins=*/true);
}

void EGPScreenRV::CloseAsBought(bool paidWithCoins) {
  // The callback and the flag are copied into the closure, so that it doesn't reach back into the
  // screen's fields when it runs after closing.
  UiSystem::CloseScreen(*this,
                        [onBought = _onEgpBought, paidWithCoins] { CallIfSet(onBought, paidWithCoins); });
}

void EGPScreenRV::CloseWithoutPurchase() { UiSystem::CloseScreen(*this, _onClosed); }

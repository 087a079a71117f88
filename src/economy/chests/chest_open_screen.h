#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/chests/chest_reward_item_ui.h"
#include "engine/async/reactive.h"
#include "online/ads/ad_types.h"
#include "ui/screens/ui_screen.h"

class IconChestsData;
class IconRewardsData;
class RewardsAnimator;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// Where the cards of one opening come to rest, in their order.
struct CardPositions {
  std::vector<Ref<Node>> positions;
};

// Opens a chest: it lands, throws a card for each reward, and the claimed rewards fly off. The screen grants
// nothing; its caller does, and applies the multiplier.
class ChestOpenScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);

  // `onCloseChestScreen` runs when the screen has gone after a claim. Without `rvMultiplier` no video is
  // offered to multiply the coins. A reward without a rarity is Common.
  void SetupRewards(ChestSettings::ChestType chestType, const std::vector<RewardDefinition>& rewards,
                    const IconRewardsData& iconRewardsData, const IconChestsData& iconChestsData,
                    const std::vector<ChestRewardRarity::RarityCard>& rarityCards, Action onCloseChestScreen,
                    std::function<void(int)> rvMultiplier, float bgAlpha);
  // After SetupRewards: the chest takes a video to open, and `onCloseChestScreen` hears of a refusal.
  void SetupOpenByRV(RvType rvType, Action onCloseChestScreen);
  void SetTitle(std::string term);
  // Replaces what flies at the claim.
  void ModifyRewards(std::vector<RewardDefinition> rewards) { _rewards = std::move(rewards); }
  // Lets the chest land again.
  void ShowPopup();
  void ChestLanded();

  // The player has claimed or refused.
  Subject<> onChestOpenClosed;

 private:
  void BuildCardLayouts(Node& root);
  void BuildButtons(Node& root);

  void CreateChest(const std::string& chestTemplate);
  void SetupButtons();
  void SetupCards(const IconRewardsData& icons,
                  const std::vector<ChestRewardRarity::RarityCard>& rarityCards);
  void OpenChest();
  void OnChestOpened() { Start(OpenChestRoutine()); }
  Task<> OpenChestRoutine();
  void OnCardFlip(ChestRewardItemUI& card);
  void CoinsMultiplierRewardVideo();
  Task<> AnimFinished();
  void ClaimPopup();
  void ClosePopup();

  // Set in the template.
  Ref<Image> _bg;
  Ref<Label> _title;
  Ref<UiPackage::UiButton> _openButton;
  Ref<UiPackage::UiButton> _claimButton;
  Ref<UiPackage::RvButton> _rvCoinsMultiplierButton;
  Ref<UiPackage::RvButton> _rvOpenButton;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<Node> _chestRoot;
  Ref<Node> _rewardsRoot;
  std::vector<CardPositions> cardsPositions;  // Entry k is for k + 1 cards.
  Ref<RewardsAnimator> _purchaseAnimator;
  int _coinsRvMultiplier = 2;
  float rewardsAniamtionDelay = 0.35f;
  float rewardsSyncDelay = 0.1f;

  std::vector<RewardDefinition> _rewards;
  std::vector<Ref<ChestRewardItemUI>> _currentRewards;
  Ref<Animator> _chestAnimator;
  Action _onCloseNClaimChestScreen;
  Action _onCloseChestScreen;
  std::function<void(int)> _onRvMultiplierClicked;
  bool _containsCoin = false;
  bool _rvClicked = false;
};

namespace ChestUtils {

// Shows the screen with the game's icons and Common cards. It grants nothing.
Ref<ChestOpenScreen> OpenChest(ChestSettings::ChestType chestType,
                               const std::vector<RewardDefinition>& rewards, Action onRewardGiven,
                               std::function<void(int)> rvMultiplier = nullptr, float bgAlpha = 1);

}  // namespace ChestUtils

#pragma once

#include <cstdint>
#include <vector>

#include "ui/screens/ui_screen.h"

class Label;
class LivesSystem;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// Offers lives to a player who is short of them: a refill for coins, or one for a video. It closes by itself
// once they are full.
class NoMoreLivesScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(bool shownFromLivesPanel) { _shownFromLivesPanel = shownFromLivesPanel; }
  // Runs after the screen has gone, if the player got lives here rather than by waiting.
  void SetOnPurchaseAction(Action action) { _onPurchased = std::move(action); }

  void OnStarted() override;
  void OnFrame() override;

 private:
  void OnUnfocused(UiScreen& topScreen) override;

  void UpdateInfo(int lives, int64_t secondsForNewLive);
  void SetFullLives(int lives);
  void BuyWithRewardVideo();
  void BuyWithCoins();
  void OnBuyFullLivesSuccess();
  void OnBuyFullLivesFail();
  void OnPurchased();

  Ref<Label> _timer;
  Ref<Label> _livesCounterText;
  std::vector<Ref<Label>> _coinsCostLabels;
  Ref<UiPackage::RvButton> _rvAddLivesButton;
  std::vector<Ref<UiPackage::UiButton>> _coinsAddLivesButtons;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<Node> noAdsRoot;
  Ref<Node> adsAvailableRoot;

  Ref<LivesSystem> _livesSystem;
  Action _onPurchased;
  bool _shownFromLivesPanel = false;
};

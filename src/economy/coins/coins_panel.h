#pragma once

#include <vector>

#include "core/transactions/coin_transactions.h"
#include "engine/async/reactive.h"
#include "engine/scene/node.h"

class FlyingToTargetUIElement;
class Label;

namespace ZUVududo {
class MBTweenAnimation;
}

// The coin counter of a top bar. It lags the wallet: gains fly in when its screen asks for that.
class CoinsPanel : public Component {
 public:
  // A counter whose plus button opens the shop. Place its node with look::Widget.
  static CoinsPanel& AddTo(Node& parent);

  void SetActualStateImmediately();
  // Calls back when the last coin has landed; at once, keeping the transactions, if its screen is not on top.
  void RefreshPendingTransactions(Action onFinished);
  // A count below 1 does nothing, and does not call back.
  void SpawnEarnedCoins(int count, Vec2 screenStartPos, Action onCoinsAnimationFinished);
  void ShowPlusButton(bool show) { _plusButton->SetActive(show); }
  void ShowNotificationBadge(bool active) { _notificationsBadge->SetActive(active); }
  Ref<Node> CoinsIcon() const { return _coinsIconTransform; }
  int DisplayedCoins() const { return _currentCoins.Value(); }

  void OnCreated() override;
  void OnDeactivated() override { SetActualStateImmediately(); }

  // Jumps to the wallet's value whenever its screen comes to the top.
  bool _autoUpdateOnScreenFocus = true;

 private:
  bool IsOnTop() const;
  FlyingToTargetUIElement& CreateFlyingCoin();
  void OnCoinLanded(Ref<FlyingToTargetUIElement> coin);

  Ref<Label> _coinsText;
  Ref<Node> _coinsIconTransform;
  Ref<ZUVududo::MBTweenAnimation> coinArrivedAnimation;
  Ref<Node> _plusButton;
  Ref<Node> _notificationsBadge;
  float _flyTime = 0.55f;
  float _coinsDelay = 0.05f;
  float _coinsSpawnPositionOffset = 130;
  int maxFlyingCoins = 10;

  std::vector<Ref<FlyingToTargetUIElement>> flyingCoins;
  Property<int> _currentCoins;
  Action _onCoinsLanded;
};

// Beside a button: opens the shop to add coins.
class OpenStoreButton : public Component {
 public:
  void OnStarted() override;
};

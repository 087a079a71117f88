#pragma once

#include <functional>

#include "ui/screens/ui_screen.h"

class Image;
class Label;
class PushButton;
class RewardsUIHandler;

namespace Boosters {
class BoosterData;
}

// Offers the package of a booster that the player has run out of.
class BuyBoosterPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Present(const Boosters::BoosterData& booster);

  PushButton& BuyButton() const { return *_buyButton; }
  PushButton& CancelButton() const { return *_cancelButton; }

 private:
  Ref<PushButton> _buyButton;
  Ref<PushButton> _cancelButton;
  Ref<Image> _boosterImage;
  Ref<Label> _popupTitle;
  Ref<Label> _description;
  Ref<Label> _boosterCost;
  Ref<Label> _boosterQuantity;
  Ref<Node> _blockDestroyIcon;
  Ref<Node> _destroyIcon;
  Ref<Node> _upgradeIcon;
  Ref<RewardsUIHandler> _topBar;
};

// Shows the popup and buys. After a failed purchase the popup stays open.
class BuyBoosterController : public Object {
 public:
  // `onClosePopup` runs once the popup has gone. The booster must have a package.
  void Init(Boosters::BoosterData& booster, std::function<void(bool bought)> onClosePopup);
  // Closes the popup, if it is open, as not bought.
  void CloseScreen() { Close(false); }
  void RemoveButtonListeners() { _listeners.Clear(); }

 private:
  void OnBuyButton();
  void OnCancelButton() { CloseScreen(); }
  void OnBuySuccess();
  // The popup stays, so that the player may try again or cancel.
  void OnBuyFail() {}
  void Close(bool bought);

  Ref<BuyBoosterPopup> _popup;
  Ref<Boosters::BoosterData> _boosterData;
  std::function<void(bool)> _onClosePopup;
  SubscriptionGroup _listeners;
};

#pragma once

#include "ui/screens/ui_screen.h"

class GoalsUi;
class Image;
class Label;
class PreLevelBoosterDef;
class PushButton;

// Shows the coming level with its goals, and a slot for each kind of booster that can be taken into it.
class PreLevelBoostersPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(bool isRetry, Action play, Action close);

 private:
  void OnRemove() override;

  Ref<GoalsUi> _goalsUi;
  Ref<Node> _slotsParent;
  Ref<PushButton> _playButton;
  Ref<Label> _playButtonText;
  Ref<PushButton> _exitButton;
};

// Sells the package of a kind that has run out.
class BuyPreLevelBoosterPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const PreLevelBoosterDef& booster, Action onClosed);

 private:
  Ref<Label> _title;
  Ref<Label> _description;
  Ref<Image> _icon;
  Ref<Label> _amount;
  Ref<Label> _price;
  Ref<PushButton> _buyButton;
  Ref<PushButton> _closeButton;
};

#pragma once

#include <vector>

#include "ui/boosters/booster_bar_ui.h"
#include "ui/boosters/booster_selected_controller.h"
#include "ui/boosters/buy_booster_popup.h"

class HudController;

// Runs the booster bar of a level. Play is paused from a tap until the aiming or the purchase is over.
class BoosterBarController : public Object {
 public:
  void Init(HudController& hudController, Ref<BoosterBarUI> boosterBarUI, LevelsBasedGameplay& gameplay);
  void Deinit();
  // Opens the aiming whatever the player owns.
  void ActivateBooster(Boosters::BoosterTypes type, Action onFinishCallback);
  void EnableBoosters();
  // Also closes the aiming and the purchase.
  void DisableBoosters();
  BoosterSelectedController& GetBoosterSelectedController() { return _boosterSelectedController; }
  // Puts the aiming's selector at that point of its overlay, for the tutorial.
  void UpdateBoosterUIPosition(Vec2 uiPoint) { _boosterSelectedController.SetSelectorPosition(uiPoint); }

 private:
  void OnBoosterButtonClicked(Boosters::BoosterTypes type);
  void OnBuyPopupClosed(bool bought);
  void OnBoosterSelectionFinished();
  void OnTriggerBooster(Boosters::BoosterTypes type);
  void SetButtonsEnabled(bool enabled);

  std::vector<Ref<BoosterButton>> _boosterButtons;
  BoosterSelectedController _boosterSelectedController;
  BuyBoosterController _buyBoosterController;
  Boosters::BoosterTypes _selectedBooster = Boosters::BoosterTypes::INVALID;
  Ref<LevelsBasedGameplay> _gameplay;
};

#pragma once

#include <memory>

#include "economy/boosters/pre_level_booster_def.h"
#include "engine/async/event.h"
#include "engine/base/object.h"

class BuyPreLevelBoosterPopup;
class PreLevelBoosterSlot;
class PreLevelBoostersPopup;

// Sells the package of a kind that has run out; after a failed purchase the popup stays open.
class BuyPreLevelBoosterController : public Object {
 public:
  // `closeCallback` runs once the popup has gone, bought or not.
  void Show(const PreLevelBoosterDef& definition, Action closeCallback);

 private:
  void BuyProduct();
  void OnSuccessPurchase() { ClosePopup(); }
  void OnFailedPurchase() {}
  void ClosePopup();

  const PreLevelBoosterDef* _preLevelDef = nullptr;
  Action _closeCallback;
  Ref<BuyPreLevelBoosterPopup> _popup;
};

// Lets the player choose boosters before a level, and buy the ones they lack.
class PreLevelBoosterPopupController : public Object {
 public:
  PreLevelBoosterPopupController();
  ~PreLevelBoosterPopupController() override;

  // One of the callbacks runs once the popup has gone; below the popup's unlock level, play starts at once.
  // Without `closeCallback` the popup cannot be left.
  void Show(bool isRetry, Action playCallback, Action closeCallback);
  bool IsShown() const;
  // From the town, while the popup shows and from its Play until the level's cover has come.
  bool HoldsTheTown() const;
  // Leaves without playing, and without the chosen boosters.
  void ClosePopup();
  void DeInit() { _disposables.Clear(); }

 private:
  void CloseAndPlayAction();
  void AddSlot(const PreLevelBoosterDef& definition, int currentLevel);
  void SlotSelectedCallback(PreLevelBoosterSlot& slot);
  void SlotUnselectedCallback(PreLevelBoosterSlot& slot);
  void SlotEmptyCallback(PreLevelBoosterSlot& slot);
  void UpdateSlot(Ref<PreLevelBoosterSlot> slot);
  void TutorialStarted(const std::string& tutorialId);

  std::unique_ptr<BuyPreLevelBoosterController> _buyPreLevelBoosterController;
  Ref<PreLevelBoostersPopup> _popup;
  Action _playAction;
  Action _closeAction;
  // Played from the town, the level comes behind a cover; a retry starts it again in place.
  bool _coverFollowsPlay = false;
  // When the cover that follows Play is due by: the town stays as it was until then, if it has not come.
  double _coverDue = 0;
  SubscriptionGroup _disposables;
};

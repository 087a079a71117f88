/*
 * Declares the object that keeps one end-game offer's state between its screen, its animations and
 * the continued level.
 */
#pragma once

#include <memory>
#include <vector>

#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/object.h"
#include "level/states/end_game_offer.h"

class EgpScreenController;
class LevelsBasedGameplay;

// Offers more moves to a player who has run out of them, and continues the level if they are bought.
class EGPManager : public Object, public EndGameOffer {
 public:
  EGPManager();
  // Defined in the .cpp, where EgpScreenController is a complete type, as the unique_ptr needs in
  // order to delete it.
  ~EGPManager() override;

  void Init(Ref<LevelsBasedGameplay> gameplay) override;
  void ShowEGP(Action onFinishCallback, Action onCloseCallback) override;

 private:
  void ShowRVEgp(const ProductPtr& package, Action onCloseCallback);
  void ShowPaidEgp(const ProductPtr& package, int count, Action onCloseCallback);
  void AddIngameBooster(const ProductPackageDefinition& package);

  void AnimatePaidEgp() { AnimateEgp(true); }
  void AnimateEgp(bool paidWithCoins);
  void ShowBallsAnimation();
  void OnStartAddingBalls(float timeLeft);
  void ShowPowerUpsAnimation();
  void EGPFinishState();
  void DisableGameLooseEffect();

  Ref<LevelsBasedGameplay> _gameplay;
  std::unique_ptr<EgpScreenController> _egpScreenController;
  // Filled before the screen opens and read again by the animation and EGPFinishState, so it must
  // not change in between.
  std::vector<RewardDefinition> _currentPreNBoosters;
  bool _paidWithCoinsEgp = false;
  Action _onFinishCallback;
  TaskHandle _countingMoves;
};

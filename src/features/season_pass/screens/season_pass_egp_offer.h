#pragma once

#include "economy/end_game_offer/egp_extra_offers.h"

class SeasonPassShopShelf;

// The season's pass, offered beneath the end-game offer while the season runs and it is not bought: bought
// there, it gives the level extra moves and plays on.
class SeasonPassEgpOffer : public EgpExtraOffer {
 public:
  static void RegisterWithTheEndGameOffer();

  void Init(const TransactionInfo& info, Action playOn) override;
  void Deinit() override { _premiumBought.Dispose(); }

 private:
  static EgpExtraOffer& Build(Node& screen);
  void UpdateVisibility(bool premiumBought);
  void OnPassBought();

  Ref<SeasonPassShopShelf> _shopShelf;
  Subscription _premiumBought;
  Action _playOn;
};

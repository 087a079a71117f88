/*
 * Keeps a hidden season pass shelf on the end-game screen and shows it while the pass can still be
 * bought. Build leaves the shelf off, and UpdateVisibility turns it on or off from the bought
 * state that Init subscribes to. A tap opens the buy screen; a purchase comes back through
 * OnPassBought, which resumes the level.
 */
#include "features/season_pass/screens/season_pass_egp_offer.h"

#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "features/season_pass/screens/season_pass_popups.h"
#include "features/season_pass/season_pass_system.h"
#include "look/kit.h"
#include "publisher/boot/game_controller.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;

void SeasonPassEgpOffer::RegisterWithTheEndGameOffer() {
  RegisterEndGameOfferPart("SeasonPass", {.buildOffer = Build});
}

EgpExtraOffer& SeasonPassEgpOffer::Build(Node& screen) {
  const look::Widget shelf = look::Group(screen, "SeasonPass", {ShopShelf::kWidth, 410})
                                 .Scale(0.85f)
                                 .Pin(anchor::Bottom, 0, 40)
                                 .Hidden();
  const Ref<SeasonPassShopShelf> shopShelf = shelf;
  shopShelf->Build(shelf);
  SeasonPassEgpOffer& offer = shelf.Add<SeasonPassEgpOffer>();
  offer._shopShelf = shopShelf;
  return offer;
}

void SeasonPassEgpOffer::Init(const TransactionInfo& info, Action playOn) {
  // With the season pass switched off nothing is subscribed, so the shelf stays hidden as Build
  // left it.
  if (!GameController::This().isShowSeasonPass) return;
  _playOn = std::move(playOn);
  const auto pass = ServiceLocator::GetService<SeasonPassSystem>();
  const Action purchased = WhileAlive(this, &SeasonPassEgpOffer::OnPassBought);
  // The action runs after Init has returned, so it holds copies, `info` included.
  _shopShelf->Init(pass->Product(), pass->EventName(), [=] {
    pass->ShowBuyScreen(info, pass->Product(), [purchased](ProductPtr) { purchased(); });
  });
  // No property means no subscription, and the shelf stays hidden.
  if (const Property<bool>* bought = pass->PremiumBought()) {
    _premiumBought = bought->Subscribe([this](bool premiumBought) { UpdateVisibility(premiumBought); });
  }
}

void SeasonPassEgpOffer::UpdateVisibility(bool premiumBought) {
  GetNode().SetActive(!premiumBought &&
                      ServiceLocator::GetService<SeasonPassSystem>()->IsSeasonPassAvailable());
}

void SeasonPassEgpOffer::OnPassBought() {
  const auto pass = ServiceLocator::GetService<SeasonPassSystem>();
  // The moves are added before playing on, so that the level resumes with them already given.
  pass->AddReward(
      RewardDefinition(ERewardType::Moves, pass->SeasonPassEgpExtraMoves()),
      {TransactionLocation::SeaonPassEGP, TransactionPlacement::egp, TransactionSubPlacement::from_level});
  CallIfSet(_playOn);
}

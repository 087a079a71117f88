/*
 * Builds the popup that offers a booster's package and runs the purchase behind it. Init shows the
 * screen, has it filled from the booster and subscribes to its two buttons. A purchase that
 * succeeds is tracked and then closes the popup, while one that fails leaves it open. Both ways
 * out meet in Close, which reports whether the booster was bought. The button and purchase
 * subscriptions share one group, so closing drops them together.
 */
#include "ui/boosters/buy_booster_popup.h"

#include "board/boosters/booster_data.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/purchases/purchase_system.h"
#include "engine/engine.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tracking/game_tracking_system.h"
#include "pieces/model/piece_definition.h"
#include "pieces/rendering/piece_icon.h"
#include "ui/level_end/rewards_ui_handler.h"
#include "ui/screens/ui_system.h"

using Boosters::BoosterTypes;
using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

// A small "this becomes that".
look::Widget AddExample(Node& parent, std::string_view before, std::string_view after) {
  const look::Widget row = look::Well(parent, {420, 130}).AsRow().Padding({40, 18, 40, 18});
  look::Icon(row, before, 90);
  look::Icon(row, "icons/play", 50).Tint(look::Purple);
  look::Icon(row, after, 104);
  return row;
}

// A ball, and the ball of twice its number, as the board draws them.
look::Widget AddDoublingExample(Node& parent) {
  const look::Widget row = look::Well(parent, {420, 130}).AsRow().Padding({40, 18, 40, 18});
  PieceIcon::AddChild(row, 90).Show(PieceDefinition::Ball(PieceValue(2, 1)));
  look::Icon(row, "icons/play", 50).Tint(look::Purple);
  PieceIcon::AddChild(row, 104).Show(PieceDefinition::Ball(PieceValue(4, 1)));
  return row;
}

}  // namespace

// Texts and sprites stay empty here, because no booster is known yet; Present fills them. All
// three example rows are created, and Present chooses between them.
void BuyBoosterPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "");
  _popupTitle = popup.title;
  _cancelButton = popup.close;
  const look::Widget picture = look::Group(popup.body, "Picture", {360, 330});
  look::Rays(picture, 520);
  const look::Widget image = look::Icon(picture, "", 280);
  clips::Play(image, clips::Sway(image));
  _boosterImage = image;
  _boosterQuantity = look::Title(picture, "").Straddle(anchor::BottomRight, 0, 40);
  _description = look::Paragraph(popup.body, "");
  _destroyIcon = AddExample(popup.body, "icons/ball", "emoji:💥");
  _blockDestroyIcon = AddExample(popup.body, "emoji:📦", "emoji:💥");
  _upgradeIcon = AddDoublingExample(popup.body);
  const look::Widget buy = look::PriceButton(popup.footer, "Buy", look::Green, "ID_BUY", "");
  _buyButton = buy;
  // The same widget is kept twice: as the button to listen to and as the label that carries the
  // price.
  _boosterCost = buy;
  _topBar = egp::AddTopBar(root);
}

void BuyBoosterPopup::Present(const Boosters::BoosterData& booster) {
  const BoosterTypes type = booster.Type();
  // At most one example shows, and the two line blasts share theirs. A booster of another type
  // shows none.
  _destroyIcon->SetActive(type == BoosterTypes::HAMMER);
  _upgradeIcon->SetActive(type == BoosterTypes::MAGIC_WAND);
  _blockDestroyIcon->SetActive(type == BoosterTypes::HORIZONTAL_LINE_BLAST ||
                               type == BoosterTypes::VERTICAL_LINE_BLAST);
  _boosterImage->SetSprite(booster.IngameSelectedImage());
  _popupTitle->SetTerm(booster.Name());
  _description->SetTerm(booster.Description());
  const ProductPackageDefinition& package = *booster.GetProductPackageDefinition();
  // Only the first reward is counted: a package with amounts 3 and 5 shows 3. The empty check must
  // come first, since front() on an empty list is undefined; such a package shows 0.
  _boosterQuantity->SetTerm("ID_X_VALUE", package.Rewards().empty() ? 0 : package.Rewards().front().Amount);
  _boosterCost->SetText(std::to_string(package.WholePrice()));
  _topBar->ShowBarUI();
}

void BuyBoosterController::Init(Boosters::BoosterData& booster, std::function<void(bool)> onClosePopup) {
  _boosterData = booster;
  _onClosePopup = std::move(onClosePopup);
  _popup = UiSystem::ShowScreen<BuyBoosterPopup>();
  _popup->Present(booster);
  _listeners.Add(_popup->BuyButton().Clicked.Subscribe([this] { OnBuyButton(); }));
  _listeners.Add(_popup->CancelButton().Clicked.Subscribe([this] { OnCancelButton(); }));
}

void BuyBoosterController::OnBuyButton() {
  const TransactionInfo info(TransactionLocation::InGameBoosters,
                             Tracking::TransactionPlacement::in_game_booster_popup,
                             Tracking::TransactionSubPlacement::from_level);
  // Kept in the same group as the button listeners, so that clearing the group in Close also ends
  // the wait for a purchase result.
  _listeners.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()
                     ->Buy(info, _boosterData->GetProductPackageDefinition())
                     .Subscribe([this](const ProductPtr&) { OnBuySuccess(); },
                                [this](const std::string&) { OnBuyFail(); }));
}

void BuyBoosterController::OnBuySuccess() {
  ServiceLocator::GetService<GameTrackingSystem>()->TrackBoosterPurchase(
      PlayerData::Current().GetPlayerProgressionData().CurrentLevel(), _boosterData->Type(),
      *_boosterData->GetProductPackageDefinition());
  Close(true);
}

void BuyBoosterController::Close(bool bought) {
  // The exchange empties _popup before anything else happens, so a second call returns here and
  // the callback cannot run twice for one popup.
  if (!std::exchange(_popup, nullptr)) return;
  RemoveButtonListeners();
  // The callback and the outcome are copied into the lambda, so it reads nothing from this
  // controller when the screen has gone.
  UiSystem::CloseScreen<BuyBoosterPopup>([onClosed = _onClosePopup, bought] { onClosed(bought); });
}

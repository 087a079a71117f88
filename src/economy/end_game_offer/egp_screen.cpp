/*
 * Shows the paid end-game offer and grants its boosters. EgpScreenController keeps the package,
 * boosters and callbacks, opens the screen and, once told of a purchase, completes it, hides the
 * HUD and closes the screen. The screen builds its rows, extra offers and top bar once; Init then
 * fills them for the offer at hand, and OnRemove releases what Init started. The helpers in the
 * egp namespace hold the pieces that do not depend on this screen's class.
 */
#include "economy/end_game_offer/egp_screen.h"

#include "board/boosters/boosters_system.h"
#include "board/boosters/prelevel_boosters_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/string_extensions.h"
#include "core/utils/while_alive.h"
#include "economy/boosters/pre_level_booster_def.h"
#include "economy/end_game_offer/egp_extra_offers.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "level/controller/levels_based_gameplay.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/level_end/rewards_ui_handler.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/coins_button.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;

namespace {

// Rows are built for zero to this many boosters, so a longer list finds no row that fits.
constexpr int kMostBoosters = 3;

EGPPowerUpNode AddPowerUpNode(Node& parent, int boosters) {
  const look::Widget row = look::Row(parent, 20).Hidden();
  // More boosters make smaller icons so that the row keeps its width in check: 270 for none or
  // one, 180 for two, 170 for three.
  const float size = boosters < 2 ? 270 : 200 - 10 * static_cast<float>(boosters);
  const look::Widget moves = egp::AddMoves(row, size);
  clips::Play(moves, clips::Pulse(moves));
  EGPPowerUpNode node{row, moves, {}};
  for (int i = 0; i < boosters; ++i) node.Items.emplace_back(EgpPowerupItem::AddChild(row, size));
  return node;
}

}  // namespace

EgpPowerupItem& EgpPowerupItem::AddChild(Node& parent, float size) {
  const look::Widget icon = look::CountedIcon(parent, "", "", size);
  auto& item = icon.Add<EgpPowerupItem>();
  // Both members refer to the same counted icon, one for its picture and one for its text.
  item._icon = icon;
  item._amount = icon;
  return item;
}

void EgpPowerupItem::Fill(const RewardDefinition& booster) {
  _icon->SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(booster.Type));
  _amount->SetTerm("+{0}", booster.Amount);
}

void EGPScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_EGP_TITLE");
  const look::Widget well = look::Well(popup.body, {look::kPopupContentWidth, 350});
  // Every row is made in advance and hidden; InitPowerUpsNode later shows the one whose item count
  // matches.
  for (int boosters = 0; boosters <= kMostBoosters; ++boosters)
    _egpPowerUpNodes.push_back(AddPowerUpNode(well, boosters));
  _descriptionLabel = look::Paragraph(popup.body, "ID_EGP_DESC");
  _egpButton = look::PriceButton(popup.footer, "Buy", look::Green, "ID_EGP_PLAY_ON", "");
  _exitButton = popup.close;

  _extraOffers = end_game_offer::BuildExtraOffers(root);
  _rewardsUIHandler = egp::AddTopBar(root);
}

void EGPScreen::Init(int egpIndex, ProductPtr productDef, const std::vector<RewardDefinition>& powerUps,
                     Action onEgp, Action onClose) {
  // The number of moves is the amount of the package's first reward, so the order of its rewards
  // matters. It is read before productDef is moved into the button's controller below.
  const int moves = productDef->Rewards().empty() ? 0 : productDef->Rewards().front().Amount;
  SetDescription(moves);
  _exitButton->Init(std::move(onClose));
  _onEgp = std::move(onEgp);

  const auto offerNumber = static_cast<TransactionSubPlacement>(
      static_cast<int>(TransactionSubPlacement::from_level_egp_1) - 1 + egpIndex);
  // Assigning a new controller drops the one from an earlier Init, so that one no longer hears of
  // purchases.
  _egpButtonController = std::make_unique<CoinsButtonController>(
      TransactionInfo(TransactionLocation::EGP, TransactionPlacement::egp, offerNumber),
      std::move(productDef), *_egpButton, [this] { onEgpPurchased(); });
  // A purchase in an extra offer ends in the same onEgpPurchased as the main button, so the level
  // goes on the same way.
  for (const Ref<EgpExtraOffer>& offer : _extraOffers) {
    offer->Init({TransactionLocation::SeaonPassEGP, TransactionPlacement::egp, offerNumber},
                WhileAlive(this, &EGPScreen::onEgpPurchased));
  }
  _rewardsUIHandler->ShowBarUI();
  InitPowerUpsNode(moves, powerUps);
}

void EGPScreen::SetDescription(int moves) { _descriptionLabel->SetParameter("MOVES", std::to_string(moves)); }

void EGPScreen::InitPowerUpsNode(int moves, const std::vector<RewardDefinition>& powerUps) {
  for (const EGPPowerUpNode& node : _egpPowerUpNodes) {
    // Exactly as many items as boosters: two boosters show the row with two items and hide the
    // others.
    const bool fits = node.Items.size() == powerUps.size();
    node.Root->SetActive(fits);
    // Points into the vector filled by Build, so that vector must not grow or be rebuilt while the
    // pointer is in use.
    if (fits) _currentNode = &node;
  }
  if (!_currentNode) return;
  _currentNode->Moves->SetTerm("ID_X_VALUE", moves);
  for (size_t i = 0; i < powerUps.size(); ++i) _currentNode->Items[i]->Fill(powerUps[i]);
}

// The counterpart of Init for the extra offers and the top bar, both of which are set up anew when
// the offer opens.
void EGPScreen::OnRemove() {
  for (const Ref<EgpExtraOffer>& offer : _extraOffers) offer->Deinit();
  _rewardsUIHandler->DeInit();
}

void EGPScreenNew::SetDescription(int moves) {
  // The count goes in twice: once to choose the term, and once as the value shown in it.
  _descriptionLabel->SetTerm(localization::CountedTerm("ID_ADD_MOVES", moves), moves);
}

void EGPScreenNew::InitPowerUpsNode(int moves, const std::vector<RewardDefinition>& powerUps) {
  // The base version picks the row and fills the boosters first. Only then is _currentNode set,
  // and its moves text can be replaced with the plus form.
  EGPScreen::InitPowerUpsNode(moves, powerUps);
  if (_currentNode) _currentNode->Moves->SetTerm("ID_PLUS_VALUE", moves);
}

Ref<EGPScreen> EgpScreenController::ShowScreen(int egpIndex, ProductPtr egpDef,
                                               std::vector<RewardDefinition> powerUps, Action onEgp,
                                               Action onClose) {
  // Kept in members because OnEGP needs the package and boosters only later, when the purchase is
  // reported.
  _egpDef = std::move(egpDef);
  _powerUps = std::move(powerUps);
  _onEgp = std::move(onEgp);
  _onClose = std::move(onClose);
  _egpScreen = UiPackage::UiSystem::ShowScreen<EGPScreenNew>();
  _egpScreen->Init(egpIndex, _egpDef, _powerUps, WhileAlive(this, &EgpScreenController::OnEGP),
                   WhileAlive(this, &EgpScreenController::Close));
  return _egpScreen;
}

void EgpScreenController::OnEGP() {
  // The boosters are granted before the screen starts to close, so they are in place when _onEgp
  // goes on to the animation.
  egp::CompletePurchase(*_egpDef, _powerUps);
  _gamePlay->GetHudController().RealHideHud(/*hideShooter=*/false);
  HideScreen(_onEgp);
}

void EgpScreenController::HideScreen(Action onHide) {
  // Cleared before closing, so a second call finds no screen and closes nothing. It still runs its
  // callback, so the flow does not stall.
  const Ref<EGPScreen> screen = std::exchange(_egpScreen, nullptr);
  if (!screen) return CallIfSet(onHide);
  UiPackage::UiSystem::CloseScreen(*screen, std::move(onHide));
}

namespace egp {

TransactionInfo Origin() {
  return {TransactionLocation::EGP, TransactionPlacement::egp, TransactionSubPlacement::from_level_egp_1};
}

void CompletePurchase(const ProductPackageDefinition& package,
                      const std::vector<RewardDefinition>& boosters) {
  for (const RewardDefinition& booster : boosters) {
    // Decides where a booster goes: a pre-level one is activated at once with its amount, and
    // anything else is added to the player's inventory.
    const auto preLevel = PreLevelBoosterDef::GetPreLevelBoosterFromReward(booster.Type);
    if (preLevel != PreLevelBoosterDef::PreLevelBoosterType::None) {
      ServiceLocator::GetService<PrelevelBoostersSystem>()->ActivatePreLevelBooster(preLevel, booster.Amount);
    } else {
      PlayerData::Current().GetBoosterInventory().AddBooster(
          Boosters::BoostersSystem::GetBoosterType(booster.Type), booster.Amount, Origin());
    }
  }
  // A package without rewards is not tracked, though boosters passed with it have been granted
  // above.
  if (!package.Rewards().empty()) ServiceLocator::GetService<GameTrackingSystem>()->TrackEgpPurchased(true);
}

Node& AddMoves(Node& parent, float size) {
  const look::Widget balls = look::Icon(parent, "economy/extra_moves", size);
  // Left empty, since the number of moves is known only in Init. Text size and offset follow the
  // icon: at 270 they are 113.4 and 32.4.
  look::Title(balls, "", size * 0.42f).At(0, -size * 0.12f);
  return balls;
}

// Under the level's goals and moves, which stay in sight around the offer, and above its title.
constexpr float kBelowTheHud = 250;

RewardsUIHandler& AddTopBar(Node& screen) {
  RewardsUIHandler& bar = RewardsUIHandler::AddTo(screen);
  look::Widget(bar.TopPanel()).At(0, -kBelowTheHud);
  const look::CounterParts counter = look::Counter(bar.TopPanel(), "Coins", "icons/coin");
  // This counter only shows the balance; unlike the one in CoinsPanel, it has no button that opens
  // the shop.
  counter.plus.Hidden();
  Label& label = counter.label.As<Label>();
  // Follows the wallet directly, with no flying coins. The label owns the subscription because the
  // handler holds a reference to that label.
  label.Own(PlayerData::Current().GetCoinsData().CoinsReactive().Subscribe(
      [&label](int coins) { label.SetText(StringExtensions::GetAmountDecimal(coins)); }));
  return bar;
}

}  // namespace egp

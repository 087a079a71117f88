/*
 * Lays out the shop screen, its shelves and their reward items, and stores the widgets in the
 * fields that the classes' other methods fill and switch later. Texts that depend on a product
 * start empty. The order of creation matters on the screen, where later parts lie over earlier
 * ones: list, awning and close button, then the curtain, then the counters and flying rewards.
 */
#include "economy/coins/coins_panel.h"
#include "economy/lives/lives_panel.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/tweens/interface_tweens.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr float kHeaderHeight = 330;
// The main screen's play panel lies over the end of the list.
constexpr float kPlayPanelRoom = 320;
constexpr Vec2 kItemSize{124, 124};
constexpr float kGoodsHeight = 216;
constexpr int kRewardSlots = 4;
constexpr Color kSilver = Color::Hex(0x9aa7c7);

// The coloured card of a bundle, with the countdown of an offer on its top edge.
look::Widget AddPanel(Node& shelf, Color color) {
  const look::Widget panel = look::Card(shelf, {}, color).Fill();
  look::Well(panel, {ShopShelf::kWidth - 40, kGoodsHeight}, look::Cream).Pin(anchor::Top, 0, -22);
  // SetupExpirationTime finds the countdown by the names Description/clock and timeAmount, so they
  // must stay as they are there; without the clock it quietly shows no countdown.
  const look::Widget description = look::Group(panel, "Description").Fill();
  const look::Widget clock = look::TimerPill(description).Named("clock").Pin(anchor::TopRight, -36, 22);
  clock.As<Label>().GetNode().SetName("timeAmount");
  return panel;
}

look::Widget AddBuyButton(Node& shelf) {
  return look::PriceButton(shelf, "Buy", look::Green, "", "", "icons/video").Size(290, look::kMinHitSize);
}

void AddAwning(Node& screen) {
  const look::Widget header =
      look::Box(screen, {}, look::FlatBox(look::Night)).Strip(anchor::Top, 190).Blocking();
  const look::Widget awning =
      look::Icon(header, "shop/awning").Size(1080, 150).Straddle(anchor::Bottom, 0, -66);
  look::Ribbon(awning, "ID_SHOP_TITLE").Width(460).Scale(0.85f).At(0, 0);
}

}  // namespace

void ShopItem::Build(Node& root) {
  // One widget fills both fields, giving its picture or its label according to the field's type.
  // At 124 - 12 = 112 it is a little smaller than its slot.
  const look::Widget item = look::CountedIcon(root, "", "", kItemSize.x - 12);
  _icon = item;
  _amountText = item;
}

void ShopShelf::Build(Node& root, LayoutType layoutType) {
  layoutType == LayoutType::Small ? BuildCoinPack(root) : BuildBundle(root, layoutType);
  // The price label sits inside the buy button, which both branches create, so it can only be
  // looked up after them.
  _productCostText = _buyButton->GetNode().GetInChildren<Label>(Search::All);
  BuildRibbon(root);
}

void ShopShelf::BuildBundle(Node& root, LayoutType layoutType) {
  look::Widget(root).Size(kWidth, 410);
  const Color plain = layoutType == LayoutType::NoAdsBoosted ? look::Pink : look::Blue;
  // The order must follow ShelfColor, because SelectPanel uses its value as an index: BLUE takes
  // the plain card, GOLDEN the gold, SILVER the silver. On a boosted no-ads shelf BLUE therefore
  // shows pink.
  for (const Color color : {plain, look::Gold, kSilver}) _panelColors.push_back(AddPanel(root, color));

  // Matches the size and offset of the well in AddPanel, 960 by 216 at -22. It hangs from the root
  // rather than a panel, so one set of goods serves all three cards.
  const look::Widget goods = look::Group(root, "Goods", {kWidth - 40, kGoodsHeight}).Pin(anchor::Top, 0, -22);
  const look::Widget coins = look::Icon(goods, "icons/coins_medium", 170).At(-350, 8);
  look::Glow(coins, 250);
  _coinsItem = coins;
  _coinsAmountText = look::Title(goods, "", 60).At(-350, -64);

  const look::Widget items = look::Row(goods, 12).At(125, -8);
  // Starts hidden; SetupRewards shows it when the package grants unlimited lives.
  const look::Widget lives = look::CountedIcon(items, "icons/heart_infinite", "", kItemSize.x).Hidden();
  _infiniteLivesItem = lives;
  _infiniteLivesText = lives;
  for (int slot = 0; slot < kRewardSlots; ++slot)
    _rewardSlots.push_back(look::Group(items, "Slot", kItemSize));

  _titleText = look::Title(root, "", 58).Size(600, 90).Align(anchor::Left).Pin(anchor::BottomLeft, 44, 50);
  _buyButton = AddBuyButton(root).Pin(anchor::BottomRight, -24, 26);
  const look::Widget oldPrice = look::Caption(goods, "").Pin(anchor::BottomRight, -24, 4);
  // The node is switched with the offer and the label carries the original price, both from the
  // same widget.
  _oldPriceRoot = oldPrice;
  _oldProductCostText = oldPrice;
}

// Adds no panels, reward slots, lives item or old price. Those fields stay empty or null, which is
// why the setup methods test for them.
void ShopShelf::BuildCoinPack(Node& root) {
  look::Widget(root).Size(kWidth, 200);
  look::Card(root, {}).Fill();
  _coinsItem = look::Icon(root, "icons/coins_small", 150).At(-385, 0);
  _coinsAmountText = look::Heading(root, "").Size(440, 80).Align(anchor::Left).At(-60, 30);
  _titleText = look::Caption(root, "").Size(440, 56).Align(anchor::Left).At(-60, -36);
  _buyButton = AddBuyButton(root).Pin(anchor::Right, -24, 4);
}

void ShopShelf::BuildRibbon(Node& root) {
  const look::Widget ribbon = look::Box(root, {}, look::GlossyBox(look::Red, 22)).Named("Ribbon");
  ribbon.AsRow().Padding({24, 12, 24, 2}).Pin(anchor::TopLeft, -10, 34);
  _ribbonText = look::Title(ribbon, "", look::kMinTextSize + 2);
  _ribbonRoot = ribbon;
}

void ShopScreen::Build(Node& root) {
  AddFadeTransition();
  look::Background(look::Screen(root));
  BuildList(root);
  AddAwning(root);
  _closeButton = look::CloseButton(root).Pin(anchor::TopRight, -30, -40);

  // Made after the list, awning and close button so that it covers them. BuyProductWithLocation
  // sets it to its end state and LiftCurtain back to its beginning.
  const look::Widget curtain = look::Backdrop(root, 0.6f).Hidden();
  blackCurtain =
      root.Add<ZUVududo::MBTweenAnimation>().Add(ui_tween::Fade(curtain, 0, 1, 0.2f)).Switching(curtain);

  // The counters stay bright above the curtain, since rewards fly to them.
  const look::Widget counters = look::Row(root, 56).Pin(anchor::TopLeft, 56, -48);
  _livesPanel = LivesPanel::AddTo(counters);
  _coinsPanel = CoinsPanel::AddTo(counters);
  _coinsPanel->ShowPlusButton(false);
  // Bought coins wait for their flight, which comes after the success popup.
  _coinsPanel->_autoUpdateOnScreenFocus = false;
  // An empty group that only marks a position for the animator.
  const look::Widget boostersTarget = look::Group(root, "BoostersTarget").Pin(anchor::Bottom, 0, 100);
  purchaseAnimator = look::Group(root, "Rewards").Add<RewardsAnimator>();
  purchaseAnimator->_coinsPanel = _coinsPanel;
  purchaseAnimator->_livesPanel = _livesPanel;
  purchaseAnimator->_coinsTarget = _coinsPanel->GetNode();
  purchaseAnimator->_livesTarget = _livesPanel->GetNode();
  purchaseAnimator->_boostersTarget = boostersTarget;
}

void ShopScreen::BuildList(Node& root) {
  const look::ScrollParts list = look::ScrollList(root, {}, 48);
  // The view starts 330 - 60 = 270 down, partly behind the awning that is added later. The 116 of
  // padding puts the first shelf at 386, clear of it.
  list.view.Fill({0, 0, 0, kHeaderHeight - 60});
  list.content.Padding({0, kPlayPanelRoom, 0, 116});
  _scrollRect = list.view;
  _scrollGroup = list.content;

  // The button belongs to the scrolled content, so it moves with the shelves, and UpdatePages has
  // to put it back behind them.
  const look::Widget more =
      look::Button(list.content, "MoreOffers", look::Orange, "ID_SHOP_MORE_OFFERS", "shop/chevron");
  more.Size(620, 140);
  _showAllButton = more;
  _moreOffersLbl = more;
  // The arrow is found by position, as the first child beside the label. ShowPage turns that node
  // by 180 degrees, so anything placed ahead of the chevron would turn instead.
  _moreOffersArrow = more.As<Label>().GetNode().Parent()->Child(0);
}

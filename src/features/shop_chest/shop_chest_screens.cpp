/*
 * Builds the popup with the two chests, its info popup and the shop shelf, and switches their
 * parts as the free chest becomes ready. Each Build makes the nodes and keeps references to them,
 * and Init then hooks callbacks onto those references, so Build has to run first. The selection
 * popup asks the feature for readiness on every frame, while the shelf changes only when
 * ShowNotificationBadge is called. Card counts and the coin price arrive separately, through
 * UpdateRewards.
 */
#include "features/shop_chest/shop_chest_screens.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/shop_chest/shop_chest_feature.h"
#include "look/clips.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

namespace {

// The most cards a column can show, however many rewards the chest holds.
constexpr int kCardsPerChest = 6;
constexpr Vec2 kChoiceSize{400, 720};
// Leaves (400 - 340) / 2 = 30 on either side of a button centred in its well.
constexpr float kButtonWidth = 340;

// The well must stay the first member, because chest and count are initialised from it. Both stand
// for the well itself until AddChestColumn gives them their own nodes.
struct ChestColumn {
  explicit ChestColumn(Node& parent) : well(look::Well(parent, kChoiceSize)), chest(well), count(well) {}

  look::Widget well;
  look::Widget chest;
  look::Widget count;
  std::vector<Ref<Node>> cards;
};

// Builds what both chests have in common. The count stays blank until UpdateRewards fills it, and
// the caller adds the button, since the two chests are paid for differently.
ChestColumn AddChestColumn(Node& parent, std::string_view title, std::string_view chestIcon) {
  ChestColumn column(parent);
  look::Heading(column.well, std::string(title)).Width(kChoiceSize.x - 32).Pin(anchor::Top, 0, -24);
  // Low enough that the chest bobs clear of the title above it.
  column.chest = look::Icon(column.well, chestIcon, 200).At(0, 134).Named("Chest");
  look::Glow(column.chest, 320);
  clips::Play(column.chest, clips::Bob(column.chest, 10));
  column.count = look::Text(column.well, "").At(0, 14);
  // A loose handful of cards, big enough to read as cards.
  const look::Widget cards = look::Row(column.well, -26).At(0, -90);
  for (int i = 0; i < kCardsPerChest; ++i) {
    // Cards 0, 2 and 4 turn by 5 and cards 1, 3 and 5 by -4, so neighbours never line up.
    column.cards.push_back(look::Icon(cards, "chests/card_common_back", 92).Rotate(i % 2 == 0 ? 5 : -4));
  }
  return column;
}

// Shows the first count cards and hides the rest: 4 leaves cards 0 to 3 visible, and 0 hides all
// of them. A count above the list's size shows every card and reads nothing past the end.
void ShowCards(const std::vector<Ref<Node>>& cards, int count) {
  for (int i = 0; i < std::ssize(cards); ++i) cards[i]->SetActive(i < count);
}

}  // namespace

void ShopChestSelectionScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_CHESTSHOP_TITLE_BUTTON", look::Gold);
  // Its info, its chests and the shortfall of coins are popups of their own, which this one would peek out
  // of.
  _hiddenByOthers = true;
  look::Paragraph(popup.body, "ID_CHESTSHOP_TITLE_DESCRIPTION");
  const look::Widget choices = look::Row(popup.body, 24);

  const ChestColumn free = AddChestColumn(choices, "ID_CHESTSHOP_INFO_FREE_CHEST", "chests/wood");
  _free3dChest = free.chest;
  _freeCardsNumberLbl = free.count;
  _freeCardList = free.cards;
  // The claim button and the countdown share the bottom of the free well, so only one of them may
  // be active at a time; UpdateButtonState sees to that.
  _rvFreeChestButton =
      look::Button(free.well, "FreeChest", look::Blue, "ID_CHESTSHOP_CLAIM_BUTTON", "icons/video")
          .Width(kButtonWidth)
          .Pin(anchor::Bottom, 0, 22);
  _rvFreeChestButton->aDName = ADName::box_mfzs;
  _rvFreeChestButton->SetRvType(RvType::ShopFreeChest);
  const look::Widget countdown = look::TimerPill(free.well).Pin(anchor::Bottom, 0, 44).Hidden();
  // One node kept under two types: as a Node to show and hide it, as a Label to write the
  // remaining time.
  _freeChestCountdownObj = countdown;
  _freeChestTimer = countdown;

  const ChestColumn premium = AddChestColumn(choices, "ID_CHESTSHOP_INFO_PREMIUM_CHEST", "chests/royal");
  _premium3dChest = premium.chest;
  _premiumCardsNumberLbl = premium.count;
  _premiumCardList = premium.cards;
  const look::Widget buy = look::PriceButton(premium.well, "BuyPremiumChest", look::Green, "", "")
                               .Width(kButtonWidth)
                               .Pin(anchor::Bottom, 0, 22);
  // The price button is also its own label, so UpdateRewards writes the price straight onto it.
  _buyPremiumButton = buy;
  _buyPremiumCoinsLbl = buy;

  _infoButton = look::IconButton(popup.window, "Info", look::Blue, "icons/info", 112)
                    .Straddle(anchor::TopLeft, 36, -36);
  popup.footer.Hidden();
  _closeButton = popup.close;
}

// Expects Build to have run, since it uses the buttons without a check. OnFrame does nothing until
// the feature is set here.
void ShopChestSelectionScreen::Init(ShopChestFeature& feature, Action onCloseScreen, Action onBuyPremium,
                                    Action onBuyFree) {
  _shopChestFeature = feature;
  _closeButton->Init(std::move(onCloseScreen));
  _buyPremiumButton->Init(std::move(onBuyPremium));
  _rvFreeChestButton->Init(std::move(onBuyFree));
  _infoButton->Init([this] { OnInfo(); });
  // The flag and the buttons must start from the same state. If the flag were still true from an
  // earlier showing while the countdown was displayed, OnFrame would see no change for a ready
  // chest and the claim button would stay hidden.
  _isFreeChestReady = false;
  UpdateButtonState(false);
  AD::DelayOpenPlaque(ADName::level_up, 1);
}

void ShopChestSelectionScreen::OnFrame() {
  if (!_shopChestFeature) return;
  // The call works readiness out afresh, so an open popup notices the end of the cooldown by
  // itself.
  const bool ready = _shopChestFeature->IsChestReady();
  if (!ready) _freeChestTimer->SetText(_shopChestFeature->FreeChestTimeToBeReadyFormatted());
  // The exchange stores the new answer and returns the old one, so the buttons are touched only on
  // a frame where the two differ. A chest that turns ready gives false against true once, then
  // true against true.
  if (ready != std::exchange(_isFreeChestReady, ready)) UpdateButtonState(ready);
}

// The label carries the full number even when the cards run out: 8 rewards read as 8 above six
// cards.
void ShopChestSelectionScreen::UpdateRewards(int freeRewardsCount, int premiumRewardsCount,
                                             int premiumPriceCoins) {
  _freeCardsNumberLbl->SetTerm("ID_X_VALUE", freeRewardsCount);
  _premiumCardsNumberLbl->SetTerm("ID_X_VALUE", premiumRewardsCount);
  _buyPremiumCoinsLbl->SetText(std::to_string(premiumPriceCoins));
  ShowCards(_freeCardList, freeRewardsCount);
  ShowCards(_premiumCardList, premiumRewardsCount);
}

void ShopChestSelectionScreen::UpdateButtonState(bool freeChestReady) {
  _rvFreeChestButton->GetNode().SetActive(freeChestReady);
  _freeChestCountdownObj->SetActive(!freeChestReady);
}

// Follows both visibility and focus, so the chests also disappear while another screen lies on top
// and return once this one regains focus.
void ShopChestSelectionScreen::Show3dChests(bool active) {
  _free3dChest->SetActive(active);
  _premium3dChest->SetActive(active);
}

void ShopChestSelectionScreen::OnInfo() { UiSystem::ShowScreen<ShopChestSelectionInfoScreen>(); }

void ShopChestSelectionInfoScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_CHESTSHOP_TITLE_BUTTON", look::Gold);
  // Its info, its chests and the shortfall of coins are popups of their own, which this one would peek out
  // of.
  _hiddenByOthers = true;
  // Each tuple holds an icon, a heading key and a description key; a further chest needs only a
  // further tuple.
  for (const auto& [icon, title, text] :
       {std::tuple{"chests/wood", "ID_CHESTSHOP_INFO_FREE_CHEST", "ID_CHESTSHOP_INFO_FREE_CHEST_DESCRIPTION"},
        std::tuple{"chests/royal", "ID_CHESTSHOP_INFO_PREMIUM_CHEST",
                   "ID_CHESTSHOP_INFO_PREMIUM_CHEST_DESCRIPTION"}}) {
    const look::Widget row = look::Row(popup.body, 24);
    look::Icon(row, icon, 150);
    const look::Widget words = look::Column(row, 8);
    look::Heading(words, title);
    // The 190 taken off covers the icon's 150 and the row's gap of 24, with 16 to spare.
    look::Paragraph(words, text, look::kPopupContentWidth - 190);
  }
  // The footer button goes into the inherited closeButton, while the popup's own close control is
  // a separate widget and gets its handler here.
  closeButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  popup.close.OnClick([this] { Close(); });
}

void ChestShopShelf::Build(Node& root) {
  look::Widget(root).Size(kWidth, 280);
  look::Card(root, {}, look::Gold).Fill();
  // The two chest pictures lie on the same spot, the royal one for a ready chest and the wooden
  // one for a waiting chest. ShowNotificationBadge shows one and hides the other.
  const look::Widget ready = look::Icon(root, "chests/royal", 200).At(-360, 6);
  look::Rays(ready, 300);
  const look::Widget waiting = look::Icon(root, "chests/wood", 200).At(-360, 6);
  _chestEnabledObjects.push_back(ready);
  _chestDisabledObjects.push_back(waiting);
  look::Title(root, "ID_CHESTSHOP_TITLE_BUTTON", 58)
      .Align(anchor::Left)
      .Size(420, 80)
      .Pin(anchor::TopLeft, 250, -24);
  // In caption size, so that the description keeps to two lines inside the shelf, left of the button.
  look::Paragraph(root, "ID_CHESTSHOP_TITLE_DESCRIPTION", 440)
      .FontSize(look::kCaptionSize)
      .Align(anchor::Left)
      .Pin(anchor::TopLeft, 250, -100);
  const look::Widget open =
      look::Button(root, "OpenChests", look::Green, "ID_CHESTSHOP_BUY_BUTTON").Size(260, look::kMinHitSize);
  open.Pin(anchor::BottomRight, -24, 22);
  _openButton = open;
  _notificationsBadge = look::Badge(open, "!");
}

// Sets the first state itself; later changes of readiness have to come through
// ShowNotificationBadge.
void ChestShopShelf::Init(Action onOpenClicked, bool chestIsReady) {
  ShowNotificationBadge(chestIsReady);
  _openButton->Init(std::move(onOpenClicked));
}

// Badge and pictures switch together, so the shelf can't show a badge beside the waiting chest.
void ChestShopShelf::ShowNotificationBadge(bool active) {
  _notificationsBadge->SetActive(active);
  for (const Ref<Node>& object : _chestEnabledObjects) object->SetActive(active);
  for (const Ref<Node>& object : _chestDisabledObjects) object->SetActive(!active);
}

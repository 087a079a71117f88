/*
 * Fills the widgets of an already built shelf from a product package. Init sets up the product and
 * wires the buy button, while SetupProduct can also run alone to put other package data on a shelf
 * in use, so it first clears the slots and the old countdown. The later steps read _product,
 * _layoutType and _panelSelected, which must therefore be set before them. Purchase counts and
 * watched videos come from the current player's shop data.
 */
#include "economy/shop/shop_shelf.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "core/utils/string_extensions.h"
#include "core/utils/time_utils.h"
#include "economy/products/promotions_system.h"
#include "economy/rewards/reward_text.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "ui/widgets/ui_button.h"

namespace {

// By OfferTag, from Offer on.
constexpr std::array offerTagTexts{"ID_SHOP_OFFER", "ID_SHOP_BEST_OFFER", "ID_SHOP_MOST_POPULAR"};
// Coins, unlimited lives and no-ads need no slot.
constexpr size_t kRewardsWithoutSlot = 3;
constexpr int kMaxBoostedNoAdsPurchases = 3;
constexpr Color kSoldOutTint = Color::Hex(0x6f6f6f);

int PurchasedAmount(const ProductPackageDefinition& package) {
  return PlayerData::Current().GetShopData().GetPurchasedAmount(package.PackageId());
}

// Each limit belongs to the larger picture: 399 is small, 400 medium, 750 large, and 1200 the bag.
std::string_view CoinsPicture(int amount) {
  if (amount < 400) return "icons/coins_small";
  if (amount < 750) return "icons/coins_medium";
  return amount < 1200 ? "icons/coins_large" : "icons/coins_bag";
}

}  // namespace

std::string VideoProgressText(const ProductPackageDefinition& package) {
  const int watched = PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes(package.PackageId());
  return fmt::format("{}/{}", watched, package.GetLocalizedProductPrice());
}

void ShopItem::Init(const RewardDefinition& reward) {
  _icon->SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(reward.Type));
  _amountText->SetTerm("ID_X_VALUE", reward.Amount);
}

void ShopShelf::Init(ProductPtr package, LayoutType layoutType,
                     std::function<void(ProductPtr)> onStartPurchase, ShelfColor color) {
  SetupProduct(std::move(package), layoutType, color);
  // The product is read when the button is tapped, so a shelf that SetupProduct has changed sells
  // its new package.
  _buyButton->Init([this, onStartPurchase] { onStartPurchase(_product); });
}

void ShopShelf::SetupProduct(ProductPtr package, LayoutType layoutType, ShelfColor color) {
  for (const Ref<Node>& slot : _rewardSlots) {
    slot->DestroyChildren();
    slot->SetActive(false);
  }
  // The old timer holds the previous end time and would go on writing it over the new countdown.
  _timeDisposable.Dispose();
  _product = std::move(package);
  _layoutType = layoutType;
  GetNode().SetName(_product->PackageId());

  // The small shelf is built without panels, so selecting one would throw; _panelSelected stays
  // null and SetupExpirationTime returns early.
  if (layoutType != LayoutType::Small) SelectPanel(color);
  _titleText->SetTerm(_product->Name());
  SetupExpirationTime(_product->CurrentExpirationTimeSecs());
  SetupPrice();
  SetupRibbon();
  SetupRewards(_product->Rewards());
  SetupBuyButton();
}

// The callback runs before this returns, so the shelf's node may already be destroyed when the
// caller goes on.
void ShopShelf::Consumed(Action onAnimationEnded) {
  SetupPrice();
  CallIfSet(onAnimationEnded);
}

void ShopShelf::SelectPanel(ShelfColor color) {
  _panelSelected = _panelColors.at(static_cast<size_t>(color));
  for (const Ref<Node>& panel : _panelColors) panel->SetActive(panel == _panelSelected);
}

// An end time of 0 or less means no expiry: the clock is hidden and no timer starts.
void ShopShelf::SetupExpirationTime(int64_t endTime) {
  const Ref<Node> clock = _panelSelected ? _panelSelected->Find("Description/clock") : nullptr;
  if (!clock) return;
  clock->SetActive(endTime > 0);
  if (endTime <= 0) return;

  const auto refresh = [this, endTime, label = clock->Find("timeAmount")->Get<Label>()] {
    const int64_t remaining =
        std::max<int64_t>(endTime - Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(), 0);
    label->SetText(Halvex::Oskerle::Utils::TimeUtils::FormatTime(remaining, 2, true));
    if (remaining == 0) _timeDisposable.Dispose();
  };
  _timeDisposable = timers::Every(1, refresh, timers::Clock::Real);
  // Called after the timer is stored, so an offer that is already over disposes of this timer at
  // once; it also fills the label before the first tick.
  refresh();
}

void ShopShelf::SetupPrice() {
  _productCostText->SetText(VideoProgressText(*_product));
  if (!_oldPriceRoot) return;
  _oldProductCostText->SetTerm(_product->GetOriginalLocalizedPrice());
  _oldPriceRoot->SetActive(_product->IsOfferActive());
}

void ShopShelf::SetupRibbon() {
  // With 3 available and 2 bought, 3 - 2 = 1 and the ribbon announces the last one, ahead of any
  // offer tag. Otherwise a negative tag hides the ribbon, and so never reaches offerTagTexts.
  const bool isLastOne =
      _product->HasLimitedAmount() && _product->AvailableAmount() - PurchasedAmount(*_product) == 1;
  const int tag = static_cast<int>(_product->GetOfferTag());
  _ribbonRoot->SetActive(isLastOne || tag >= 0);
  if (_ribbonRoot->IsActiveSelf())
    _ribbonText->SetTerm(isLastOne ? "ID_SHOP_ONETIME_OFFER" : offerTagTexts.at(tag));
}

void ShopShelf::SetupRewards(const std::vector<RewardDefinition>& rewards) {
  // With four slots at most 4 + 3 = 7 rewards are looked at; a shelf without slots looks at three.
  const size_t count = std::min(rewards.size(), _rewardSlots.size() + kRewardsWithoutSlot);
  size_t freeSlot = 0;
  for (const RewardDefinition& reward : std::span(rewards).first(count)) {
    switch (reward.Type) {
      case ERewardType::Coins: ShowCoins(reward.Amount); break;
      case ERewardType::InfiniteLives:
        if (!_infiniteLivesItem) break;
        _infiniteLivesItem->SetActive(true);
        _infiniteLivesText->SetText(StringExtensions::GetTextFromReward(reward));
        break;
      case ERewardType::NoAds:
        if (_layoutType != LayoutType::Small) _coinsItem->GetNode().SetActive(true);
        break;
      case ERewardType::SeasonPass:
      case ERewardType::SeasonPassClaimed: break;
      default:
        // Only this reward is skipped when the slots are full; the loop goes on, so coins or lives
        // further down still show.
        if (freeSlot == _rewardSlots.size()) break;
        _rewardSlots[freeSlot]->SetActive(true);
        Instantiate<ShopItem>(ShopItem::kTemplate, _rewardSlots[freeSlot++])->Init(reward);
    }
  }
}

void ShopShelf::ShowCoins(int amount) {
  _coinsItem->SetSprite(CoinsPicture(amount));
  _coinsAmountText->SetText(StringExtensions::GetAmountDecimal(amount));
}

void ShopShelf::SetupBuyButton() {
  const ProductPtr& boosted =
      Orvalis::ServiceLocator::GetService<PromotionsSystem>()->GetProductsSettings().NoAdsBoostedProduct;
  // The limit applies to the boosted no-ads product alone: two purchases leave its button live,
  // the third greys it out.
  const bool soldOut = boosted && boosted->PackageId() == _product->PackageId() &&
                       PurchasedAmount(*_product) >= kMaxBoostedNoAdsPurchases;
  _buyButton->SetInteractable(!soldOut);
  _buyButton->GetNode().Get<Image>()->SetColor(soldOut ? kSoldOutTint : Color::White());
}

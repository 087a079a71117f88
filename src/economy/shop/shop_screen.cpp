/*
 * Builds the shop's pages of shelves from the promotions system and takes a purchase from the tap
 * on a shelf to the popups and the flight of rewards. Both BuyProduct overloads end in
 * BuyProductWithLocation, which covers the screen and blocks input; the purchase's result then
 * starts PresentSuccess or PresentFailure, and both uncover it through LiftCurtain. Offer events
 * edit the first page in place, but while a success is being shown a new offer waits in
 * _newOfferPending. The offer handlers index _pages unchecked, so UpdatePages has to fill it
 * before they run.
 */
#include "economy/shop/shop_screen.h"

#include "core/services/service_locator.h"
#include "economy/coins/coins_panel.h"
#include "economy/lives/lives_panel.h"
#include "economy/main_screen/main_screen.h"
#include "economy/main_screen/panels/play_panel.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "live/screen_factory_system.h"
#include "publisher/ads/ad.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

constexpr int kOffersPage = 0;
// The page of offers while one is running, and that offer's place on it.
constexpr size_t kFullOffersPage = 4;
constexpr size_t kRunningOfferPlace = 1;

// Reached through Global rather than through a screen, so a feature can subscribe before a shop
// exists.
struct ShopStreams {
  Subject<Ref<ShopScreen>> opened;
};

PromotionsSystem& Promotions() { return *ServiceLocator::GetService<PromotionsSystem>(); }
Purchases::PurchaseSystem& PurchaseService() {
  return *ServiceLocator::GetService<Purchases::PurchaseSystem>();
}
ScreenFactorySystem& ScreenFactory() { return *ServiceLocator::GetService<ScreenFactorySystem>(); }

bool IsSamePackage(const ProductPackageDefinition& package, const ProductPtr& other) {
  return other && other->PackageId() == package.PackageId();
}

// The first match wins: a conversion product that is also a running time-limited offer comes out
// GOLDEN, not SILVER.
ShopShelf::ShelfColor ColorOf(const ProductPackageDefinition& package) {
  using enum ShopShelf::ShelfColor;
  const ProductsSettings& catalogue = Promotions().GetProductsSettings();
  if (package.IsTimeLimited() && package.IsOfferActive()) return GOLDEN;
  if (IsSamePackage(package, catalogue.StarterProduct)) return GOLDEN;
  return IsSamePackage(package, catalogue.ConversionProduct) ? SILVER : BLUE;
}

// Bundles come before single rewards; among either, the no-ads packages come last.
std::pair<bool, bool> ShelfOrder(const ProductPtr& package) {
  const ProductsSettings& catalogue = Promotions().GetProductsSettings();
  // Pairs compare left to right with false first: a three-reward bundle gives {false, false}, a
  // no-ads bundle {false, true} and a lone coin pack {true, false}, and that is their order on the
  // page.
  return {package->Rewards().size() <= 1, IsSamePackage(*package, catalogue.NoAdsProduct) ||
                                              IsSamePackage(*package, catalogue.NoAdsBoostedProduct)};
}

}  // namespace

Observable<Ref<ShopScreen>> ShopScreen::OnShopOpen() { return Global<ShopStreams>().opened; }

std::string_view ShopScreen::GetShopLayout(LayoutType layoutType) {
  if (layoutType == LayoutType::Small) return ShopShelf::kSmallTemplate;
  return layoutType == LayoutType::NoAdsBoosted ? ShopShelf::kMediumTemplate : ShopShelf::kBigTemplate;
}

void ShopScreen::OnInitCanvas() {
  // The rebuilt shelves take their visibility from the page index still in force; ShowPage then
  // brings the player back to the offers.
  Own(PurchaseService().ProductPurchased().Subscribe([this] {
    UpdatePages();
    ShowPage(kOffersPage);
  }));
  Own(PurchaseService().InAppPurchaseInProcess().SubscribeToChanges(
      [this](const ProductPtr& package) { ShowWaitingScreen(package != nullptr); }));
  Own(Promotions().OfferGenerated().Subscribe(
      [this](const ProductPtr& package) { OnOfferGenerated(package); }));
  Own(Promotions().OfferUpdated().Subscribe([this](const ProductPtr& package) { OnOfferUpdated(package); }));

  // Wraps around: with two pages, 0 leads to 1, and 1 leads to 2 % 2 = 0.
  _showAllButton->Init([this] { ShowPage((_currentPageIndex + 1) % static_cast<int>(_pages.size())); });
  _closeButton->Init([this] { UiSystem::CloseScreen(*this); });
  UpdatePages();
}

void ShopScreen::Init(const TransactionInfo& openTransaction, bool autoClose, bool showCloseButton) {
  _openTransaction = openTransaction;
  _autoClose = autoClose;
  // Over the home screen its tabs lead out of the shop, but not while the city has slid them away to build.
  const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>();
  showCloseButton |= !home || !home->GetPlayPanel().IsIn();
  _closeButton->GetNode().SetActive(showCloseButton);
  _livesPanel->ShowButton(!showCloseButton);
  AD::CloseMSG();
}

// The play panel can close the shop while the rewards still fly, and the buyer must hear all the same.
void ShopScreen::OnClose() {
  // Taking the callback out means that PresentSuccess, should it still finish, finds null and the
  // buyer hears once.
  if (isShowingSuccess) CallIfSet(std::exchange(_onProductPurchased, nullptr), _lastProductBought);
}

void ShopScreen::RefreshCoins() { _coinsPanel->SetActualStateImmediately(); }

void ShopScreen::UpdatePages() {
  // _pages is emptied before the rebuild because AddPage numbers a page by the current size.
  for (const Page& page : std::exchange(_pages, {})) {
    for (const Ref<ShopShelf>& shelf : page) {
      if (!shelf) continue;
      shelf->GetNode().SetActive(false);
      shelf->GetNode().Destroy();
    }
  }
  // The offers are read afresh below, so one still waiting is dropped rather than given a second
  // shelf.
  _newOfferPending = nullptr;
  // The offers must be added first, since kOffersPage is index 0.
  AddPage(Promotions().GetCurrentOfferPackages());
  AddPage(Promotions().GetDefaultShopPackages());
  // New shelves join the same scroll group behind the button, so it has to be moved back to the
  // end.
  _showAllButton->GetNode().SetAsLastSibling();
  // Comes after both pages exist, because listeners call AddShopShelf, which only reaches pages
  // already in _pages.
  Global<ShopStreams>().opened.OnNext(this);
}

void ShopScreen::AddPage(ProductList packages) {
  // Being stable, the sort keeps the promotions system's own order among packages that ShelfOrder
  // ranks alike.
  std::ranges::stable_sort(packages, {}, ShelfOrder);
  Page page;
  // The page is pushed only after this loop, so the size of _pages is already the index it will
  // have.
  for (const ProductPtr& package : packages)
    page.push_back(CreateShelf(package, static_cast<int>(_pages.size())));
  _pages.push_back(std::move(page));
}

Ref<ShopShelf> ShopScreen::CreateShelf(const ProductPtr& package, int pageId) {
  const LayoutType layout = package->GetLayoutType();
  const Ref<ShopShelf> shelf = Instantiate<ShopShelf>(GetShopLayout(layout), _scrollGroup);
  shelf->Init(
      package, layout, [this](ProductPtr chosen) { BuyProduct(std::move(chosen)); }, ColorOf(*package));
  shelf->GetNode().SetActive(pageId == _currentPageIndex);
  return shelf;
}

// With two pages, kAllPages yields two shelves and 0 yields one; an index that matches no page
// yields an empty vector.
std::vector<Ref<ShopShelf>> ShopScreen::AddShopShelf(std::string_view shelfTemplate, int pageId) {
  std::vector<Ref<ShopShelf>> shelves;
  for (int page = 0; page < std::ssize(_pages); ++page) {
    if (pageId != kAllPages && pageId != page) continue;
    const Ref<ShopShelf> shelf = Instantiate<ShopShelf>(shelfTemplate, _scrollGroup);
    shelf->GetNode().SetAsFirstSibling();
    shelf->GetNode().SetActive(page == _currentPageIndex);
    _pages[page].insert(_pages[page].begin(), shelf);
    shelves.push_back(shelf);
  }
  return shelves;
}

// Shelves of both pages stay in the scroll group and only their active flags change, so an index
// outside _pages would hide them all.
void ShopScreen::ShowPage(int pageId) {
  _currentPageIndex = pageId;
  for (int page = 0; page < std::ssize(_pages); ++page) {
    for (const Ref<ShopShelf>& shelf : _pages[page]) {
      if (shelf) shelf->GetNode().SetActive(page == pageId);
    }
  }
  _scrollRect->ScrollToTop();
  _moreOffersLbl->SetTerm(pageId == kOffersPage ? "ID_SHOP_MORE_OFFERS" : "ID_SHOP_LESS_OFFERS");
  _moreOffersArrow->SetLocalEulerAngles({0, 0, pageId == kOffersPage ? 0 : 180});
}

// A feature's shelf has no product and never matches, so it is passed over.
Ref<ShopShelf> ShopScreen::FindOfferShelf(const ProductPackageDefinition& package) const {
  for (const Ref<ShopShelf>& shelf : _pages[kOffersPage]) {
    if (shelf && IsSamePackage(package, shelf->Product())) return shelf;
  }
  return nullptr;
}

// The shelf is taken by value because OnOfferGenerated passes an element of the very page erased
// from here; a reference would afterwards name the next shelf. The page shrinks at once, before
// onGone runs.
void ShopScreen::DiscardOfferShelf(Ref<ShopShelf> shelf, Action onGone) {
  std::erase(_pages[kOffersPage], shelf);
  shelf->Consumed([shelf, onGone] {
    shelf->GetNode().Destroy();
    CallIfSet(onGone);
  });
}

// On a page of four, the shelf at place 1 goes, three remain, and the new offer is inserted at 1
// to make four again. During a success only the latest offer is kept waiting.
void ShopScreen::OnOfferGenerated(const ProductPtr& package) {
  const Page& page = _pages[kOffersPage];
  if (isShowingSuccess) {
    _newOfferPending = package;
  } else if (page.size() == kFullOffersPage) {
    DiscardOfferShelf(page[kRunningOfferPlace], [this, package] { AddOfferShelf(package); });
  } else {
    AddOfferShelf(package);
  }
}

void ShopScreen::OnOfferUpdated(const ProductPtr& package) {
  if (!package || _pages[kOffersPage].size() != kFullOffersPage) return;
  if (const Ref<ShopShelf> shelf = FindOfferShelf(*package)) {
    shelf->SetupProduct(package, package->GetLayoutType(), ColorOf(*package));
  }
}

void ShopScreen::AddOfferShelf(const ProductPtr& package) {
  const Ref<ShopShelf> shelf = CreateShelf(package, kOffersPage);
  Page& page = _pages[kOffersPage];
  shelf->GetNode().SetSiblingIndex(kRunningOfferPlace);
  // The minimum keeps the iterator inside the vector: an empty page takes the shelf at 0, a page
  // of three at 1.
  page.insert(page.begin() + std::min(kRunningOfferPlace, page.size()), shelf);
}

void ShopScreen::BuyProduct(ProductPtr package) {
  BuyProductWithLocation(_openTransaction, std::move(package));
}

// The result reaches the caller only through these two fields, so they are set before the purchase
// starts. There is one pair, and a second call replaces the first.
void ShopScreen::BuyProduct(const TransactionInfo& transactionInfo, ProductPtr package,
                            std::function<void(ProductPtr)> onPurchased, Action onFailed) {
  _onProductPurchased = std::move(onPurchased);
  _onProductFailed = std::move(onFailed);
  BuyProductWithLocation(transactionInfo, std::move(package));
}

// _transactionInfo is set before Buy because the waiting screen and the success popup read their
// location from it.
void ShopScreen::BuyProductWithLocation(const TransactionInfo& transactionInfo, ProductPtr package) {
  _transactionInfo = transactionInfo;
  blackCurtain->SetEndState();
  DisableInput();
  Own(PurchaseService()
          .Buy(transactionInfo, std::move(package))
          .Subscribe([this](const ProductPtr& bought) { Start(PresentSuccess(bought)); },
                     [this](const std::string& error) { Start(PresentFailure(error)); }));
}

void ShopScreen::ShowWaitingScreen(bool show) {
  if (show) {
    // Kept so that the later null from the purchase stream can close this screen; a null with no
    // screen open does nothing.
    _purchaseLoading = ScreenFactory().ShopPurchaseLoadingScreen(_transactionInfo.location);
  } else if (const Ref<ShopPurchaseLoading> waiting = std::exchange(_purchaseLoading, nullptr)) {
    UiSystem::CloseScreen(*waiting);
  }
}

// Runs in stages, waiting first for the popup to close and then, if rewards are to be shown, for
// their flight to land. The package is a by-value parameter, so it lives in the coroutine across
// both waits.
Task<> ShopScreen::PresentSuccess(ProductPtr package) {
  isShowingSuccess = true;
  _lastProductBought = package;
  const std::vector<RewardDefinition> rewards = package->Rewards();
  const Completion<> popupGone;
  ScreenFactory().ShopPurchaseSuccessPopup(_transactionInfo.location, package,
                                           [popupGone] { popupGone.Complete(); });
  co_await popupGone;
  if (PurchaseService().isShowReward) {
    const Completion<> arrived;
    purchaseAnimator->AnimateItems(rewards, [arrived] { arrived.Complete(); });
    co_await arrived;
  }

  RemoveShelfIfConsumed(*package);
  LiftCurtain();
  isShowingSuccess = false;
  _onProductFailed = nullptr;
  // The callback moves into report before the screen closes, and isShowingSuccess is already
  // false, so OnClose does not call it as well.
  const Action report = [onPurchased = std::exchange(_onProductPurchased, nullptr), package] {
    CallIfSet(onPurchased, package);
  };
  _autoClose ? UiSystem::CloseScreen(*this, report) : report();
}

// An empty error means that there is no network, which the player has been told.
Task<> ShopScreen::PresentFailure(std::string error) {
  if (!error.empty()) {
    const Completion<> popupGone;
    UiSystem::ShowScreen<ShopPurchaseFailPopup>()->Init(error, [popupGone] { popupGone.Complete(); });
    co_await popupGone;
  }
  LiftCurtain();
  _onProductPurchased = nullptr;
  // The field is emptied before the call, so a callback that starts another purchase keeps the
  // callbacks it sets.
  CallIfSet(std::exchange(_onProductFailed, nullptr));
  // Without a network the shop stays open even when it was asked to close by itself.
  if (_autoClose && !error.empty()) UiSystem::CloseScreen(*this);
}

void ShopScreen::RemoveShelfIfConsumed(const ProductPackageDefinition& package) {
  const Ref<ShopShelf> shelf = FindOfferShelf(package);
  if (!shelf || !Promotions().IsProductConsumed(package)) return;
  // An offer held back by OnOfferGenerated takes its place only once the consumed shelf is gone.
  DiscardOfferShelf(shelf, [this] {
    if (_newOfferPending) AddOfferShelf(std::exchange(_newOfferPending, nullptr));
  });
}

// Undoes both steps of BuyProductWithLocation; a purchase that ended without coming here would
// leave the shop covered and without input.
void ShopScreen::LiftCurtain() {
  blackCurtain->SetBeginState();
  EnableInput();
}

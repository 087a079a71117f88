#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/transactions/transaction_info.h"
#include "economy/shop/shop_shelf.h"
#include "engine/async/reactive.h"
#include "ui/screens/ui_screen.h"

class CoinsPanel;
class LivesPanel;
class RewardsAnimator;
class ScrollView;
class ShopPurchaseLoading;
namespace ZUVududo {
class MBTweenAnimation;
}

// The shop: a page of offers and a page of everything, and the popups around a purchase.
class ShopScreen : public UiPackage::UiScreen {
 public:
  static constexpr int kAllPages = -1;

  // Each time a shop has built its pages, for features to add their shelves.
  static Observable<Ref<ShopScreen>> OnShopOpen();
  // The key of the shelf template.
  static std::string_view GetShopLayout(LayoutType layoutType);

  void Build(Node& root);
  // Without a close button, the main screen's play panel is the way out.
  void Init(const TransactionInfo& openTransaction, bool autoClose, bool showCloseButton);
  const TransactionInfo& OpenTransaction() const { return _openTransaction; }

  void BuyProduct(ProductPtr package);
  // For another screen that sells through the shop. One of the callbacks runs, after the popups.
  void BuyProduct(const TransactionInfo& transactionInfo, ProductPtr package,
                  std::function<void(ProductPtr)> onPurchased, Action onFailed);

  void RefreshCoins();
  // Puts a shelf of that template first on one page, or on each. They last until the pages are rebuilt.
  std::vector<Ref<ShopShelf>> AddShopShelf(std::string_view shelfTemplate, int pageId);
  void UpdatePages();

 private:
  using Page = std::vector<Ref<ShopShelf>>;

  void OnInitCanvas() override;
  void OnClose() override;
  void BuildList(Node& root);

  void AddPage(ProductList packages);
  Ref<ShopShelf> CreateShelf(const ProductPtr& package, int pageId);
  Ref<ShopShelf> FindOfferShelf(const ProductPackageDefinition& package) const;
  void DiscardOfferShelf(Ref<ShopShelf> shelf, Action onGone);
  void ShowPage(int pageId);
  void OnOfferGenerated(const ProductPtr& package);
  void OnOfferUpdated(const ProductPtr& package);
  void AddOfferShelf(const ProductPtr& package);

  void BuyProductWithLocation(const TransactionInfo& transactionInfo, ProductPtr package);
  void ShowWaitingScreen(bool show);
  Task<> PresentSuccess(ProductPtr package);
  Task<> PresentFailure(std::string error);
  void RemoveShelfIfConsumed(const ProductPackageDefinition& package);
  void LiftCurtain();

  // Set in the template.
  Ref<Node> _scrollGroup;
  Ref<ScrollView> _scrollRect;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _showAllButton;
  Ref<Label> _moreOffersLbl;
  Ref<Node> _moreOffersArrow;
  Ref<RewardsAnimator> purchaseAnimator;
  Ref<ZUVududo::MBTweenAnimation> blackCurtain;
  Ref<CoinsPanel> _coinsPanel;
  Ref<LivesPanel> _livesPanel;

  std::vector<Page> _pages;
  int _currentPageIndex = 0;
  ProductPtr _newOfferPending;
  ProductPtr _lastProductBought;
  bool isShowingSuccess = false;
  Action _onProductFailed;
  std::function<void(ProductPtr)> _onProductPurchased;
  bool _autoClose = false;
  Ref<ShopPurchaseLoading> _purchaseLoading;
  TransactionInfo _transactionInfo;
  TransactionInfo _openTransaction;
};

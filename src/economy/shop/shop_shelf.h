#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

class Image;
class Label;
namespace UiPackage {
class UiButton;
}

// The videos that count towards a package, and its price: "1/3".
std::string VideoProgressText(const ProductPackageDefinition& package);

// One reward on a shelf.
class ShopItem : public Component {
 public:
  static constexpr char kTemplate[] = "ShopItem";

  void Build(Node& root);
  void Init(const RewardDefinition& reward);

 private:
  Ref<Image> _icon;
  Ref<Label> _amountText;
};

// One package in the shop's list, with the button that buys it.
class ShopShelf : public Component {
 public:
  enum class ShelfColor { BLUE = 0, GOLDEN = 1, SILVER = 2 };

  static constexpr char kBigTemplate[] = "ShopShelfBig";
  static constexpr char kSmallTemplate[] = "ShopShelfSmall";
  static constexpr char kMediumTemplate[] = "ShopShelfMedium";
  static constexpr float kWidth = 1000;

  void Build(Node& root, LayoutType layoutType);
  void Init(ProductPtr package, LayoutType layoutType, std::function<void(ProductPtr)> onStartPurchase,
            ShelfColor color);
  void SetupProduct(ProductPtr package, LayoutType layoutType, ShelfColor color);
  // The package is used up, and the shelf about to go.
  void Consumed(Action onAnimationEnded);
  // Null on a feature's shelf that sells no package.
  const ProductPtr& Product() const { return _product; }

 protected:
  virtual void SetupRewards(const std::vector<RewardDefinition>& rewards);

 private:
  void BuildBundle(Node& root, LayoutType layoutType);
  void BuildCoinPack(Node& root);
  void BuildRibbon(Node& root);

  void SelectPanel(ShelfColor color);
  void SetupExpirationTime(int64_t endTime);
  void SetupPrice();
  void SetupRibbon();
  void SetupBuyButton();
  void ShowCoins(int amount);

  // Set in the template.
  Ref<Label> _titleText;
  Ref<Label> _coinsAmountText;
  Ref<Image> _coinsItem;  // Also stands for a no-ads reward on the larger shelves.
  Ref<Label> _infiniteLivesText;
  Ref<Node> _infiniteLivesItem;  // Optional.
  std::vector<Ref<Node>> _rewardSlots;
  Ref<Node> _oldPriceRoot;  // Optional.
  Ref<Label> _oldProductCostText;
  Ref<Label> _productCostText;
  Ref<Node> _ribbonRoot;
  Ref<Label> _ribbonText;
  std::vector<Ref<Node>> _panelColors;  // By ShelfColor.
  Ref<UiPackage::UiButton> _buyButton;

  ProductPtr _product;
  Ref<Node> _panelSelected;
  LayoutType _layoutType = LayoutType::Big;
  Subscription _timeDisposable;
};

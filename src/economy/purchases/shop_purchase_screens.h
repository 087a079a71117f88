#pragma once

#include <memory>
#include <string>

#include "core/transactions/transaction_types.h"
#include "ui/popups/close_button_popup.h"

class Animator;
class Image;
class Label;
class ProductPackageDefinition;

// Covers the shop while a video plays. It goes when the purchase ends, even if whoever showed it has gone
// first, as the shop does when the town takes the screen for building.
class ShopPurchaseLoading : public UiPackage::UiScreen {
 public:
  void Build(Node& root);

 protected:
  void OnShow() override;

 private:
  Task<> CloseWhenPurchaseEnds();
};

// Thanks for a purchase, or tells how many of its videos have been watched.
class ShopPurchaseSuccessPopup : public CloseButtonPopup {
 public:
  using CloseButtonPopup::Init;

  void Build(Node& root);
  // To be called when the purchase reports success, which is before its video is counted.
  void Init(TransactionLocation location, std::shared_ptr<ProductPackageDefinition> package,
            Action onRemoved);

 protected:
  virtual void InitUi(Action onRemoved);

  TransactionLocation _location{};
  std::shared_ptr<ProductPackageDefinition> _product;
  Ref<Animator> _animator;

 private:
  void ShowVideoProgress();

  Ref<Label> _title;
  Ref<Label> _description;
  Ref<Image> _progressFill;
  Ref<Label> _progressLabel;
};

// Tells why a purchase failed.
class ShopPurchaseFailPopup : public CloseButtonPopup {
 public:
  using CloseButtonPopup::Init;

  void Build(Node& root);
  // `failReason` is a localisation term.
  void Init(std::string failReason, Action onClosed);

 private:
  Ref<Label> _description;
};

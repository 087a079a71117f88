#pragma once

#include "ui/screens/ui_screen.h"

class ProductPackageDefinition;
namespace UiPackage {
class UiButton;
}

// The offer of the boosted no-ads bundle. A purchase never turns ads off, so it shows only the rest.
class NoAdsScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const ProductPackageDefinition& product, Action onBuy, Action onCancel);
  void Deinit();

 private:
  Ref<UiPackage::UiButton> _cancelButton;
  Ref<UiPackage::UiButton> _buyButton;
  Ref<Node> _rewardsRoot;
};

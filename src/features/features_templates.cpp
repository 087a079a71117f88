#include "features/features_templates.h"

#include "engine/engine.h"
#include "features/shop_chest/shop_chest_screens.h"
#include "ui/screens/ui_system.h"

void RegisterFeatureTemplates() {
  UiPackage::RegisterScreen<ShopChestSelectionScreen>();
  UiPackage::RegisterScreen<ShopChestSelectionInfoScreen>();
  templates::Register<ChestShopShelf>(ChestShopShelf::kTemplate);
}

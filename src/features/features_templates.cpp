#include "features/features_templates.h"

#include "engine/engine.h"
#include "features/balloon_reward/balloon_reward.h"
#include "features/daily_bonus/daily_bonus_button.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/daily_bonus/daily_bonus_screen.h"
#include "features/piggy_bank/piggy_bank_screens.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "features/resting_bonus/resting_bonus_screens.h"
#include "features/shop_chest/shop_chest_screens.h"
#include "ui/screens/ui_system.h"

void RegisterFeatureTemplates() {
  UiPackage::RegisterScreen<ShopChestSelectionScreen>();
  UiPackage::RegisterScreen<ShopChestSelectionInfoScreen>();
  templates::Register<ChestShopShelf>(ChestShopShelf::kTemplate);
  UiPackage::RegisterScreen<DailyBonusScreen>();
  templates::Register<DailyBonusItemCard>(DailyBonusItemCard::kTemplate);
  templates::Register<DailyBonusButton>(DailyBonusFeature::kButtonTemplate);
  templates::Register<DailyBonusTooltip>(DailyBonusTooltip::kTemplate);
  RestingBonus::RegisterRestingBonusTemplates();
  UiPackage::RegisterScreen<PiggyBankPresentationScreen>();
  UiPackage::RegisterScreen<PiggyBankBuyScreen>();
  UiPackage::RegisterScreen<PiggyBankShopPurchaseLoading>();
  UiPackage::RegisterScreen<PiggyBankShopPurchaseSuccessPopup>();
  templates::Register<PiggyBankEventsButton>(PiggyBankEventsButton::kTemplate);
  templates::Register<PiggyBankTooltip>(PiggyBankTooltip::kTemplate);
  templates::Register<BalloonReward>(BalloonReward::kTemplate);
}

#include "board/boosters/booster_templates.h"

#include "board/boosters/booster_effects.h"
#include "board/boosters/booster_selected_controller.h"
#include "board/boosters/buy_booster_popup.h"
#include "board/boosters/pre_level_boosters_popup.h"
#include "board/boosters/prelevel_booster_presentation.h"
#include "ui/screens/ui_system.h"

void RegisterBoosterTemplates() {
  UiPackage::RegisterScreen<BoosterSelectedUI>();
  UiPackage::RegisterScreen<BuyBoosterPopup>();
  UiPackage::RegisterScreen<PreLevelBoostersPopup>();
  UiPackage::RegisterScreen<BuyPreLevelBoosterPopup>();
  UiPackage::RegisterScreen<PrelevelBoosterPresentation>();
  RegisterPresentationProjectile();
  Boosters::RegisterBoosterEffects();
}

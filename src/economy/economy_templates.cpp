#include "economy/economy_templates.h"

#include "economy/purchases/no_connection_popup.h"
#include "engine/engine.h"
#include "ui/rewards/animated_reward.h"
#include "ui/screens/ui_system.h"

void RegisterEconomyTemplates() {
  using UiPackage::RegisterScreen;
  templates::Register<AnimatedReward>(AnimatedReward::kTemplate);
  RegisterScreen<NoConnectionPopup>();
}

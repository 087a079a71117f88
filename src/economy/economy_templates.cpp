#include "economy/economy_templates.h"

#include "economy/end_game_offer/egp_animations.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/end_game_offer/egp_screen_rv.h"
#include "economy/lives/no_lives_screen_rv.h"
#include "economy/purchases/no_connection_popup.h"
#include "engine/engine.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/city_main_screen.h"
#include "ui/rewards/animated_reward.h"
#include "ui/screens/ui_system.h"

void RegisterEconomyTemplates() {
  using UiPackage::RegisterScreen;
  templates::Register<AnimatedReward>(AnimatedReward::kTemplate);
  RegisterScreen<CityMainScreen>();
  RegisterScreen<EventsScreen>();
  RegisterScreen<NoConnectionPopup>();
  RegisterScreen<NoLivesScreenRV>();

  RegisterScreen<EGPScreenNew>();
  RegisterScreen<EGPScreenRV>();
  templates::Register<EGPExtraBalls>(EGPExtraBalls::kTemplate);
  templates::Register(EGPExtraBalls::kFruitsTemplate,
                      [](Node& root) { root.Add<EGPExtraBalls>().Build(root, /*fruits=*/true); });
  templates::Register<EGPExtraPowerUps>(EGPExtraPowerUps::kTemplate);
}

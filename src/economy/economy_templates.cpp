/*
 * Fills the registries from which the economy's screens, effects and models are later made. Most
 * types bring their own template name or are registered as screens; chests, shop shelves and the
 * fruit version of the extra balls are registered with a lambda that builds them, because one
 * builder serves several names. Nothing is built here, so this has to run before the first of
 * these is asked for.
 */
#include "economy/economy_templates.h"

#include "economy/chests/chest_model.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/chests/chest_rewards_reciever.h"
#include "economy/coins/not_enough_coins_screen.h"
#include "economy/end_game_offer/egp_animations.h"
#include "economy/end_game_offer/egp_manager.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/end_game_offer/egp_screen_rv.h"
#include "economy/events/events_screen.h"
#include "economy/lives/no_lives_screen_rv.h"
#include "economy/lives/no_more_lives_screen.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "economy/main_screen/tooltips/promotion_tooltip.h"
#include "economy/no_ads/no_ads_screen.h"
#include "economy/purchases/no_connection_popup.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "economy/settings/journey_settings_screen.h"
#include "economy/settings/player_info_screen.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "ui/rewards/animated_reward.h"
#include "ui/screens/ui_system.h"

void RegisterEconomyTemplates() {
  using UiPackage::RegisterScreen;
  // Only a way to make the controller is handed over; the object itself is created when the maker
  // is called.
  SetHomeScreenMaker([] { return std::make_unique<CityMainScreenController>(); });
  SetEndGameOfferMaker([] { return std::make_unique<EGPManager>(); });
  templates::Register<AnimatedReward>(AnimatedReward::kTemplate);
  templates::Register<PromotionTooltip>(PromotionTooltip::kTemplate);
  RegisterScreen<CityMainScreen>();
  RegisterScreen<EventsScreen>();
  RegisterScreen<JourneySettingsScreen>();
  RegisterScreen<PlayerInfoScreen>();
  RegisterScreen<NoConnectionPopup>();
  RegisterScreen<NoLivesScreenRV>();
  RegisterScreen<NoMoreLivesScreen>();
  RegisterScreen<NotEnoughCoinsScreen>();
  RegisterScreen<NoAdsScreen>();

  RegisterScreen<ChestOpenScreen>();
  templates::Register<ChestRewardItemUI>(ChestRewardItemUI::kTemplate);
  templates::Register<ChestRewardIcon>(ChestRewardIcon::kTemplate);
  // The loop variable is a std::string so that the prefix can be joined to it, giving names such
  // as Chest_wood. Each lambda keeps its own copy, as it runs long after the loop has ended.
  for (const std::string style : {"wood", "blue", "red", "royal"}) {
    templates::Register("Chest_" + style, [style](Node& root) { BuildChestModel(root, style); });
  }

  RegisterScreen<ShopScreen>();
  RegisterScreen<ShopPurchaseLoading>();
  RegisterScreen<ShopPurchaseSuccessPopup>();
  RegisterScreen<ShopPurchaseFailPopup>();
  templates::Register<ShopItem>(ShopItem::kTemplate);
  for (const LayoutType layout : {LayoutType::Big, LayoutType::Small, LayoutType::NoAdsBoosted}) {
    // The name comes from GetShopLayout rather than a literal here, so code that asks for a shelf
    // should get its name from the same function.
    templates::Register(std::string(ShopScreen::GetShopLayout(layout)),
                        [layout](Node& root) { root.Add<ShopShelf>().Build(root, layout); });
  }

  RegisterScreen<EGPScreenNew>();
  RegisterScreen<EGPScreenRV>();
  templates::Register<EGPExtraBalls>(EGPExtraBalls::kTemplate);
  // The same component under a second name. Only the flag passed to Build differs from the plain
  // version.
  templates::Register(EGPExtraBalls::kFruitsTemplate,
                      [](Node& root) { root.Add<EGPExtraBalls>().Build(root, /*fruits=*/true); });
  templates::Register<EGPExtraPowerUps>(EGPExtraPowerUps::kTemplate);
}

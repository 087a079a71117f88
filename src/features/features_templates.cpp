/*
 * Gathers the registration of the features' screens and templates into one function. Three forms
 * are mixed: RegisterScreen takes nothing but a screen's type, templates::Register pairs a
 * component type with a string key, and functions owned by a feature or one of its classes do the
 * registering for that feature. The function keeps no state, runs straight through without a
 * branch and looks at no result, so a new screen or template needs its own line here or a place in
 * its feature's function.
 */
#include "features/features_templates.h"

#include "engine/engine.h"
#include "features/achievement_offer/achievement_offer_feature.h"
#include "features/achievement_offer/achievement_offer_screens.h"
#include "features/balloon_reward/balloon_reward.h"
#include "features/bonus_fruit/bonus_fruit_screens.h"
#include "features/catch_thief/catch_the_thief_screens.h"
#include "features/catch_thief/thief.h"
#include "features/daily_bonus/daily_bonus_button.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/daily_bonus/daily_bonus_screen.h"
#include "features/duels/duels_screens.h"
#include "features/idle_reward/idle_reward.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "features/pets/pets_feature.h"
#include "features/piggy_bank/piggy_bank_level_won_screen.h"
#include "features/piggy_bank/piggy_bank_screens.h"
#include "features/promo/promo_iap_screens.h"
#include "features/quests/quests_screens.h"
#include "features/rescue/rescue_citizen_place.h"
#include "features/rescue/rescue_stick_men_feature.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "features/resting_bonus/resting_bonus_screens.h"
#include "features/season_pass/bar/season_pass_home_bar.h"
#include "features/season_pass/bar/special_progress_bar.h"
#include "features/season_pass/screens/season_pass_egp_offer.h"
#include "features/season_pass/screens/season_pass_popups.h"
#include "features/season_pass/screens/season_pass_screen.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_tutorial.h"
#include "features/shop_chest/shop_chest_screens.h"
#include "features/shop_chest/shop_chest_tooltip.h"
#include "features/weekly_race/weekly_race_screens.h"
#include "level/effects/effects_templates.h"
#include "ui/screens/ui_system.h"

void RegisterFeatureTemplates() {
  // The features of the town.
  UiPackage::RegisterScreen<CatchTheThiefPresentationScreen>();
  // The Pets variants are types of their own, so registering the plain screen does not cover them.
  // The caught screen below needs its pair of lines for the same reason.
  UiPackage::RegisterScreen<CatchTheThiefPresentationScreenPets>();
  UiPackage::RegisterScreen<ThiefCaughtScreen>();
  UiPackage::RegisterScreen<ThiefCaughtScreenPets>();
  CityBuilder::Thief::RegisterTemplate();
  RegisterPetsScreens();
  UiPackage::RegisterScreen<RescueStickMenTuto>();
  RegisterRescueCampTemplate();
  // The key belongs to the feature class and not to the component, unlike most of the keys below,
  // so a change to the feature's constant also changes what this component is registered under.
  templates::Register<CityBuilder::UI::IdleReward>(IdleRewardFeature::kTemplate);
  BonusFruitLevels::RegisterBonusFruitTemplates();

  UiPackage::RegisterScreen<ShopChestSelectionScreen>();
  UiPackage::RegisterScreen<ShopChestSelectionInfoScreen>();
  // Where a component carries its own kTemplate, the key is spelled once, in its class, and a
  // rename there reaches this line by itself.
  templates::Register<ChestShopShelf>(ChestShopShelf::kTemplate);
  templates::Register<ShopChestTooltip>(ShopChestTooltip::kTemplate);
  UiPackage::RegisterScreen<QuestsScreen>();
  templates::Register<QuestsScreenSlot>(QuestsScreenSlot::kTemplate);
  templates::Register<QuestsEventsButton>(QuestsEventsButton::kTemplate);
  templates::Register<QuestsTooltip>(QuestsTooltip::kTemplate);
  UiPackage::RegisterScreen<DailyBonusScreen>();
  templates::Register<DailyBonusItem>(kDailyBonusItemTemplate);
  templates::Register<DailyBonusItemCard>(DailyBonusItemCard::kTemplate);
  // Like the idle reward, this button is registered under a constant of its feature, while the
  // card and the tooltip around it use their own.
  templates::Register<DailyBonusButton>(DailyBonusFeature::kButtonTemplate);
  templates::Register<DailyBonusTooltip>(DailyBonusTooltip::kTemplate);
  RestingBonus::RegisterRestingBonusTemplates();
  _Game::Features::WeeklyRace::RegisterWeeklyRaceTemplates();
  // Declared in duels_screens.h, which is included for this call. DuelsEmoji and DuelsButton hold
  // their keys in that header, so a new duels template belongs in that function and not in this
  // list.
  RegisterDuelsTemplates();
  UiPackage::RegisterScreen<ClearScorePiggyBankLevelWonScreen>();
  UiPackage::RegisterScreen<PiggyBankPresentationScreen>();
  UiPackage::RegisterScreen<PiggyBankBuyScreen>();
  UiPackage::RegisterScreen<PiggyBankShopPurchaseLoading>();
  UiPackage::RegisterScreen<PiggyBankShopPurchaseSuccessPopup>();
  templates::Register<PiggyBankEventsButton>(PiggyBankEventsButton::kTemplate);
  templates::Register<PiggyBankTooltip>(PiggyBankTooltip::kTemplate);
  templates::Register<BalloonReward>(BalloonReward::kTemplate);

  // These three are static calls, so no home bar, season pass system or offer object has to exist
  // when they run.
  SeasonPassHomeBar::RegisterWithTheHomeScreen();
  SeasonPassSystem::RegisterWithTheWonPanel();
  SeasonPassEgpOffer::RegisterWithTheEndGameOffer();
  UiPackage::RegisterScreen<SeasonPassScreen>();
  StarChestStarsAnimator::RegisterTemplates();
  UiPackage::RegisterScreen<SeasonPassWelcomeScreen>();
  UiPackage::RegisterScreen<SeasonPassComingSoonScreen>();
  UiPackage::RegisterScreen<SeasonPassInGameNotificationScreen>();
  UiPackage::RegisterScreen<SeasonPassStepByStepScreen>();
  UiPackage::RegisterScreen<SeasonPassBuyScreen>();
  UiPackage::RegisterScreen<SeasonPassEndsLastCallScreen>();
  UiPackage::RegisterScreen<SeasonPassEndsLastCallNoBankScreen>();
  UiPackage::RegisterScreen<SeasonPassGiveRewardScreen>();
  UiPackage::RegisterScreen<SeasonPassOpenBankScreen>();
  templates::Register<SeasonPassTier>("SeasonPassTier");
  // The key differs from the type's name here, so searching for the class name alone will not find
  // uses of the key. Both this key and the one above are literals: a change must be repeated by
  // hand wherever the same string is used.
  templates::Register<SeasonPassBank>("SeasonPassBankRow");
  templates::Register<SeasonPassEventsButton>(SeasonPassEventsButton::kTemplate);
  templates::Register<SeasonPassShopShelf>(SeasonPassShopShelf::kTemplate);
  RegisterSeasonPassTutorialTemplates();
  UiPackage::RegisterScreen<PromoIAPScreen>();
  templates::Register<PromoIAPButton>(PromoIAPButton::kTemplate);
  RegisterAchievementOfferTemplates();
}

#include "app/services.h"

#include "board/boosters/boosters_system.h"
#include "board/boosters/prelevel_boosters_system.h"
#include "city/city_scene.h"
#include "city/stash/building_selection_feature.h"
#include "city/stash/building_stash.h"
#include "city/state/building_definition.h"
#include "city/town_features.h"
#include "core/config/remote_settings_system.h"
#include "core/loading/game_loading_system.h"
#include "core/logging/logger.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data_system.h"
#include "core/pools/scene_object_pool.h"
#include "core/services/service_list.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_settings.h"
#include "debug/load_data_system.h"
#include "debug/system_pages.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "economy/products/product_package_definition.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/rewards/rewards_system.h"
#include "engine/render/render.h"
#include "features/achievement_offer/achievement_offer_feature.h"
#include "features/avatars/facebook_avatar_service.h"
#include "features/balloon_reward/balloon_reward_feature.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/catch_thief/catch_the_thief_feature.h"
#include "features/challenges/challenges_system.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/duels/duels_feature.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "features/pets/pets_feature.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "features/promo/promo_iap_feature.h"
#include "features/quests/quests_feature.h"
#include "features/rescue/rescue_stick_men_feature.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "features/season_pass/season_pass_system.h"
#include "features/shop_chest/shop_chest_feature.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "level/camera/post_process.h"
#include "level/effects/haptic_manager.h"
#include "level/effects/particles_manager.h"
#include "level/level_products.h"
#include "level/level_tracker.h"
#include "level/level_videos.h"
#include "level/progression/bonus_levels.h"
#include "level/progression/progression_override_system.h"
#include "level/progression/progression_settings.h"
#include "level/rules/lives/lives_system.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/rules/season_pass_terms.h"
#include "level/sequences/game_flow_service.h"
#include "level/states/weekly_race_status.h"
#include "live/features_system.h"
#include "live/screen_factory_system.h"
#include "live/speed_up_feature.h"
#include "online/ab/ab_test_utils.h"
#include "online/ads/ads_system.h"
#include "online/backend/nakama_server_system.h"
#include "online/backend/sync/synced_season_pass.h"
#include "online/notifications/local_notifications_system.h"
#include "online/tracking/game_tracking_system.h"
#include "pieces/layers/walls/board_wall_art.h"
#include "publisher/ads/ad.h"
#include "publisher/boot/game_controller.h"
#include "publisher/boot/net_time.h"
#include "publisher/utils/utils.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_system.h"

namespace {

// The FeaturesSettings sheet enables features by these names; a default feature is always on.
void ListFeatures(FeaturesSystem& features) {
  features.AddDefaultFeature<BuildingStash>("BuildingStash");
  features.AddFeature<BuildingSelectionFeature>("BuildingSelectionFeature");
  features.AddFeature<SpeedUpFeature>("SpeedUpFeature");
  features.AddFeature<ShopChestFeature>("ShopChestFeature");
  features.AddFeature<QuestsFeature>("QuestsFeature");
  features.AddFeature<DailyBonusFeature>("DailyBonusFeature");
  features.AddFeature<RestingBonus::RestingBonusFeature>("RestingBonusFeature");
  features.AddFeature<PiggyBankFeature>("PiggyBankFeature");
  features.AddFeature<BalloonRewardFeature>("BalloonRewardFeature");
  features.AddFeature<PromoIAPFeature>("PromoIAPFeature");
  features.AddFeature<IdleRewardFeature>("IdleRewardFeature");
  features.AddFeature<CatchTheThiefFeature>("CatchTheThiefFeature");
  features.AddFeature<AchievementOfferFeature>("AchievementOfferFeature");
  features.AddFeature<DuelsFeature>("DuelsFeature");
  features.AddFeature<PetsFeature>("PetsFeature");
  features.AddFeature<WeeklyRaceFeature>("WeeklyRaceFeature");
  features.AddFeature<RescueStickMenFeature>("RescueStickMenFeature");
  features.AddFeature<BonusFruitLevels::BonusFruitLevelsFeature>("BonusFruitLevelsFeature");
}

// The boot controller stores this start's time only later, so its login time is still the previous start's.
void ResetShopOnNewDay() {
  const Ref<PromotionsSystem> promotions = Orvalis::ServiceLocator::TryGetService<PromotionsSystem>();
  const Ref<GameController> bootController = scenes::Find<GameController>();
  if (!promotions || !Orvalis::ServiceLocator::TryGetService<PlayerDataSystem>() || !bootController) return;
  if (!FUtils::Utils::IsOneDay(NetTime::GetTimeNow(), bootController->curLoginTime()))
    promotions->RenewLimitedProducts();
}

// Loading stands below the interface, the art and the backend, so it is handed what it needs of them.
GameLoadingRooms LoadingRooms() {
  using Halvex::Nakama::Server::AccountMergeOption;
  return {
      .showProgress = [](float progress) { ReloadingView::UpdateProgress(progress); },
      .showCover = [] { return ReloadingView::ShowAsync(); },
      // Where frames are drawn, the town or the level that the reload builds lifts the cover itself, once it
      // is built and drawn under it; lifted here, it would go before the town's kept picture is whole.
      .hideCover =
          [] {
            if (!render::Draws()) ReloadingView::Hide();
          },
      .closeScreens = [] { UiPackage::UiSystem::RemoveAllScreens(); },
      .prepareArt = [] { return board_wall_art::PrepareModels(); },
      .prepareTown = [] { return CityBuilder::PrepareSavedTown(); },
      .onAccountMerged =
          [](std::function<void(bool)> merged) {
            const auto backend = Orvalis::ServiceLocator::GetService<NakamaServerSystem>();
            if (!backend) return Subscription();
            return backend->OnAccountMerged().Subscribe(
                [merged](AccountMergeOption option) { merged(option == AccountMergeOption::KeepOther); });
          },
      .readServerState =
          [] {
            return Orvalis::ServiceLocator::GetService<NakamaServerSystem>()->UpdateStateObjectsFromServer();
          },
  };
}

// The profile stands below analytics, the level list, the boosters' tuning and the network's clock, so it is
// handed what it needs of them.
PlayerDataRooms ProfileRooms(const GameSettings& settings, GameTrackingSystem& tracking) {
  return {
      .tracker = tracking,
      .levels = &settings.GetProgressionSettings(),
      .startingPreLevelBoosters =
          [] {
            std::vector<PreLevelBoostersInventory::StartingAmount> amounts;
            for (const PreLevelBoosterDef& booster : PreLevelBoosterSettings::Instance().PreLevelBoosters())
              amounts.push_back({booster.Type(), booster.InitialAmount()});
            return amounts;
          },
      .networkTime = [] { return NetTime::GetTimeNow(); },
  };
}

Task<> ShowWeeklyRaceStatus() {
  _Game::Features::WeeklyRace::WeeklyRaceStatusUpdateAction statusUpdate;
  co_await statusUpdate.Execute();
}

// The game of balls stands below the live features, so it is handed what it asks of the bonus fruit levels,
// of the season pass and of the weekly race.
void HandFeaturesToTheLevels() {
  SetBonusLevels({
      .isOn = [] { return BonusFruitLevels::BonusFruitLevelsFeature::IsReSkinOn(); },
      .current = [] { return BonusFruitLevels::BonusFruitLevelsFeature::Current()->GetCurrentBonusLevel(); },
  });
  const auto pass = [] { return Orvalis::ServiceLocator::TryGetService<SeasonPassSystem>(); };
  SetSeasonPassTerms({
      .isOn = [pass] { return bool(pass()); },
      .maxLives = [pass] { return pass()->SeasonPassMaxLives(); },
      .premiumClaimed = [pass] { return pass()->PremiumClaimed(); },
      .moreStars = [pass] { return pass()->IsHackToGetMoreStarsEnabled(); },
      .graphicStyle = [pass](bool fromUi) { return pass()->SeasonPassGraphicStyle(fromUi); },
      .hasGraphicStyle = [pass] { return pass()->HasGraphicStyle(); },
  });
  SetWeeklyRaceStatus({
      .isOn =
          [] {
            return Orvalis::ServiceLocator::GetService<FeaturesSystem>()
                ->IsFeatureEnabled<WeeklyRaceFeature>();
          },
      .show = ShowWeeklyRaceStatus,
  });
}

// The game of balls stands below the shop, so it is handed the products that sell its boosters and lives.
void HandTheShopToTheLevels() {
  SetLevelProducts({
      .find = [](const std::string& id) -> ProductPtr {
        const auto* record =
            Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_Product>(id);
        return record ? std::make_shared<ProductPackageDefinition>(*record) : nullptr;
      },
      .name = [](const ProductPackageDefinition& product) { return product.Name(); },
      .description = [](const ProductPackageDefinition& product) { return product.Description(); },
  });
}

// The backend's folder stands below the season pass, so it is handed the pass's record to mirror.
void HandFeaturesToTheBackend() {
  SetSyncedSeasonPass([]() -> SyncedSeasonPass* {
    const auto pass = Orvalis::ServiceLocator::TryGetService<SeasonPassSystem>();
    return pass ? pass->Data() : nullptr;
  });
}

// The town stands below the live features that come into it, so it is handed what it asks of them.
void HandFeaturesToTheTown() {
  const auto pets = [] {
    const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
    const Ref<PetsFeature> pets = features ? features->GetFeature<PetsFeature>() : nullptr;
    return pets && pets->IsEnabled() ? pets : nullptr;
  };
  SetTownFeatures({
      .petsListed =
          [] {
            return Orvalis::ServiceLocator::GetService<FeaturesSystem>()->IsFeatureEnabled<PetsFeature>();
          },
      .petsEnabled = [pets] { return bool(pets()); },
      .currentPet = [pets] { return static_cast<int>(pets()->CurrentPet()); },
      .drawNextPet = [pets] { pets()->GetRandomPet(); },
      .rescueCollected =
          [] {
            const auto rescue =
                Orvalis::ServiceLocator::GetService<FeaturesSystem>()->GetFeature<RescueStickMenFeature>();
            return rescue && rescue->IsAvailable().Value() && rescue->IsRescueCollected();
          },
      .fruitLevelsEnabled =
          [] {
            const auto fruit = BonusFruitLevels::BonusFruitLevelsFeature::Current();
            return fruit && fruit->IsEnabled();
          },
      .fruitStandId =
          [] {
            const auto fruit = BonusFruitLevels::BonusFruitLevelsFeature::Current();
            const BuildingDefinition* stand = fruit ? fruit->FruitBuildingDefinition() : nullptr;
            return stand ? stand->ID() : 0;
          },
  });
}

}  // namespace

// The services are initialised, told that all are ready, updated and disposed in this order. Each may count
// on those above it.
void BuildServices(Node& node) {
  Orvalis::ServiceList services(node);
  HandFeaturesToTheLevels();
  HandTheShopToTheLevels();
  HandFeaturesToTheTown();
  HandFeaturesToTheBackend();

  // The sheets, the tuning and the saves.
  services.Add<Logger>();
  services.Add<RemoteSettingsSystem>();
  const GameSettings& settings = services.Add<GameSettings>();
  services.Add<PersistenceDataSystem>();
  PlayerDataSystem& profile = services.Add<PlayerDataSystem>();
  services.Add<ProgressionOverrideSystem>();

  // The world outside.
  GameTrackingSystem& tracking = services.Add<GameTrackingSystem>();
  profile.SetRooms(ProfileRooms(settings, tracking));
  SetLevelTracker(tracking);
  SetLevelVideos({
      .canOfferInPlay =
          [] { return Orvalis::ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowGameplayRVs(); },
      .isReady =
          [](LevelHud::RvGameplayType type) {
            return ABTestUtils::IsRvAvailable(
                type == LevelHud::RvGameplayType::Orb ? RvType::GetFillOrb : RvType::GetShooterBooster);
          },
      .showInterstitial =
          [](FSType type, Action onComplete) {
            Orvalis::ServiceLocator::GetService<Orvalis::AdsSystem>()->ShowInterstitialForType(
                type, std::move(onComplete));
          },
      .closeBanner = [] { AD::CloseBanner(); },
  });
  services.Add<Orvalis::AdsSystem>();
  services.Add<LocalNotificationsSystem>();
  services.Add<NakamaServerSystem>();

  // What the player sees and hears.
  services.Add<SoundsSystem>();
  services.Add<SceneObjectPool::SceneObjectPoolSystem>();
  services.Add<ParticlesManager>();
  services.Add<HapticManager>();
  services.Add<HalvexQel::PostProcess::PostProcessSystem>();
  services.Add<UiPackage::UiSystem>();
  services.Add<TutorialSystem>();

  // The economy. The rewards stand below the season pass, whose premium track they grant.
  RewardsSystem& rewards = services.Add<RewardsSystem>();
  const auto pass = [] { return Orvalis::ServiceLocator::GetService<SeasonPassSystem>(); };
  rewards.SetGrant(ERewardType::SeasonPass, [pass] { pass()->OnPurchaseSeasonPassPremium(); });
  rewards.SetGrant(ERewardType::SeasonPassClaimed, [pass] { pass()->OnClaimedSeasonPassPremium(); });
  services.Add<Purchases::PurchaseSystem>();
  services.Add<PromotionsSystem>();
  services.Add<Boosters::BoostersSystem>();
  services.Add<PrelevelBoostersSystem>().SetTunedPopUpUnlockLevel(
      [] { return PreLevelBoosterSettings::Instance().UnlockLevel(); });

  // The rules of a level.
  services.Add<LivesSystem>();
  ClearScoreSystem::SetDebugPageMaker([](ClearScoreSystem& clearScore) {
    DebugPanel::Instance().AddPage(SRDebugerPanel::MakeClearScorePage(clearScore));
  });
  services.Add<ClearScoreSystem>();
  services.Add<GameScoreSystem>();

  // The live features.
  services.Add<ScreenFactorySystem>();
  SeasonPassSystem::SetDebugPageMaker([](SeasonPassSystem& seasonPass) {
    DebugPanel::Instance().AddPage(SRDebugerPanel::MakeSeasonPassPage(seasonPass));
  });
  services.Add<SeasonPassSystem>();
  services.Add<ChallengesSystem>();
  ListFeatures(services.Add<FeaturesSystem>());
  services.Add<LoadDataSystem>();

  // Last, because it starts the game.
  services.Add<GameLoadingSystem>().SetRooms(LoadingRooms());

  services.AddOwned<_Game::Src::Services::GameFlowService>();
  services.AddOwned<_Game::Src::Services::FacebookAvatarService>();
  services.OnAllReady(ResetShopOnNewDay);
}

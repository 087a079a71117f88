#include "game_support/game_test.h"

#include "app/app.h"
#include "city/state/city_state.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "features/catch_thief/catch_the_thief_data.h"
#include "features/catch_thief/catch_the_thief_feature.h"
#include "features/catch_thief/catch_the_thief_screens.h"
#include "features/duels/duels_feature.h"
#include "features/duels/duels_screens.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "features/promo/promo_iap_feature.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

void GameTest::Launch(double secondsLater) {
  options.startTime = wall_clock::UnixSeconds() + secondsLater;
  options.virtualClock = true;  // as the playtest tool plays: each server answer comes on the next frame
  _playtest.reset();
  RestartEngine();
  if (diskAtLaunch) files::Use(diskAtLaunch);
  _playtest = std::make_unique<Playtest>(GetEngine(), playtestOptions);
  StartGame();
}

void GameTest::Boot(double secondsLater) {
  Launch(secondsLater);
  Play("until booted");
  RunFrames(2);
}

void GameTest::BootAtLevel(int level, int coins) {
  Launch();
  GetPlaytest().RunUntil(Orvalis::ServiceLocator::IsReady, "the services");
  PlayerData::Current().GetPlayerProgressionData().SetLevel(level);
  PlayerData::Current().GetCoinsData().SetCoins(coins);
  // Such a player has met the piggy bank, which is presented once, and has let the last promotion pass, so
  // that no popup of theirs stands in the way for a week.
  PlayerData::Current().GetPiggyBankData().SetCanBeShown(true);
  const auto promo = Orvalis::ServiceLocator::GetService<FeaturesSystem>()->GetFeature<PromoIAPFeature>();
  if (promo && promo->GetData<PromoIAPData>()) promo->Data().OnPromoStart("promo_small", -1, 7 * 86400);
  // Nor does a duel start for a week.
  const auto duels = Orvalis::ServiceLocator::GetService<FeaturesSystem>()->GetFeature<DuelsFeature>();
  if (duels && duels->GetData<DuelsData>())
    duels->Data().SetTimeBetweenEventsTimeStampSecs(
        Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp() + 7 * 86400);
  // The city has seen that level already, so that the home screen is there without a level-up.
  using CityBuilder::Data::CityState;
  std::unique_ptr<CityState> city = CityState::Load();
  if (!city) city = std::make_unique<CityState>();
  city->SetGameLevel(level);
  city->Save();
  Boot();
}

Json GameTest::Play(std::string_view command) {
  Json answer = GetPlaytest().Execute(command);
  if (!answer["ok"].AsBool()) throw CommandError(fmt::format("{}: {}", command, answer["error"].ToText()));
  return answer;
}

void GameTest::PassFirstDuel() {
  Play("until screen DuelsWelcomeScreen");
  Play("wait 1");
  Play("tap Continue");
  if (PlayerData::Current().GetSettingsData().PlayerName().empty()) {
    Play("until screen PlayerInfoScreen");
    Play("type Ana");
    Play("tap Continue");
  }
  Play("until screen DuelsScreen");
  Play("wait 4");
  Play("tap Continue");
  Play("until gone DuelsScreen");
}

void GameTest::PassTownGreetings(bool collectCoins) {
  const auto& features = Service<FeaturesSystem>();
  const Ref<CatchTheThiefFeature> thief = features.GetFeature<CatchTheThiefFeature>();
  const auto thiefDue = [&] {
    return thief && thief->IsCatchTheThiefAvailable() && thief->Data().NeedsToShowOnBoarding();
  };
  // The first duel's welcome, with tutorials on, comes in its turn among them.
  const auto duelDue = [] { return MainScreenCommandQueue::Main().Exists(DuelsTutorialCommand::kId); };
  for (int step = 0; step < 240 && (thiefDue() || duelDue()); ++step) {
    if (UiPackage::UiSystem::GetStackedUiScreen<CatchTheThiefPresentationScreen>()) {
      Play("wait 1");
      Play("tap Continue");
      Play("until gone CatchTheThiefPresentationScreen");
    } else if (UiPackage::UiSystem::GetStackedUiScreen<DuelsWelcomeScreen>()) {
      PassFirstDuel();
    } else {
      Play("wait 0.25");
    }
  }
  const Ref<IdleRewardFeature> bag = features.GetFeature<IdleRewardFeature>();
  if (collectCoins && bag && bag->IsEnabled() && bag->IsReadyToStartTutorial()) {
    Play("until button CollectIdleReward");
    Play("tap CollectIdleReward");
    Play("wait 3");
  }
}

#include <map>

#include "city/citizens/character.h"
#include "city/controller/city_controller.h"
#include "city/overlays/emojis_controller.h"
#include "city/overlays/ui_overlay.h"
#include "city/rewards/map_rewards.h"
#include "city/world/city.h"
#include "core/messages/meta_messages.h"
#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "engine/async/broker.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scenes.h"
#include "features/rescue/rescue_citizen_place.h"
#include "features/rescue/rescue_stick_men_data.h"
#include "features/rescue/rescue_stick_men_feature.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

namespace {

// The sheets: ten to rescue; then two slots, four hours of cooldown, a first chest of 100 coins and random
// sets after it.
class RescueStickMen : public RecordedGameTest {
 protected:
  void SetUp() override {
    options.settings["record"] = "on";
    BootAtLevel(21, 1000);
    PassTownGreetings();
    Revisit();
  }

  static RescueStickMenFeature& Feature() {
    return *Service<FeaturesSystem>().GetFeature<RescueStickMenFeature>();
  }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

  // As the city does when it grows up to a reward.
  // Hands the reward to its owner; `whileWaiting` runs each half second until the owner is done.
  void Reach(Ref<CityBuilder::MapReward> reward, const std::function<void()>& whileWaiting = nullptr) {
    bool finished = false;
    reward->OnReach([&finished] { finished = true; });
    for (int i = 0; i < 20 && !finished; ++i) {
      Play("wait 0.5");
      if (whileWaiting) whileWaiting();
    }
    ASSERT_TRUE(finished);
  }
  void Rescue() {
    Reach(Feature().Camp());
    Revisit();
  }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  Ref<CityBuilder::CityController> _city;
  void Revisit() {
    GameTest::Boot();
    Play("until screen CityMainScreen");
    Play("wait 1");
    for (const Ref<Node>& root : scenes::Roots()) {
      if (const auto found = root->GetInChildren<CityBuilder::CityController>()) _city = found;
    }
  }
};

TEST_F(RescueStickMen, TheCampIsRescuedOnceAndItsTenCitizensJoinTheTown) {
  const Ref<CityBuilder::MapReward> camp = Feature().Camp();
  ASSERT_TRUE(camp);
  const RescueCitizenPlace& place = *camp->GetNode().Get<RescueCitizenPlace>();
  EXPECT_EQ(place.Citizens().size(), 10u);
  const Vec3Int cell = camp->PivotTile;
  // It waits for the town to grow up to it.
  EXPECT_FALSE(_city->MapsRewards().IsCollected(*camp));
  EXPECT_TRUE(Feature().Data().HasStickMenPosition());
  EXPECT_EQ(Feature().Data().StickMenPosition(), cell);

  // Placed again where it stood, not found anew.
  Revisit();
  ASSERT_TRUE(Feature().Camp());
  EXPECT_EQ(Feature().Camp()->PivotTile, cell);

  int joined = 0;
  const Subscription counting = broker::Subscribe<GlobalGameMessages::AddCitizensMessage>(
      [&joined](const GlobalGameMessages::AddCitizensMessage& message) { joined += message.Amount; });
  const int people = _city->State().People();
  const Ref<CityBuilder::MapReward> reached = Feature().Camp();
  // The town has grown up to the camp's side, two cells long.
  _city->GetCity().ClearSpace(cell - Vec3Int(1, 0, 0), {1, 0, 2});
  Reach(reached);
  EXPECT_EQ(joined, 10);
  // Roads reach the camp along that side, lying flat and walkable; they used to stand on their edges. A
  // crossing in each of its two cells, and a straight piece on each of their borders but the one they share.
  const std::vector<Ref<Node>> roads = reached->GetNode().FindDescendant("Roads")->Children();
  EXPECT_EQ(roads.size(), 2u + 7u);
  for (const Ref<Node>& road : roads)
    EXPECT_TRUE(NavMesh::NearestPoint(road->Position(), 0.05f)) << road->Name();
  EXPECT_EQ(_city->State().People(), people + 10);
  EXPECT_TRUE(Feature().IsRescueCollected());
  EXPECT_EQ(Events("RescueStickMen").size(), 1u);
  EXPECT_EQ(Events("MetaRewardsUnlocked").size(), 1u);
  // No point of interest until the next visit.
  EXPECT_TRUE(Feature().PointsOfInterest()->CurrentMapRewards().empty());

  Revisit();
  EXPECT_FALSE(Feature().Camp());
  EXPECT_EQ(Events("RescueStickMen").size(), 1u);
}

// The bubbles stand on the interface's top layer, over every screen, and used to hide the camp's
// introduction.
TEST_F(RescueStickMen, TheStrandedCitizensBubblesStepAsideWhileAPopupIsUp) {
  std::vector<Ref<CityBuilder::Character>> stranded;
  for (const Ref<RescueCharacter>& slot : Feature().Camp()->GetNode().Get<RescueCitizenPlace>()->Citizens())
    stranded.push_back(slot->Character());
  const auto bubblesInSight = [] {
    return std::ranges::count_if(
        scenes::FindAll<CityBuilder::UI::CharacterOverlay>(Search::All), [](const auto& overlay) {
          return overlay->GetNode().LocalScale().x > 0.5f && overlay->hiddenUnderPopups->IsActive();
        });
  };
  _city->GetEmojisController().ShowCharacterEmojis(stranded, 6);
  Play("wait 0.5");
  EXPECT_GT(bubblesInSight(), 0);

  UiPackage::UiSystem::ShowScreen<RescueStickMenTuto>([](RescueStickMenTuto& popup) { popup.Init(nullptr); });
  Play("until screen RescueStickMenTuto");
  EXPECT_EQ(bubblesInSight(), 0);
  UiPackage::UiSystem::CloseScreen<RescueStickMenTuto>();
  Play("until gone RescueStickMenTuto");
  EXPECT_GT(bubblesInSight(), 0);
}

// The stranded stand close together around their fire, and a bubble over a neighbour of one already shown
// used to cover it.
TEST_F(RescueStickMen, ACampsBubbleShowsClearOfThoseAlreadyShown) {
  Feature().OnStikcmenArrowHelper();
  _city->GetEmojisController().ForceShowingTimes(0, 0.2f);
  std::map<const void*, Ref<CityBuilder::Character>> before;
  int shown = 0;
  for (int step = 0; step < 120; ++step) {
    Play("wait 0.05");
    const auto overlays = scenes::FindAll<CityBuilder::UI::CharacterOverlay>(Search::All);
    for (const auto& overlay : overlays) {
      const Ref<CityBuilder::Character> target = overlay->GetCharacter();
      if (!target || std::exchange(before[overlay.Get()], target) == target) continue;
      ++shown;
      for (const auto& other : overlays) {
        if (other == overlay || !other->GetCharacter()) continue;
        EXPECT_GE(glm::distance(other->GetCharacter()->GetNode().Position(), target->GetNode().Position()),
                  1.4f);
      }
    }
  }
  EXPECT_GE(shown, 3);
}

TEST_F(RescueStickMen, PointsOfInterestFillTheSlotsAndEachClaimPaysOnceAndStartsItsCooldown) {
  Rescue();
  const PointOfInterestController& points = *Feature().PointsOfInterest();
  // Two slots: the predefined chest first, then a random set.
  ASSERT_EQ(points.CurrentMapRewards().size(), 2u);
  EXPECT_EQ(points.CurrentMapRewards()[0].ChestType, ChestSettings::ChestType::Tier1);
  EXPECT_EQ(Feature().Data().PointOfInterestIndex(), 2);
  EXPECT_EQ(Events("MetaRewardsCreated").size(), 2u);
  for (const auto& point : points.CurrentMapRewards()) {
    EXPECT_FALSE(_city->MapsRewards().IsCollected(*point.MapReward));
    EXPECT_GE(glm::length(Vec2(point.MapReward->PivotTile.x - Feature().Data().StickMenPosition().x,
                               point.MapReward->PivotTile.z - Feature().Data().StickMenPosition().z)),
              1.f);
  }

  int claimed = 0;
  const Subscription counting = broker::Subscribe<GlobalGameMessages::PointOfInterestClaimedMessage>(
      [&claimed](const GlobalGameMessages::PointOfInterestClaimedMessage&) { ++claimed; });
  const int coins = Coins();
  bool opened = false;
  Reach(points.CurrentMapRewards()[0].MapReward, [&] {
    if (opened) return;
    opened = true;
    Play("until screen ChestOpenScreen");
    Play("wait 1");
    Play("tap Open");
    Play("until button Claim");
    Play("tap Claim");
    Play("until gone ChestOpenScreen");
  });
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(claimed, 1);
  const std::vector<Json> claims = Events("MetaRewardsOneClaimed");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]["MetaRewardInfoChestType"], Json("Tier1"));
  // The slot had run out, so the next point came at once, and that slot now waits its four hours.
  EXPECT_EQ(points.CurrentMapRewards().size(), 2u);
  EXPECT_EQ(Feature().Data().PointsOfInterest().size(), 2u);
  EXPECT_EQ(Feature().Data().ExpireTimes()[0], Now() + 14400);
  EXPECT_EQ(Feature().Data().TimerIndex(), 1);

  // The unclaimed stand where they were; the claimed one is gone for good and pays nothing more.
  const Vec3Int kept = points.CurrentMapRewards()[0].MapReward->PivotTile;
  Revisit();
  ASSERT_EQ(Feature().PointsOfInterest()->CurrentMapRewards().size(), 2u);
  EXPECT_EQ(Feature().PointsOfInterest()->CurrentMapRewards()[0].MapReward->PivotTile, kept);
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(claimed, 1);
}

TEST_F(RescueStickMen, TheRecordsTimersFollowTheSlotsAndClaimsRemoveTheirPoint) {
  RescueStickMenData data;
  data.InitTimers(3);
  EXPECT_EQ(data.ExpireTimes(), (std::vector<int64_t>{0, 0, 0}));
  EXPECT_TRUE(data.Expired());
  data.SetExpireTime(4'000'000'000);
  data.SetExpireTime(4'000'000'000);
  EXPECT_EQ(data.TimerIndex(), 2);
  data.SetExpireTime(1);
  EXPECT_EQ(data.TimerIndex(), 0);
  EXPECT_FALSE(data.Expired());
  // Fewer slots keep the first ones and a slot index within them; none at all leave nothing to expire.
  data.UpdateTimerIndex();
  data.UpdateTimerIndex();
  data.InitTimers(2);
  EXPECT_EQ(data.ExpireTimes().size(), 2u);
  EXPECT_EQ(data.TimerIndex(), 0);
  data.InitTimers(0);
  EXPECT_FALSE(data.Expired());

  data.AddPointOfInterest({RewardDefinition(ERewardType::Coins, 50)}, "", {3, 0, 4});
  data.AddPointOfInterest({}, "Tier2", {5, 0, 6});
  EXPECT_EQ(data.PointOfInterestIndex(), 2);
  data.ClaimPointOfInterest(0);
  data.ClaimPointOfInterest(7);
  ASSERT_EQ(data.PointsOfInterest().size(), 1u);
  EXPECT_EQ(data.PointsOfInterest()[0].Index(), 1);
  EXPECT_EQ(data.PointsOfInterest()[0].ChestType(), "Tier2");
}

}  // namespace

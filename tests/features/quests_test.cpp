/*
 * Checks quests as a layer over challenges: the challenges count progress, while the quests add
 * order, announcements, rewards and a common end date. The fixtures write their own challenge and
 * quest sheets and then boot, since the sheets must be in place when the features start. Progress
 * is made by publishing game messages or by the challenges' debug calls, and read back from quest
 * states, saved data and recorded events. Later boots within a test check what survives a restart.
 */
#include "core/messages/meta_messages.h"
#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "engine/async/broker.h"
#include "features/challenges/challenge_base.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "features/quests/quests_data.h"
#include "features/quests/quests_feature.h"
#include "features/quests/quests_screens.h"
#include "live/features_system.h"

namespace {

using EQuestState = QuestsChallengeWrapper::EQuestState;
// In seconds, like the game clock and the saved end date.
constexpr int64_t kDay = 86400;

// Two quests: ten citizens, announced from eight on, and two won levels.
class Quests : public RecordedGameTest {
 protected:
  // Boots only in Restart, after all four sheets are written. The thresholds are shares of the
  // goal: 0.8 of 10 citizens is 8, and 0.5 of 2 levels is 1.
  void SetUp() override {
    GameTest::SetUp();
    // The duels keep theirs.
    ShipSheet("ChallengeDef", R"({"id":"beat_levels","type":"BeatLevels","goal":5},
                                 {"id":"duel_beat_levels","type":"BeatLevels","goal":2},
                                 {"id":"citizens","type":"ReachCitizens","goal":10},
                                 {"id":"levels","type":"BeatLevels","goal":2})");
    ShipSheet("Challenges", R"({"id":"default","challenges":["citizens","levels"]})");
    ShipQuests(R"({"id":"citizens","challengeType":"citizens","reward":"coins_100","showOrder":1,
                   "notificationThreshold":0.8},
                  {"id":"levels","challengeType":"levels","reward":"hammer_1","showOrder":0,
                   "notificationThreshold":0.5})");
    Restart();
  }

  void ShipSheet(const std::string& name, const std::string& rows) {
    files::Write(AssetFolder() / "RemoteConfigModel/Data" / (name + ".json"),
                 R"([{"name":")" + name + R"(","structure":{},"items":[)" + rows + "]}]");
  }
  // Writes the quest rows and a matching list of their ids. The ids are found by searching the
  // text for the two known names, so a row with any other id would not be listed.
  void ShipQuests(const std::string& rows) {
    ShipSheet("QuestsInfo", rows);
    std::string ids;
    for (const char* id : {"citizens", "levels"}) {
      if (rows.find(std::string(R"("id":")") + id) != std::string::npos)
        ids += (ids.empty() ? "\"" : ",\"") + std::string(id) + "\"";
    }
    // The 604800 seconds are seven days.
    ShipSheet("Quests",
              R"({"id":"default","quests":[)" + ids + R"(],"finalReward":"default","expiracyTime":604800})");
  }
  void Restart() {
    options.settings["record"] = "on";
    BootAtLevel(5);
    // Drops what the boot itself recorded, so the tests count only their own events.
    ForgetEvents();
  }

  static QuestsFeature& Feature() { return *Service<FeaturesSystem>().GetFeature<QuestsFeature>(); }
  // Looks the quest up anew on each call, as a boot or a change of the sheets can put another one
  // at the same index.
  static QuestsChallengeWrapper& Quest(int index) { return *Feature().CurrentQuests().at(index); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }
  static void Citizens(int amount) { broker::Publish(GlobalGameMessages::AddCitizensMessage{amount}); }
};

TEST_F(Quests, TheFirstStartFixesTheEndAndLaterStartsKeepEveryCount) {
  ASSERT_TRUE(Feature().Available());
  EXPECT_NEAR(double(Feature().Data().ExpiracyTime()), double(Now() + 7 * kDay), 5);
  ASSERT_EQ(Feature().CurrentQuests().size(), 2u);
  EXPECT_EQ(Quest(0).TrackingId(), "citizens");
  EXPECT_EQ(Quest(1).TrackingId(), "levels");
  EXPECT_EQ(Quest(0).State(), EQuestState::IN_PROGRESS);
  // Compared after the next boot, where a larger count would mean that the quests had created
  // their challenges twice.
  const size_t challenges = Service<ChallengesSystem>().Data()->GetChallenges().size();
  const int64_t end = Feature().Data().ExpiracyTime();

  Citizens(4);
  Quest(1).Challenge().ForceComplete();
  EXPECT_EQ(Quest(1).State(), EQuestState::COMPLETED);
  Quest(1).OnClaim();
  // The levels quest has the lower show order and would lead, but a claimed quest goes behind the
  // open ones.
  EXPECT_EQ(Feature().GetQuestsOrdered().front()->TrackingId(), "citizens");

  // Starts an hour later: an end date worked out afresh would be an hour off, and the 4 citizens
  // must still be counted.
  GameTest::Boot(3600);
  EXPECT_EQ(Service<ChallengesSystem>().Data()->GetChallenges().size(), challenges);
  EXPECT_EQ(Feature().Data().ExpiracyTime(), end);
  EXPECT_EQ(Quest(0).Challenge().Data().Progress(), 4);
  EXPECT_EQ(Quest(1).State(), EQuestState::CLAIMED);

  // A quest that the sheets no longer list is left out; its record stays.
  ShipQuests(R"({"id":"levels","challengeType":"levels","reward":"hammer_1"})");
  GameTest::Boot();
  ASSERT_EQ(Feature().CurrentQuests().size(), 1u);
  // With citizens gone from the sheet, levels moves up to index 0, while the saved data below
  // still holds both.
  EXPECT_EQ(Quest(0).TrackingId(), "levels");
  EXPECT_EQ(Feature().Data().GetQuests().size(), 2u);
}

// One quest of power-ups, whose text is among the longest.
class QuestOfPowerUps : public Quests {
 protected:
  // Calls the setup of GameTest and not that of Quests, which would write the two usual quests and
  // boot with them first.
  void SetUp() override {
    GameTest::SetUp();
    ShipSheet("ChallengeDef", R"({"id":"duel_beat_levels","type":"BeatLevels","goal":2},
                                 {"id":"powerups","type":"ActivatePowerups","goal":2,
                                  "extraParamString":["Firework","Dynamite","Star","SuperStar"]})");
    ShipSheet("Challenges", R"({"id":"default","challenges":["powerups"]})");
    ShipSheet("QuestsInfo",
              R"({"id":"powerups","challengeType":"powerups","reward":"coins_100","showOrder":0})");
    ShipSheet("Quests",
              R"({"id":"default","quests":["powerups"],"finalReward":"default","expiracyTime":604800})");
    Restart();
  }
};

// A done quest's reward moves beside its bar, up to the line of the text, which stays clear of it however
// long it is.
TEST_F(QuestOfPowerUps, ADoneQuestsTextStaysClearOfItsRewardBesideTheBar) {
  // Completed before the screen opens, so the claim button is there from the start.
  Quest(0).Challenge().ForceComplete();
  Feature().UiController()->ShowQuestsScreen();
  Play("until button Quest_powerups/Well/Claim");
  Play("wait 1");

  const Json state = State();
  // The left edge of a text's rectangle, and its right, in fractions of the screen.
  const auto edgesOf = [&state](const std::string& text) -> std::pair<double, double> {
    // Finds the first text that matches exactly. A missing one is reported with ADD_FAILURE
    // because FAIL returns without a value and cannot be used in a function that has to return
    // one.
    const Json& texts = state["texts"];
    for (size_t index = 0; index < texts.Size(); ++index) {
      const Json& rect = texts[index]["rect"];
      if (texts[index]["text"].AsString() == text)
        return {rect[0].AsDouble(), rect[0].AsDouble() + rect[2].AsDouble()};
    }
    ADD_FAILURE() << "no text " << text;
    return {};
  };
  // The 100 is the label of the coin reward, and the quest's text must end to the left of where it
  // begins.
  EXPECT_LT(edgesOf("Set off power-ups").second, edgesOf("100").first);
}

// From the threshold on every step is announced up to the one that completes the quest, which is also the one
// tracked as completed, even when it goes past the goal; later steps are silent.
TEST_F(Quests, StepsAreAnnouncedFromTheThresholdToTheGoal) {
  struct Step {
    int quest, amount;
    bool announced, tracked;
  };
  // The citizens go 7, 8, 9, 10, 11 against a threshold of 8 and a goal of 10: silent, announced
  // twice, announced and tracked, silent again. The levels quest jumps from 0 to 3, past its goal
  // of 2, so one step both announces and completes it.
  for (const Step step : {Step{0, 7, false, false}, Step{0, 1, true, false}, Step{0, 1, true, false},
                          Step{0, 1, true, true}, Step{0, 1, false, false}, Step{1, 3, true, true}}) {
    ChallengeBase& challenge = Quest(step.quest).Challenge();
    SCOPED_TRACE(testing::Message() << Quest(step.quest).TrackingId() << " to "
                                    << challenge.Data().Progress() + step.amount);
    // Marks the previous announcement as shown; otherwise it could be mistaken for one made by
    // this step.
    Feature().OnTooltipShown();
    ForgetEvents();
    challenge.DEBUG_Progress(step.amount);
    EXPECT_EQ(Feature().ChallengeAboutToComplete().get(), step.announced ? &challenge : nullptr);
    RunFrames(2);
    const std::vector<Json> tracked = Events("QuestCompleted");
    ASSERT_EQ(tracked.size(), step.tracked ? 1u : 0u);
    if (step.tracked) EXPECT_EQ(tracked[0]["QuestId"], Json(Quest(step.quest).TrackingId()));
  }
  EXPECT_EQ(Quest(1).State(), EQuestState::COMPLETED);
}

// Once the feature is off, its challenges go on counting without calling back into quests that are gone.
TEST_F(Quests, ADisabledFeatureLeavesItsChallengesCountingAlone) {
  auto& features = Service<FeaturesSystem>();
  // Holds the challenge itself, so its count can still be read once the feature has let go of its
  // quests.
  const std::shared_ptr<ChallengeBase> citizens = Quest(0).ChallengePtr();
  features.DisableFeature(Feature());
  // Reaches the goal while the feature is off: the count must rise to 10, but nothing may be
  // announced.
  Citizens(10);
  EXPECT_EQ(citizens->Data().Progress(), 10);
  EXPECT_FALSE(Feature().ChallengeAboutToComplete());
  features.EnableFeature(Feature(), 0);
  // The quest takes its state from the challenge, so the progress made while the feature was off
  // completes it.
  EXPECT_EQ(Quest(0).State(), EQuestState::COMPLETED);
  // One more citizen and two frames after enabling again, to run the callbacks of the quests that
  // now exist.
  Citizens(1);
  RunFrames(2);
}

TEST_F(Quests, RemindersComeOnlyWhileTheyAreAheadOfTheEnd) {
  // With 5 days left the reminders are due in 4 and 2 days. With 2 left the three-day one would
  // lie in the past, so only the other comes, in 1 day. A zero means that no reminder is expected.
  for (const auto& [daysLeft, oneDayIn, threeDaysIn] :
       {std::tuple{2, 1, 0}, std::tuple{5, 4, 2}, std::tuple{0, 0, 0}}) {
    SCOPED_TRACE(daysLeft);
    Feature().Data().SetExpiracyTime(Now() + daysLeft * kDay);
    ForgetEvents();
    // The reminders are scheduled when the game loses focus, so each case leaves the game for one
    // step and returns.
    GetEngine().SetFocus(false);
    GetEngine().Step(1);
    GetEngine().SetFocus(true);
    const std::vector<Json> oneDay = Events("1dayBeforeEnd");
    const std::vector<Json> threeDays = Events("3dayBeforeEnd");
    ASSERT_EQ(oneDay.size(), oneDayIn ? 1u : 0u);
    ASSERT_EQ(threeDays.size(), threeDaysIn ? 1u : 0u);
    if (oneDayIn) EXPECT_NEAR(oneDay[0]["delay"].AsInt64(), oneDayIn * kDay, 2);
    if (threeDaysIn) EXPECT_NEAR(threeDays[0]["delay"].AsInt64(), threeDaysIn * kDay, 2);
  }
}

}  // namespace

namespace {

// After the end the grand prize is missed: the screen says so each time, and the miss is tracked once.
TEST_F(Quests, AfterTheEndTheMissedPrizeIsTrackedOnce) {
  // One second in the past is enough for the quests to be over.
  Feature().Data().SetExpiracyTime(Now() - 1);
  // Opens the screen twice, as the first opening sets the flag that must keep the second from
  // tracking the miss again.
  for (int opening = 0; opening < 2; ++opening) {
    Feature().UiController()->ShowQuestsScreen();
    Play("until screen QuestsScreen");
    Play("until text These quests are over");
    Play("tap Close");
    // Waits until the screen is gone, or the next round could take the closing one for its own.
    Play("until gone QuestsScreen");
  }
  RunFrames(2);
  EXPECT_EQ(Events("BonusRewardMissed").size(), 1u);
  EXPECT_TRUE(Feature().Data().ExpiredEventSent());
  EXPECT_FALSE(Feature().Data().ClaimedFinalReward());
}

}  // namespace

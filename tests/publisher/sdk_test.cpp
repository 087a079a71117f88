/*
 * Tests ads, statistics and order delivery against the scripted SDK. A test starts an action,
 * plays the SDK's reply as a scene message, and then checks the recorded Java calls and the text
 * that the callbacks added to `outcome`. Simulated time drives the delays of the interstitials.
 */
#include "engine/audio/audio.h"
#include "engine/data/json.h"
#include "publisher/ads/ad.h"
#include "publisher/publisher_test.h"
#include "publisher/sdk/core_manager.h"
#include "publisher/sdk/pay_manager.h"
#include "publisher/statistics/md.h"
#include "publisher/statistics/tj_manager.h"

namespace {

class PublisherSdk : public PublisherTest {
 protected:
  PublisherSdk() { Boot(); }

  void OpenVideo() {
    // The callbacks append and do not assign, so a second answer would show up as "wonwon".
    AD::OpenVideo(
        ADName::box_mfzs, [this] { outcome += "won"; }, [this] { outcome += "failed"; },
        [this] { outcome += "none"; });
  }
  static void EndVideo(int status) {
    // fmt turns doubled braces into single ones, so status 0 gives
    // {"adName":"box_mfzs","status":0}.
    scenes::SendMessage("ADManager", "VideoCallBack",
                        fmt::format(R"({{"adName":"box_mfzs","status":{}}})", status));
  }

  std::string outcome;
};

TEST_F(PublisherSdk, AVideoMutesTheGameAndAnswersOnce) {
  for (const auto& [status, expected] : {std::pair{0, "won"}, {1, "failed"}, {7, "none"}}) {
    outcome.clear();
    OpenVideo();
    // A reply that does not parse must not end the video: the sound stays off and the real reply
    // below still counts.
    scenes::SendMessage("ADManager", "VideoCallBack", "{broken");
    EXPECT_TRUE(audio::IsMuted());
    EndVideo(status);
    EndVideo(status);
    EXPECT_EQ(outcome, expected);
    EXPECT_FALSE(audio::IsMuted());
  }
}

TEST_F(PublisherSdk, AVideoThatIsNotReadyAnswersAtOnce) {
  answers["isAdReady"] = false;
  OpenVideo();
  EXPECT_EQ(outcome, "none");
  EXPECT_TRUE(Calls("openAd").empty());
  EXPECT_FALSE(audio::IsMuted());
}

TEST_F(PublisherSdk, InterstitialsPauseForTenSecondsAfterTheLatestVideo) {
  // The first video ends at 0 s and the second at 6 s, and the loop leaves at 12 s. The
  // interstitial is due at 13 s, past ten seconds from the first video but not from the second,
  // whose pause lasts until 16 s.
  for (int video = 0; video < 2; ++video) {
    OpenVideo();
    EndVideo(0);
    RunSeconds(6);
  }
  AD::DelayOpenPlaque(ADName::level_win, 1);
  RunSeconds(4.5);
  EXPECT_TRUE(Calls("openAd", "level_win").empty());

  // With game time stopped, the one-second delay must still run out. This request falls due at
  // about 17.5 s, after the pause. A count of one also shows that the earlier request was dropped
  // and not postponed.
  frame::SetTimeScale(0);
  AD::DelayOpenPlaque(ADName::level_win, 1);
  RunSeconds(1.1);
  EXPECT_EQ(Calls("openAd", "level_win").size(), 1u);
}

// A screen that a video's reward opens asks before the pause begins; the pause still holds it back.
TEST_F(PublisherSdk, AnInterstitialThatComesDueAfterAVideoStaysShut) {
  for (const bool askedByTheReward : {true, false}) {
    if (!askedByTheReward) AD::DelayOpenPlaque(ADName::level_up, 1);
    AD::OpenVideo(ADName::box_mfzs, [askedByTheReward] {
      if (askedByTheReward) AD::DelayOpenPlaque(ADName::level_up, 1);
    });
    EndVideo(0);
    RunSeconds(1.5);
    EXPECT_TRUE(Calls("openAd", "level_up").empty()) << askedByTheReward;
    // Lets the ten-second pause run out before the next round.
    RunSeconds(10);
  }
}

// Never two ads at once: an interstitial that comes due while a video plays waits for the video's end, and
// then opens unless the pause after a watched video holds it back.
TEST_F(PublisherSdk, AnInterstitialDueWhileAVideoPlaysWaitsForItsEnd) {
  // Status 1 is a failed video, which starts no pause, so the waiting interstitial opens. Status 0
  // is a watched one, so it stays shut.
  for (const auto& [status, opened] : {std::pair{1, 1u}, {0, 0u}}) {
    calls.clear();
    AD::DelayOpenPlaque(ADName::level_up, 1);
    OpenVideo();
    RunSeconds(1.5);
    // level_up fell due half a second ago and is already waiting, so this second request is
    // dropped for good.
    AD::OpenPlaque(ADName::pause);
    EXPECT_TRUE(Calls("openAd", "level_up").empty()) << "over the video";
    EXPECT_TRUE(Calls("openAd", "pause").empty()) << "over the video";
    EndVideo(status);
    RunFrames(2);
    EXPECT_EQ(Calls("openAd", "level_up").size(), opened) << status;
    EXPECT_TRUE(Calls("openAd", "pause").empty()) << "one interstitial at a time";
    RunSeconds(11);
  }
}

TEST_F(PublisherSdk, ALevelReportsItsDurationUpToTwentyMinutes) {
  MD::ReportLevelStart(4);
  // One step of 1500 seconds, which the report cuts to 1200, that is 20 times 60.
  GetEngine().Step(1500);
  MD::ReportLevelWon(4, 2);
  const Kx::StringMap expected = {{"level", "4"}, {"time", "1200"}, {"result", "2"}};
  EXPECT_EQ(std::get<Kx::StringMap>(Calls("TJCustomEvent", "self_InGame").at(0).at(1)), expected);
  EXPECT_EQ(Calls("finishLevel", "4").size(), 1u);
}

TEST_F(PublisherSdk, StatisticsEscapeTheirJson) {
  // Pasted in without escaping, this text would close its string and add an "admin" key to the
  // object.
  const std::string hostile = R"(a","admin":"\)";
  Kx::TjManager::SetTjLevelId(hostile);
  EXPECT_EQ(Json::Parse(Calls("setTjParameter").at(0).at(0).AsText()), Json::Object({{"level_id", hostile}}));
}

TEST_F(PublisherSdk, AnOrderIsDeliveredOnce) {
  const auto handlerNamed = [this](std::string name) {
    return [this, name](Kx::PayStatus status, int payId, const auto&, const auto&) {
      outcome += fmt::format("{} {} {};", name, payId, int(status));
    };
  };
  Kx::PayManager::SetInventoryCallBack(handlerNamed("again"));
  Kx::PayManager::OrderPay("{}", handlerNamed("order"));
  // "1#short" has too few fields and is ignored. The first t1 goes to the order's handler and uses
  // it up, the repeated t1 yields nothing, and the cancel of 2 falls to the inventory handler.
  for (const char* answer : {"1#short", "1#Paysuccess#u#t1", "1#Paysuccess#u#t1", "2#Paycancel#u"}) {
    scenes::SendMessage("PayManager", "PayCheckCallBack", answer);
  }
  EXPECT_EQ(outcome, "order 1 1;again 2 -1;");
  EXPECT_EQ(Calls("ClearTradeInfoList").size(), 1u);
}

TEST_F(PublisherSdk, CallsMadeWhileQuittingDoNothing) {
  // Boot has made calls of its own, and the check below looks at the whole map.
  calls.clear();
  platform::Quitting().Fire();
  OpenVideo();
  MD::AddMd("late");
  // The script would answer true, so false shows that the SDK was not asked.
  EXPECT_FALSE(Kx::CoreManager::GetNetState());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(outcome, "");
}

}  // namespace

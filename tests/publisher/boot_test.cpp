/*
 * Starts the publisher side under chosen clocks, stored preferences and platform answers, then
 * checks the state it reaches and the platform calls it makes. Options, answers and files have to
 * be set before Boot or Reboot, which read them. Stored preferences outlive a Reboot, whereas the
 * recorded calls start afresh, so counts hold for the latest start.
 */
#include "debug/debug_panel.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"
#include "publisher/boot/net_serve.h"
#include "publisher/publisher_test.h"
#include "publisher/sdk/core_manager.h"
#include "publisher/utils/data_prefs.h"

namespace {

using PublisherBoot = PublisherTest;

// Stands in for the platform's reply by sending the message to the CoreManager node. In these
// tests "0" lets the online values be used and "1" makes the request be repeated.
void AnswerConfig(const char* status) { scenes::SendMessage("CoreManager", "GetGameConfigCallBack", status); }

TEST_F(PublisherBoot, KeepsTheLastTwoLoginTimesEncrypted) {
  options.startTime = DateTime::Parse("2027-03-01 10:00:00")->seconds;
  // With no earlier login stored, the present time also serves as the last one.
  Reboot();
  EXPECT_EQ(scenes::ActiveName(), "QelBase");
  EXPECT_EQ(GameController::This().LastLoginTime().ToString(), "2027-03-01 10:00:00");

  *options.startTime += 86400;
  // One day, 86400 s, later the stored time moves to the last login and the new time takes its
  // place.
  Reboot();
  EXPECT_EQ(GameController::This().LastLoginTime().ToString(), "2027-03-01 10:00:00");
  EXPECT_EQ(GameController::This().curLoginTime().ToString(), "2027-03-02 10:00:00");
  EXPECT_EQ(prefs::GetString("curLoginTime").find("2027"), std::string::npos);
}

TEST_F(PublisherBoot, ADamagedLoginTimeReadsAsNow) {
  options.startTime = DateTime::Parse("2027-03-01 10:00:00")->seconds;
  for (const char* stored : {"not base64!", "AAAAAAAAAAAAAAAAAAAAAA==", "{}", ""}) {
    prefs::SetString("curLoginTime", stored);
    Reboot();
    EXPECT_EQ(GameController::This().LastLoginTime().ToString(), "2027-03-01 10:00:00") << stored;
    // The damaged text must not stop the boot, which still reports the home screen once.
    EXPECT_EQ(Calls("TJCustomEvent", "app_home_show").size(), 1u);
  }
}

TEST_F(PublisherBoot, TheTestChannelNeedsItsOwnProjectAndANetwork) {
  // Channel and project count only as a pair: "tt" goes with 333313 and not with 333311. Without a
  // network even a matching pair is refused.
  const struct {
    const char* channel;
    const char* project;
    bool online;
    bool isTest;
  } cases[] = {{"tt", "333313", true, true},
               {"csjys", "333311", true, true},
               {"tt", "333311", true, false},
               {"tt", "333313", false, false}};
  for (const auto& [channel, project, online, isTest] : cases) {
    answers = {{"getChannel", channel}, {"getPrjid", project}, {"getNetState", online}};
    Reboot();
    EXPECT_EQ(NetServe::isTestChanel(), isTest) << channel << project;
    EXPECT_EQ(DebugPanel::Instance().IsTriggerEnabled(), isTest);
  }
}

TEST_F(PublisherBoot, TakesTheChannelsLastEntryElseTheFallback) {
  files::Write(
      AssetFolder() / "publisher/gameconfig.json",
      R"({"configs":[{"channel":"vivo","initCoin":1},{"channel":"def","initCoin":2},{"channel":"vivo","initCoin":3}]})");
  // The entry with 3 wins over the earlier one for the same channel, and "oppo", which has none,
  // takes the "def" entry.
  for (const auto& [channel, coins] : {std::pair{"vivo", 3}, {"oppo", 2}}) {
    answers["getChannel"] = channel;
    Reboot();
    EXPECT_EQ(GameConfigs::channelConfig().initCoin, coins);
  }
  // Unreadable text leaves the default configuration, with no coins, and not the values from the
  // previous start.
  files::Write(AssetFolder() / "publisher/gameconfig.json", "{broken");
  Reboot();
  EXPECT_EQ(GameConfigs::channelConfig().initCoin, 0);
}

TEST_F(PublisherBoot, GivesUpOnTheOnlineSwitchesAfterSixTries) {
  Boot();
  // Failing answers go on for 30 s, far longer than six tries need, so the count shows that the
  // requests really stop. The first request is one of the six.
  for (int second = 0; second < 30; ++second) {
    AnswerConfig("1");
    RunSeconds(1);
  }
  EXPECT_EQ(Calls("getCustomSwitch").size(), 6u);
  EXPECT_EQ(Calls("initGameConfig").size(), 6u);
  EXPECT_TRUE(NetServe::GetState().isVideoIconShow);
}

TEST_F(PublisherBoot, TheOnlineIntervalPacesTheTimedInterstitial) {
  // An interval of 2 s fits twice into the 5 s run. Text that isn't a number turns the timed ad
  // off.
  for (const auto& [interval, opened] : {std::pair{"2", 2u}, {"abc", 0u}}) {
    answers["getConfigValue"] = interval;
    Reboot();
    AnswerConfig("0");
    RunSeconds(5);
    EXPECT_EQ(Calls("openAd", "pause").size(), opened) << interval;
  }
}

TEST_F(PublisherBoot, TheGuestLoginIsRememberedAndNeverLogged) {
  Boot();
  NetServe::LoginNormal();
  // The fields are divided by "#", yet the id contains one too. Only the first two may split the
  // message, or the JSON would be cut short.
  scenes::SendMessage("CoreManager", "ReportUserDataCallBack",
                      R"(login#true#{"body":{"player":{"loginId": "s3cret#1"}}})");
  EXPECT_EQ(Calls("setAccountId", "s3cret#1").size(), 1u);

  Reboot();
  NetServe::LoginNormal();
  // The id now comes from the preferences, so no login request goes out.
  EXPECT_EQ(NetServe::GetState().loginId, "s3cret#1");
  EXPECT_TRUE(Calls("gameSystemLogin").empty());
  EXPECT_TRUE(Logged("登陆成功"));
  EXPECT_FALSE(Logged("s3cret"));
  // The encrypted form is kept out of the log as well as the plain one.
  EXPECT_FALSE(Logged(prefs::GetString("loginId")));
}

TEST_F(PublisherBoot, EncryptedPreferencesStoreTheirDefaultAndRefuseTheWrongType) {
  Boot();
  EXPECT_EQ(DataPrefs::GetInt("count", 7), 7);
  // The first read stored its default, so a different default no longer has an effect.
  EXPECT_EQ(DataPrefs::GetInt("count", 9), 7);
  EXPECT_ANY_THROW(DataPrefs::GetBool("count"));

  DataPrefs::SetString("empty", "");
  // Base64 turns 16 bytes into 24 characters, so an empty text still leaves a stored value. That
  // keeps it apart from a missing key, and the default "x" isn't returned.
  EXPECT_EQ(prefs::GetString("empty").size(), 24u);
  EXPECT_EQ(DataPrefs::GetString("empty", "x"), "");
}

}  // namespace

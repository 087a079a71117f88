/*
 * Drives the desktop replacements for clocks, ads, login, cloud storage and payment, and checks
 * what the game gets back from them. A test picks their behaviour through the settings given to
 * Boot, acts through the publisher's calls or through real input, and then reads the recorded
 * events, the log, the scene or a callback's result. Boot forgets the recorded events but keeps
 * the data folder, which is what lets a test look for values that last from one start to the next.
 */
#include "desktop/recorded_game_test.h"
#include "engine/audio/audio.h"
#include "engine/base/platform.h"
#include "engine/data/encoding.h"
#include "engine/input/input.h"
#include "engine/system/files.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"
#include "online/tavik/halvex_tavik.h"
#include "online/tavik/sdk_components.h"
#include "online/time/trusted_time.h"
#include "publisher/ads/ad.h"
#include "publisher/boot/data_upload_download_new.h"
#include "publisher/boot/net_serve.h"
#include "publisher/boot/net_time.h"
#include "publisher/sdk/kx_pay_manager.h"
#include "publisher/ui/kx_ui_controller.h"

namespace {

class StandIns : public RecordedGameTest {
 protected:
  // The callbacks append to the outcome instead of replacing it, so a video that reports twice
  // leaves something like "wonwon" and fails the comparison. Clearing it first lets one test open
  // several videos.
  void OpenVideo() {
    outcome.clear();
    AD::OpenVideo(
        ADName::box_mfzs, [this] { outcome += "won"; }, [this] { outcome += "failed"; },
        [this] { outcome += "none"; });
  }

  // Presses and releases at the middle of the button through the input feed instead of calling the
  // button itself. The node has to exist by the end of the wait, because the result of the search
  // is dereferenced unchecked.
  void Tap(std::string_view button) {
    RunSeconds(0.6);
    const Vec2 place = UiRect::Of(*scenes::FindNode(button)).ScreenRect().Center();
    input::feed::Press(0, place);
    input::feed::Release(0, place);
    RunFrames(4);
  }

  std::string outcome;
};

TEST_F(StandIns, TheClocksAreAnsweredWithoutLeavingTheMachine) {
  Boot();
  EXPECT_TRUE(Halvex::Utils::TrustedTime::Trusted());
  ASSERT_TRUE(NetTime::TryGetTimeNow());
  EXPECT_NEAR(NetTime::GetTimeNow().seconds, DateTime::LocalNow().seconds, 1);
  EXPECT_TRUE(Logged("GetConfigValue：result：true"));
  EXPECT_EQ(Events("app_home_show").size(), 1u);
  EXPECT_FALSE(NetServe::isTestChanel());

  Boot({{"channel", "test"}});
  EXPECT_TRUE(NetServe::isTestChanel());

  // Boot replaces the settings as a whole, so the test channel of the start before does not carry
  // over.
  Boot({{"network", "off"}});
  EXPECT_FALSE(NetServe::GetState().isHaveNet);
  EXPECT_FALSE(NetTime::TryGetTimeNow());
}

// The audio ads' page of the SDK's debugger, opened from the debug panel: its fields take whole numbers only.
TEST_F(StandIns, TheSdkDebuggerPlacesTheAudioAdLogoFromWholeNumbersAndAsksForAnAd) {
  Boot({{"channel", "test"}});
  Play("until ready");
  Play("tap DebugTrigger");
  Play("tap 远程配置");
  Play("tap OpenTvkDebugger");
  Play("until text No user id yet");
  Play("until text NotInitialized");
  // Drops what the start and the opening of the debugger recorded, so that the counts of one below
  // belong to Show alone.
  ForgetEvents();
  const auto edit = [&](std::string_view field, std::string_view typed) {
    // Searched under the debugger only, since names as short as X and Y could match a node
    // elsewhere in the scene.
    const Ref<Node> node = scenes::FindNode("SdkDebugger")->FindDescendant(field);
    const Vec2 place = UiRect::Of(*node).ScreenRect().Center();
    input::feed::Press(0, place);
    input::feed::Release(0, place);
    RunFrames(4);
    // Empties a field of up to four characters, as the typed text would otherwise join the old
    // one.
    for (int i = 0; i < 4; ++i) Play("key backspace");
    Play(fmt::format("type {}", typed));
    Play("key enter");
  };
  edit("Anchor", "3");
  // Not a whole number, so it is not taken: the position sent below has 10.0 here, next to the
  // 250.0 typed into Y.
  edit("X", "4x");
  edit("Y", "250");
  Play("tap Show");

  const std::vector<Json> anchored = Events("SetAudioAdAnchor");
  ASSERT_EQ(anchored.size(), 1u);
  EXPECT_EQ(anchored.back().Dump(), R"({"arguments":[3]})");
  const std::vector<Json> placed = Events("SetAudioAdPosition");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed.back().Dump(), R"({"arguments":[2,10.0,250.0]})");
  EXPECT_EQ(Events("ShowAudioAd").size(), 1u);
  Play("until text 10");

  AppOpenHandler::OnAppOpenFinished(true);
  EXPECT_TRUE(Logged("AppOpen finished: true"));
}

TEST_F(StandIns, AVideoEndsAsItsSettingSays) {
  for (const auto& [setting, expected] :
       {std::pair{"watch", "won"}, {"cancel", "failed"}, {"unavailable", "none"}}) {
    Boot({{"video", setting}});
    OpenVideo();
    // Nothing is tapped: the setting alone decides how the video ends, and 2.2 seconds have to be
    // enough for it.
    RunSeconds(2.2);
    EXPECT_EQ(outcome, expected);
    EXPECT_FALSE(audio::IsMuted());
    EXPECT_FALSE(scenes::FindNode("Video"));
  }
}

TEST_F(StandIns, AVideoBlocksInputUntilItIsCancelled) {
  Boot();
  // With game time stopped the video must still take the tap on Cancel and close, so it may not
  // depend on scaled time.
  frame::SetTimeScale(0);
  OpenVideo();
  input::feed::KeyDown(KeyCode::Space);
  RunFrames(2);
  EXPECT_FALSE(input::KeyHeld(KeyCode::Space));
  EXPECT_TRUE(ui::HitTest({5, 5})->IsWithin(*scenes::FindNode("Video")));

  Tap("Cancel");
  RunSeconds(2);
  EXPECT_EQ(outcome, "failed");
  // The key was never let go, so it reads as held again once the video no longer blocks input.
  EXPECT_TRUE(input::KeyHeld(KeyCode::Space));
}

TEST_F(StandIns, InterstitialsShowOnlyWhenSwitchedOnAndGiveTheSoundBack) {
  for (const bool on : {false, true}) {
    Boot({{"interstitials", on ? "on" : "off"}});
    AD::OpenPlaque(ADName::level_win);
    // Looked for before any further frame runs, so the interstitial has to be in the scene when
    // OpenPlaque returns.
    EXPECT_EQ(bool(scenes::FindNode("Interstitial")), on);
    RunSeconds(2.2);
    EXPECT_FALSE(audio::IsMuted());
  }
}

TEST_F(StandIns, TheExitPanelStaysOrQuits) {
  Boot();
  KxUiController::This().showExitPanel();
  Tap("Stay");
  EXPECT_FALSE(scenes::FindNode("ExitPanel"));
  EXPECT_FALSE(GetEngine().QuitRequested());

  KxUiController::This().showExitPanel();
  Tap("Exit");
  EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(StandIns, TheAnalyticsIdAndThePremiumFlagLast) {
  using Halvex::Tavik::Internal::Analytics::AnalyticsUserIdHelper;
  Boot();
  const std::string id = AnalyticsUserIdHelper::GetUserId();
  HalvexTavik::EnablePremium();
  // With the same seed, an id drawn anew could come out equal by repeating the same random
  // numbers. Another seed leaves the saved id as the reason for a match.
  ++options.seed;
  Boot();
  EXPECT_EQ(AnalyticsUserIdHelper::GetUserId(), id);
  EXPECT_TRUE(HalvexTavik::IsPremium());
}

TEST_F(StandIns, TheGuestLoginBringsBackTheCloudSaveThatWasReported) {
  Boot();
  NetServe::LoginNormal();
  RunFrames(5);
  ASSERT_TRUE(NetServe::GetState().isLoginSuccess);
  DataUploadDownloadNew& cloud = DataUploadDownloadNew::This();
  // The cloud's list maps a file name to its content, here a zip with one entry, turned into
  // base64 and then encrypted.
  const std::string entry = cloud.AESEncryption_str(base64::Encode(zips::Pack({{"save", "coins 5"}})));
  cloud.AllDataUploading(Json::Object({{"cloud.json", entry}}).Dump());
  RunFrames(5);
  EXPECT_TRUE(Logged("存储成功result"));

  // A new device of the same guest: the login's answer carries the list back.
  files::Remove(DataFolder() / "cloud.json");
  Kx::CoreManager::gameSystemLogin("", "", "", Kx::AccountType::Travel, [](bool, const std::string& json) {
    DataUploadDownloadNew::This().DownloadAllDataToLoacal(json, false);
  });
  RunFrames(5);
  // The download has unpacked the zip and left the encrypted save as raw bytes, while the
  // decryption takes base64, hence the encoding first.
  EXPECT_EQ(cloud.AESDecryption_str(base64::Encode(files::Read(DataFolder() / "cloud.json"))), "coins 5");
  // The login id stands for the guest's account, so it must not show up in the log.
  EXPECT_FALSE(Logged(NetServe::GetState().loginId));
}

TEST_F(StandIns, AnOrderIsPaidOnALaterFrame) {
  Boot();
  KxPayManager& payments = KxPayManager::This();
  const Task<> reading = payments.GetPayConfig();
  RunFrames(2);
  // Starts without a value, which tells an order not answered yet from one answered with false.
  std::optional<bool> paid;
  payments.PayStart("com.tindoral.starter", [&](bool outcome) { paid = outcome; });
  EXPECT_FALSE(paid);
  RunFrames(5);
  EXPECT_EQ(paid, true);
}

}  // namespace

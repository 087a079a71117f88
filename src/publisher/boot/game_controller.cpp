#include "publisher/boot/game_controller.h"

#include "core/debug/debug_options.h"
#include "core/logging/log.h"
#include "core/utils/game_time.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/render.h"
#include "publisher/ads/ad.h"
#include "publisher/boot/net_serve.h"
#include "publisher/boot/net_time.h"
#include "publisher/statistics/md.h"
#include "publisher/utils/data_prefs.h"

namespace {

constexpr const char* kBaseScene = "QelBase";
constexpr const char* kCurLoginTime = "curLoginTime";
constexpr const char* kLastLoginTime = "LastLoginTime";
constexpr float kPlaquePauseSeconds = 10;
constexpr float kWideAspect = 0.57f;
constexpr float kNotchHeight = 80;

DateTime ReadLoginTime(const char* key) {
  const DateTime now = NetTime::GetTimeNow();
  try {
    // A missing value is not stored here: the login that follows writes both.
    if (!DataPrefs::HasKey(key)) return now;
    if (const auto stored = DateTime::Parse(DataPrefs::GetString(key))) return *stored;
    logging::Error("The stored {} is not a time; taking it as missing.", key);
  } catch (const std::exception& error) {
    logging::Error("The stored {} does not decrypt; taking it as missing: {}", key, error.what());
  }
  return now;
}

}  // namespace

DateTime GameController::curLoginTime() const { return ReadLoginTime(kCurLoginTime); }
DateTime GameController::LastLoginTime() const { return ReadLoginTime(kLastLoginTime); }
void GameController::SetCurLoginTime(DateTime time) { DataPrefs::SetString(kCurLoginTime, time.ToString()); }
void GameController::SetLastLoginTime(DateTime time) {
  DataPrefs::SetString(kLastLoginTime, time.ToString());
}
void GameController::NoteLogin(DateTime now) {
  DataPrefs::SetStrings({{kLastLoginTime, curLoginTime().ToString()}, {kCurLoginTime, now.ToString()}});
}

void GameController::OnCreated() {
  EngineSingleton::OnCreated();
  if (GetNode().IsBeingDestroyed()) return;

  Halvex::Nakama::Time::GameTime::ResetToDevice();
  Enable_Encryption = true;
  FDebug::debug::enable() = isShowDebug;
  if (!isShowDebug) logging::SetConsoleLevel(logging::Level::Fault);
  isFitScreen = display::Size().y >= 2 * display::Size().x;
  if (isPingCePackage || isSuCaiPackage) UsePingCePackage();
  init();
}

void GameController::init() {
  NetServe::Init();
  StartLasting(LoadGameSceneSequence());
  MD::AddMd(MDData::Event_app_loading_show);
}

Task<> GameController::LoadGameSceneSequence() {
  co_await NextFrame();
  // A single load unloads the boot scene.
  co_await scenes::Load(kBaseScene, scenes::Mode::Single);

  scenes::SetActive(kBaseScene);
  MD::AddMd(MDData::Event_app_home_show);
  DebugPanel::Instance().SetTriggerEnabled(NetServe::isTestChanel());
  NoteLoginInAFrameOfItsOwn();
  isCanShowDoing = true;
}

// This frame tells the services that all are ready, and on the virtual clock the next one takes the backend's
// first answers: where frames are drawn, the login times, a write of the preferences, wait for the frame
// after those, which the loading cover still hides, and keep this moment. Without drawing nobody sees a
// frame, and they are written at once, in the same frame on every run.
void GameController::NoteLoginInAFrameOfItsOwn() {
  const DateTime now = NetTime::GetTimeNow();
  if (!render::Draws()) return NoteLogin(now);
  StartLasting(NoteLoginTwoFramesOn(now));
}

Task<> GameController::NoteLoginTwoFramesOn(DateTime now) {
  co_await NextFrame();
  co_await NextFrame();
  NoteLogin(now);
}

void GameController::OnFrame() {
  if (!isCanShowDoing) return;
  showTime += frame::Delta();
  if (showTime < NetServe::GetState().showAdPlaqueInterval_Time) return;
  AD::OpenPlaque(ADName::pause);
  showTime = 0;
}

void GameController::StartStopPlaque() { _plaquePause = Start(StopPlaque()); }
void GameController::StopStopPlaque() { _plaquePause.Stop(); }

Task<> GameController::StopPlaque() {
  AD::GetState().isShowVideoInterval = true;
  co_await Seconds(kPlaquePauseSeconds);
  AD::GetState().isShowVideoInterval = false;
}

bool GameController::WidePhone() { return display::Size().x / display::Size().y > kWideAspect; }

Vec2 GameController::TrulySizeScreen() {
  const Vec2 screen = display::Size();
  return WidePhone() ? screen * (SCREEN_GRAPHIC_HEIGHT / screen.y)
                     : screen * (SCREEN_GRAPHIC_WIDTH / screen.x);
}

void GameController::FitScreen(Node& node) const {
  if (isFitScreen) node.SetLocalPosition(node.LocalPosition() + axis::Down * kNotchHeight);
}

void GameController::UsePingCePackage() { AD::GetState().isSkipVideo = true; }

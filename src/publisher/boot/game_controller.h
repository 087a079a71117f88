#pragma once

#include "core/utils/date_time.h"
#include "core/utils/singletons.h"
#include "engine/async/task.h"

// The app's first component: starts the publisher layer, loads the base scene, keeps the login times
// and runs the interstitial timer. It lives for the whole app and hosts the publisher layer's routines.
class GameController : public EngineSingleton<GameController> {
 public:
  static constexpr float SCREEN_GRAPHIC_WIDTH = 1080;
  static constexpr float SCREEN_GRAPHIC_HEIGHT = 1920;

  // Set in the scene.
  bool isShowDebug = false;
  bool isPingCePackage = false;  // A build for store review: no ads.
  bool isSuCaiPackage = false;   // A build for recording promotional material: no ads.
  bool isShowSeasonPass = true;

  bool Enable_Encryption = false;
  bool isFitScreen = false;
  float LevelTime = 0;  // Real seconds since start-up at which the current attempt began.

  // When the app was started this time and the time before. Both are rewritten soon after the base
  // scene has loaded; until then they are the previous run's. A missing or damaged value reads as now.
  DateTime curLoginTime() const;
  DateTime LastLoginTime() const;
  void SetCurLoginTime(DateTime time);
  void SetLastLoginTime(DateTime time);
  // Both at once, in one write of the preferences: the time before becomes the last, `now` the current.
  void NoteLogin(DateTime now);

  // The ten seconds without interstitials that follow a rewarded video.
  void StartStopPlaque();
  void StopStopPlaque();

  static bool WidePhone();
  // The screen's size in canvas units.
  static Vec2 TrulySizeScreen();
  // Moves a node clear of the notch of a tall screen.
  void FitScreen(Node& node) const;
  static void UsePingCePackage();

  void OnCreated() override;
  void OnFrame() override;

 private:
  void init();
  Task<> LoadGameSceneSequence();
  void NoteLoginInAFrameOfItsOwn();
  Task<> NoteLoginTwoFramesOn(DateTime now);
  Task<> StopPlaque();

  bool isCanShowDoing = false;
  float showTime = 0;
  TaskHandle _plaquePause;
};

#pragma once

#include <string>

#include "engine/async/event.h"
#include "publisher/ads/ad_name.h"

class Node;

// Shows the publisher's ads: interstitials ("plaques"), the banner, rewarded videos and message ads.
class AD {
 public:
  struct State {
    bool isSkipVideo = false;  // Review and material builds: no ads, and every video counts as watched.
    bool haveOpenedBanner = false;
    bool isShowVideoInterval = false;  // The pause of interstitials after a rewarded video is running.
    bool isVideoPlaying = false;       // A rewarded video is on the screen, and has not answered yet.
    std::string plaqueAfterVideo;      // The first interstitial asked for while it plays.
  };
  static State& GetState();
  static bool SkipAD();

  // Never two ads at once: an interstitial asked for while a rewarded video plays waits for the video's end,
  // and the first of them then opens, unless the pause after a watched video holds it back.
  static void OpenPlaque(ADName adName);
  // `delayTime` is real time. Whether ads are skipped or paused is decided now, not when it has passed.
  static void DelayOpenPlaque(ADName adName, float delayTime);
  // Opens the interstitial only if the SDK allows the placement in that level.
  static void OpenPlaqueInLevel(ADName adName, int level);
  static void OpenPlaque(ADName adName, Action onSuccess, Action onFailed, Action onNotLoaded);

  static void OpenBanner();
  static void CloseBanner();

  static bool IsVideoReady(ADName adName);
  // Runs one of the callbacks, seconds later when a video plays: they must not capture a bare `this`.
  static void OpenVideo(ADName adName, Action onSuccess, Action onFailed = {}, Action onNotLoaded = {});

  // The message ad and the small floating ad, each laid over a rectangle of the interface.
  static void OpenMSGRect(Node& rect);
  static void CloseMSG();
  static void OpenHutui(Node& rect);
  static void CloseHutui();
};

/*
 * Decides whether and when an ad may open, and passes the SDK's answer on to the caller. All
 * methods work on one shared `State`, which records whether ads are skipped, whether the pause
 * after a video is running, and whether a video is still unanswered. An interstitial that meets a
 * playing video leaves its name there, and the end of that video picks it up. Rewarded videos
 * therefore have to end through `EndingVideo`, which clears the flag and then looks for a waiting
 * name.
 */
#include "publisher/ads/ad.h"

#include "core/logging/log.h"
#include "publisher/boot/game_controller.h"
#include "publisher/sdk/ad_manager.h"
#include "publisher/utils/routines.h"

namespace {

using FDebug::debug::LogError;
using Kx::ADManager;
using Kx::ADResult;

bool ArePlaquesBlocked() { return AD::SkipAD() || AD::GetState().isShowVideoInterval; }

// The handler ignores the result, but having one keeps the game silent during the ad.
void OpenPlaqueNow(const std::string& name) {
  // `LogError` serves as plain tracing here and in the other methods, and does not mean that
  // something failed.
  LogError("=========> OpenPlaque " + name);
  ADManager::OpenAd(name, [](ADResult, const Kx::ADParam*) {});
}

void OpenPlaqueUnlessVideoPlays(const std::string& name) {
  AD::State& state = AD::GetState();
  if (!state.isVideoPlaying) return OpenPlaqueNow(name);
  // Only one name can wait: if A and then B are asked for during a video, A is kept and B is
  // dropped.
  if (state.plaqueAfterVideo.empty()) state.plaqueAfterVideo = name;
}

void OpenPlaqueAfterVideo() {
  AD::State& state = AD::GetState();
  if (state.isVideoPlaying) return;  // The video's answer started another.
  // The name is taken out before the check, so an interstitial that is blocked now is dropped and
  // does not turn up after a later video. The check is needed again because the reward that has
  // just run may have started the pause.
  const std::string waiting = std::exchange(state.plaqueAfterVideo, {});
  if (!waiting.empty() && !ArePlaquesBlocked()) OpenPlaqueNow(waiting);
}

// The video has answered: its callback runs, and then the interstitial that waited for it.
Action EndingVideo(Action callback) {
  return [callback = std::move(callback)] {
    // Must be cleared before the callback runs. The callback may open another video, which sets
    // the flag again, and clearing it afterwards would hide that video.
    AD::GetState().isVideoPlaying = false;
    CallIfSet(callback);
    OpenPlaqueAfterVideo();
  };
}

void OpenWithCallbacks(ADName adName, Action onSuccess, Action onFailed, Action onNotLoaded) {
  // With ads skipped, `onSuccess` runs before this call returns, not later as with a real ad.
  if (AD::SkipAD()) return CallIfSet(onSuccess);
  ADManager::OpenAd(ToString(adName), [=](ADResult result, const Kx::ADParam*) {
    switch (result) {
      case ADResult::Success: return CallIfSet(onSuccess);
      case ADResult::Failed: return CallIfSet(onFailed);
      case ADResult::NotReady: return CallIfSet(onNotLoaded);
    }
  });
}

}  // namespace

AD::State& AD::GetState() { return Global<State>(); }
bool AD::SkipAD() { return GetState().isSkipVideo; }

void AD::OpenPlaque(ADName adName) {
  const std::string name = ToString(adName);
  if (!name.empty() && !ArePlaquesBlocked()) OpenPlaqueUnlessVideoPlays(name);
}

void AD::DelayOpenPlaque(ADName adName, float delayTime) {
  const std::string name = ToString(adName);
  // Checked now and again when the delay ends: if blocked now, nothing is scheduled; if blocked
  // only then, nothing opens.
  if (name.empty() || ArePlaquesBlocked()) return;
  // A video that paid meanwhile holds it back too: its reward may itself be what asked for it.
  RoutinesMng::Run(RoutinesMng::DoAction(
      delayTime,
      [name] {
        if (!ArePlaquesBlocked()) OpenPlaqueUnlessVideoPlays(name);
      },
      true));
}

void AD::OpenPlaqueInLevel(ADName adName, int level) {
  const std::string name = ToString(adName);
  if (level > 0 && !SkipAD() && ADManager::IsAdBeOpenInLevel(name, level)) OpenPlaqueNow(name);
}

void AD::OpenPlaque(ADName adName, Action onSuccess, Action onFailed, Action onNotLoaded) {
  OpenWithCallbacks(adName, std::move(onSuccess), std::move(onFailed), std::move(onNotLoaded));
}

void AD::OpenBanner() {
  // Repeated calls open the banner once; `CloseBanner` makes it possible to open it again.
  if (SkipAD() || GetState().haveOpenedBanner) return;
  ADManager::OpenAd(ToString(ADName::banner));
  GetState().haveOpenedBanner = true;
}

void AD::CloseBanner() {
  GetState().haveOpenedBanner = false;
  ADManager::CloseAd(ToString(ADName::banner));
}

bool AD::IsVideoReady(ADName adName) {
  const std::string name = ToString(adName);
  LogError(name);
  // While ads are skipped every placement counts as ready without asking the SDK, which matches
  // `OpenVideo` granting the reward at once.
  const bool isReady = SkipAD() || ADManager::IsAdReady(name);
  LogError(fmt::format("=========> AD {} isReady = {}", name, isReady));
  return isReady;
}

void AD::OpenVideo(ADName adName, Action onSuccess, Action onFailed, Action onNotLoaded) {
  const auto rewardAndPausePlaques = [onSuccess] {
    if (!onSuccess) return;
    onSuccess();
    // Stopping before starting begins the pause afresh, so one still running from an earlier video
    // cannot end it early.
    GameController::This().StopStopPlaque();
    GameController::This().StartStopPlaque();
  };
  // Must return before the flag is set: no video opens here, so no answer would ever clear it.
  if (SkipAD()) return rewardAndPausePlaques();
  // Set before the ad is opened, because an answer given during that call would otherwise be
  // overwritten and the flag would stay on.
  GetState().isVideoPlaying = true;
  // All three outcomes are wrapped, even when the caller gave no callback, since whichever one
  // arrives has to clear the flag and release the waiting interstitial.
  OpenWithCallbacks(adName, EndingVideo(rewardAndPausePlaques), EndingVideo(std::move(onFailed)),
                    EndingVideo(std::move(onNotLoaded)));
}

void AD::OpenMSGRect(Node& rect) { ADManager::OpenYsAd(rect, ToString(ADName::load_msg)); }
void AD::CloseMSG() { ADManager::CloseAd(ToString(ADName::load_msg)); }

void AD::OpenHutui(Node& rect) {
  ADManager::OpenYsAd(rect, ToString(ADName::mini_video));
  LogError("=========> AD OpenHutui");
}

void AD::CloseHutui() {
  LogError(" CloseHutui");
  LogError("=========> AD CloseHutui");
  ADManager::CloseAd(ToString(ADName::mini_video));
}

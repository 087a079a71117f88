#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/tavik/tavik_sdk.h"

// What a phone's SDK would put over the game. Each overlay blocks all input to the game, runs on real
// time, and calls back in a later frame, as it goes.
namespace desktop {

// Stands for a rewarded video: it counts as watched unless the player cancels it.
void ShowVideo(std::function<void(bool watched)> onEnded);
// Stands for an interstitial; it ends by itself, or sooner if the player closes it.
void ShowInterstitial(std::function<void()> onEnded);
// A short text that stays until it is dismissed.
void ShowNotice(const std::string& titleTerm, const std::string& textTerm,
                std::function<void()> onClosed = {});
// The maker's SDK's debug screen: the game's pages, one under the other, until it is closed.
void ShowDebugger(const std::vector<TavikSdk::DebugPage>& pages);

}  // namespace desktop

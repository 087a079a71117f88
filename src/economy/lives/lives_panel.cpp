/*
 * Draws the lives counter and opens the lives offer from its plus button. UpdatePanel is the one
 * place that reads the lives system and chooses between the infinite, full and counting looks; a
 * timer, the infinite-lives signal and screen changes all lead to it. Two switches, one for the
 * button and one for updates, let other code hold parts of it back.
 */
#include "economy/lives/lives_panel.h"

#include "core/services/service_locator.h"
#include "core/utils/time_utils.h"
#include "economy/lives/no_more_lives_screen.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/rules/lives/lives_system.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

using Halvex::Oskerle::Utils::TimeUtils::FormatTime;
using UiPackage::UiSystem;

namespace {

constexpr int64_t kSecondsInAnHour = 3600;

LivesSystem& Lives() { return *Orvalis::ServiceLocator::GetService<LivesSystem>(); }

void OfferLives() {
  // A second tap must not stack another copy of the screen.
  if (!UiSystem::GetStackedUiScreen<NoMoreLivesScreen>())
    UiSystem::ShowScreen<NoMoreLivesScreen>()->Init(true);
}

}  // namespace

LivesPanel& LivesPanel::AddTo(Node& parent) {
  const look::CounterParts counter = look::Counter(parent, "Lives", "icons/heart");
  LivesPanel& panel = counter.root.Add<LivesPanel>();
  // The number is a child of the heart, so it scales along when the heart bounces.
  panel._livesCounterText = look::Title(counter.icon, "", 54).At(0, 4);
  panel._statusText = counter.label;
  panel._addLiveButton = counter.plus.Named("AddLives").OnClick(OfferLives);
  panel._liveIconTransform = counter.icon;
  return panel;
}

void LivesPanel::OnStarted() {
  // The countdown changes without any event, hence the tick; the two subscriptions below spare the
  // player a wait of up to a second.
  Own(timers::Every(1, [this] { UpdatePanel(); }));
  Own(Lives().IsInfiniteLives().Subscribe([this] { UpdatePanel(); }));
  Own(UiSystem::OnScreenActivated().Subscribe([this] { UpdatePanel(); }));
}

void LivesPanel::UpdatePanel() {
  if (!_updateTimer) return;
  const LivesSystem& lives = Lives();
  // Runs before every look, because it also brings back the plain heart and the number once
  // infinite lives have ended.
  SetInfiniteLives(lives.HasInfiniteLives());
  // Tested before the full state, so infinite lives win when both hold.
  if (lives.HasInfiniteLives()) return UpdateInfiniteLivesInfo(lives.GetInfiniteLivesDurationSeconds());
  if (lives.HasMaxLives()) return SetFull(lives.Lives());
  UpdateNotFullLives(lives.UsableLives(), lives.GetTimeForNextLive());
}

void LivesPanel::ShowButton(bool show) {
  _updateAddLivesButton = show;
  // Takes effect at once, but the next update hides the button again if lives are full or
  // infinite.
  _addLiveButton->SetActive(show);
}

void LivesPanel::CanUpdateTimer(bool updateTimer) {
  _updateTimer = updateTimer;
  // Switching on redraws immediately; switching off makes this call return early and leaves the
  // last picture.
  UpdatePanel();
}

void LivesPanel::PlayIconBounceAnimation() { tween::PunchScale(_liveIconTransform, Vec3(0.3f), 0.5f); }

void LivesPanel::SetInfiniteLives(bool active) {
  _liveIconTransform->Get<Image>()->SetSprite(active ? "icons/heart_infinite" : "icons/heart");
  _livesCounterText->GetNode().SetActive(!active);
}

void LivesPanel::UpdateInfiniteLivesInfo(int64_t seconds) {
  _statusText->SetText(FormatTime(double(seconds), 2, true));
  _addLiveButton->SetActive(false);
}

void LivesPanel::SetFull(int lives) {
  _livesCounterText->SetText(std::to_string(lives));
  _statusText->SetTerm("ID_HOME_LIVES_FULL");
  _addLiveButton->SetActive(false);
}

void LivesPanel::UpdateNotFullLives(int lives, int64_t seconds) {
  _livesCounterText->SetText(std::to_string(lives));
  // A clock of two fields reads as minutes and seconds: from an hour on, the units are named.
  const int64_t wait = std::max<int64_t>(seconds, 0);
  // At 3599 seconds the plain clock is still used, at 3600 the named units.
  _statusText->SetText(FormatTime(double(wait), 2, wait >= kSecondsInAnHour));
  // The only look in which the plus button can show, and only if ShowButton allows it.
  _addLiveButton->SetActive(_updateAddLivesButton);
}

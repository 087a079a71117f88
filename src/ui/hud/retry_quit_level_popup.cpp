/*
 * Runs the popup for leaving a level, with retry, quit and resume as its outcomes. Init stores one
 * callback for each outcome and binds the three buttons. A settled choice goes through
 * RemoveScreen, which hands the matching callback to the screen system. Retry may first detour to
 * the screen for buying lives, whose purchase action comes back into RetryLevel.
 */
#include "ui/hud/retry_quit_level_popup.h"

#include "core/services/service_locator.h"
#include "core/utils/time_utils.h"
#include "core/utils/while_alive.h"
#include "economy/lives/no_more_lives_screen.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/lives/lives_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

void RetryQuitLevelPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_YOU_SURE_Q");
  const look::Widget noLives = look::Column(popup.body);
  const look::Widget heart = look::Icon(noLives, "icons/heart_broken", 280);
  clips::Play(heart, clips::Sway(heart));
  look::Paragraph(noLives, "ID_QUITPOPUP_DESC");
  _noLivesRoot = noLives;

  const look::Widget infinite = look::Column(popup.body).Hidden();
  look::Icon(infinite, "icons/heart_infinite", 280);
  look::Paragraph(infinite, "ID_INFINITE_LIVES");
  _infiniteLivesTimer = look::TimerPill(infinite);
  _infiniteLivesRoot = infinite;

  _option2Button = look::Button(popup.footer, "Quit", look::Red, "ID_QUIT").Width(380);
  _option1Button = look::Button(popup.footer, "Retry", look::Green, "ID_RETRY").Width(380);
  _closeButton = popup.close;
}

void RetryQuitLevelPopup::Init(std::function<void(bool)> retry, Action quit, Action resume) {
  _onRetry = std::move(retry);
  _onQuit = std::move(quit);
  _onResume = std::move(resume);
  _livesSystem = Orvalis::ServiceLocator::GetService<LivesSystem>();
  _option1Button->Init([this] { RetryLevel(false); });
  _option2Button->Init([this] { QuitLevel(); });
  _closeButton->Init([this] { ClosePopup(); });
  ShowInfiniteLives(_livesSystem->HasInfiniteLives());
  // Fills in the countdown at once instead of leaving it for the next update.
  OnUpdate();
}

// Runs out once: at zero seconds the flag drops, the heart column returns, and later updates stop
// at the first line until Init sets the flag again.
void RetryQuitLevelPopup::OnUpdate() {
  if (!_updateTimer) return;
  const int64_t seconds = _livesSystem->GetInfiniteLivesDurationSeconds();
  if (seconds <= 0) return ShowInfiniteLives(false);
  _infiniteLivesTimer->SetText(Halvex::Oskerle::Utils::TimeUtils::FormatTime(seconds, 3, true));
}

void RetryQuitLevelPopup::ShowInfiniteLives(bool infinite) {
  _updateTimer = infinite;
  _noLivesRoot->SetActive(!infinite);
  _infiniteLivesRoot->SetActive(infinite);
}

void RetryQuitLevelPopup::RetryLevel(bool livesPurchased) {
  // With no move made, a retry goes through even at zero lives. After a move at zero lives the
  // popup stays open, and a purchase runs this same test again.
  if (!LevelSnapshot::Get().HasDoneAnyMove() || _livesSystem->HasLives()) {
    // The callback is captured by value because the popup is gone by the time it runs.
    RemoveScreen([retry = _onRetry, livesPurchased] { CallIfSet(retry, livesPurchased); });
  } else if (const auto noMoreLives = UiSystem::ShowScreen<NoMoreLivesScreen>()) {
    noMoreLives->SetOnPurchaseAction(WhileAlive(this, &RetryQuitLevelPopup::OnLivesPurchasedAction));
  }
}

void RetryQuitLevelPopup::RemoveScreen(Action onClose) {
  for (const auto& button : {_option1Button, _option2Button, _closeButton}) button->Deinit();
  UiSystem::CloseScreen(*this, std::move(onClose));
  AD::CloseMSG();
}

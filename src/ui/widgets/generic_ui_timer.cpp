/*
 * Formats the time given by a derived class into a label, repeatedly while the subscription is
 * held.
 */
#include "ui/widgets/generic_ui_timer.h"

#include "core/utils/time_utils.h"
#include "engine/async/timers.h"
#include "engine/ui/label.h"

namespace _Game::Src::Ui::Utils {

void GenericUITimer::StartTimerUpdate() {
  _disposable = timers::Every(1, [this] { UpdateTimer(); });
  // Fills the label at once, without waiting for the timer.
  UpdateTimer();
}

void GenericUITimer::UpdateTimer() {
  _timerLabel->SetText(
      Halvex::Oskerle::Utils::TimeUtils::FormatTime(GetCurrentTime(), _maxTypesToShow, true));
}

}  // namespace _Game::Src::Ui::Utils

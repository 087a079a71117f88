/*
 * Queues two main screen commands that drive the season pass through one shared SeasonPassSystem.
 * Each asks the system in CanExecute whether it has work, then hands it a callback to Finish, so
 * the command stays open until the system calls back. Neither is destroyed after it runs, so the
 * same two objects can serve later seasons.
 */
#include "features/season_pass/season_pass_commands.h"

#include "economy/main_screen/main_screen_command_queue.h"
#include "features/season_pass/season_pass_system.h"

namespace {

// Ends a season whose time is up, or tells how many days it has left.
class SeasonPassCommands : public MainScreenCommand {
 public:
  explicit SeasonPassCommands(SeasonPassSystem& system)
      : MainScreenCommand("seasonPassEndSeason", 1000), _system(system) {}

  bool CanExecute() override { return _system->NeedsToEnd() || _system->IsReminderDue(); }
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override {
    // CanExecute passes for either reason, so the choice is made again here. Ending comes first:
    // when a season needs to end and a reminder is also due, no reminder is shown.
    if (_system->NeedsToEnd()) return _system->EndCurrentSeasonPass([this] { Finish(); });
    _system->ShowGameNotificationReminder(_system->DaysLeft(), [this] { Finish(); });
  }

  Ref<SeasonPassSystem> _system;
};

// Presents a new season, which starts its clock.
class SeasonPassWelcomeCommand : public MainScreenCommand {
 public:
  explicit SeasonPassWelcomeCommand(SeasonPassSystem& system)
      : MainScreenCommand("seasonPassWelcome", -1), _system(system) {}

  bool CanExecute() override { return _system->SeasonNeedsToStart(); }
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override {
    _system->ShowWelcomeScreen([this] { Finish(); });
  }

  Ref<SeasonPassSystem> _system;
};

}  // namespace

void AddSeasonPassCommands(SeasonPassSystem& seasonPass) {
  MainScreenCommandQueue::Main().AddCommand(std::make_shared<SeasonPassCommands>(seasonPass));
  MainScreenCommandQueue::Main().AddCommand(std::make_shared<SeasonPassWelcomeCommand>(seasonPass));
}

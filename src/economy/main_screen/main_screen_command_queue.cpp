/*
 * Keeps the commands that wait for the main screen in four global queues and gives them the screen
 * while it is attached. Each queue holds a command twice: in _commands, which serves to attach and
 * detach the screen, and in _commandQueue, which runs it. The idle queue stays still until
 * MainCommandQueueFinishes is called, then also runs at later activations of a MainScreen.
 * SetMainScreen has to come before that call, because the idle routine is started on the attached
 * screen.
 */
#include "economy/main_screen/main_screen_command_queue.h"

#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "ui/screens/ui_system.h"

using UiPackage::UiSystem;

namespace {

struct HomeQueues {
  MainScreenCommandQueue main;
  IdleMainScreenCommandQueue idle;
  MainScreenCommandQueue eventsTooltips;
  MainScreenCommandQueue shopTooltips;
};

}  // namespace

// The screen is stored before the hook runs, so OnMainScreenSet can already use GetMainScreen.
void MainScreenCommand::SetMainScreen(Ref<MainScreen> screen) {
  _mainScreen = screen;
  OnMainScreenSet();
}

// The hook comes first here, while GetMainScreen still answers the screen that is being left.
void MainScreenCommand::UnsetMainScreen() {
  OnMainScreenUnSet();
  _mainScreen = nullptr;
}

MainScreenAnimateRewardCommand::MainScreenAnimateRewardCommand(std::vector<RewardDefinition> rewards,
                                                               TransactionInfo info, std::string id,
                                                               int priority)
    : MainScreenCommand(std::move(id), priority),
      _rewardDefinitions(std::move(rewards)),
      _info(std::move(info)) {}

void MainScreenAnimateRewardCommand::OnExecute() {
  // The grant comes before the flight, since AnimateRewards only animates. The command stays
  // unfinished until the flight calls back.
  Orvalis::ServiceLocator::GetService<RewardsSystem>()->AddRewards(_rewardDefinitions, _info);
  GetMainScreen()->AnimateRewards(_rewardDefinitions, WhileAlive(this, &Command::Finish));
}

MainScreenCommandQueue& MainScreenCommandQueue::Main() { return Global<HomeQueues>().main; }
IdleMainScreenCommandQueue& MainScreenCommandQueue::Idle() { return Global<HomeQueues>().idle; }
MainScreenCommandQueue& MainScreenCommandQueue::EventsTooltips() {
  return Global<HomeQueues>().eventsTooltips;
}
MainScreenCommandQueue& MainScreenCommandQueue::ShopTooltips() { return Global<HomeQueues>().shopTooltips; }

void MainScreenCommandQueue::AddCommand(std::shared_ptr<MainScreenCommand> command) {
  // A command added while no screen is attached gets it later, from the loop in SetMainScreen.
  if (_mainScreen) command->SetMainScreen(_mainScreen);
  _commands.push_back(command);
  _commandQueue.AddCommand(std::move(command));
}

void MainScreenCommandQueue::RemoveCommand(const std::shared_ptr<MainScreenCommand>& command) {
  // The detach hook runs even if the command never had a screen, so overrides have to cope with a
  // null one.
  command->UnsetMainScreen();
  _commandQueue.RemoveCommand(command);
  std::erase(_commands, command);
}

Task<> MainScreenCommandQueue::ExecuteCommandsRoutine(Action finishCallback) {
  return _commandQueue.ProcessCommandsRoutine(std::move(finishCallback));
}

Task<> MainScreenCommandQueue::ExecuteCommandsWhenFree(Ref<MainScreen> host, Action finishCallback) {
  // A null host counts as not free.
  return _commandQueue.ProcessCommandsRoutine(std::move(finishCallback),
                                              [host] { return host && host->IsFreeForPopups(); });
}

Task<> MainScreenCommandQueue::ExecuteRandomCommand(Action finishCallback) {
  return _commandQueue.ProcessRandomCommandRoutine(std::move(finishCallback));
}

void MainScreenCommandQueue::SetMainScreen(Ref<MainScreen> screen) {
  _mainScreen = screen;
  // The loop walks a copy, because a hook may add or remove commands and so change _commands.
  for (const auto& command : std::vector(_commands)) command->SetMainScreen(screen);
}

void MainScreenCommandQueue::UnsetMainScreen() {
  // Cleared before the loop, so a command that a hook adds is not attached to the departing
  // screen.
  _mainScreen = nullptr;
  for (const auto& command : std::vector(_commands)) command->UnsetMainScreen();
}

void IdleMainScreenCommandQueue::SetMainScreen(Ref<MainScreen> screen) {
  MainScreenCommandQueue::SetMainScreen(screen);
  // A newly attached screen has to wait for its main queue again; until then activations start
  // nothing.
  _isReady = false;
  _activations = UiSystem::OnScreenActivated().Subscribe([this](Ref<UiPackage::UiScreen> activated) {
    if (_isReady && activated.As<MainScreen>()) TryToExecuteCommandQueue(0.5f);
  });
}

void IdleMainScreenCommandQueue::UnsetMainScreen() {
  MainScreenCommandQueue::UnsetMainScreen();
  _activations.Dispose();
}

void IdleMainScreenCommandQueue::MainCommandQueueFinishes() {
  _isReady = true;
  TryToExecuteCommandQueue(1);
}

void IdleMainScreenCommandQueue::TryToExecuteCommandQueue(float delay) {
  // Nothing is scheduled while the shop or events screen is stacked; a later activation of the
  // main screen tries again.
  if (UiSystem::GetStackedUiScreen<ShopScreen>() || UiSystem::GetStackedUiScreen<EventsScreen>()) return;
  // The earlier run is stopped first, so two routines of this object never work through the queue
  // together.
  _commandsRoutine.Stop();
  _commandsRoutine = _mainScreen->Start(CommandsRoutine(delay));
}

Task<> IdleMainScreenCommandQueue::CommandsRoutine(float delay) {
  co_await Seconds(delay);
  co_await ExecuteCommandsWhenFree(_mainScreen);
}

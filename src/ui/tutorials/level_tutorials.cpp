/*
 * Builds the tutorials of one attempt below a single node, and swaps that node for a new one
 * whenever a level-finished message arrives. Each helper loads a sequence by name and hangs its
 * trigger on a child node; the first flow also gets the observers that complete its steps. Because
 * everything sits under that one node, destroying it ends the whole set together.
 */
#include "ui/tutorials/level_tutorials.h"

#include "engine/engine.h"
#include "level/level_messages.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_templates.h"
#include "ui/tutorials/tutorial_triggers.h"

namespace {

// How long the merge hint holds the aiming, and how long the goal hint stays.
constexpr float kMergeHintSeconds = 3;
constexpr float kGoalHintSeconds = 4;

void AddFirstFlow(Node& attempt) {
  TutorialSequence& sequence = TutorialSequence::Load("FirstFlow");
  Node& node = attempt.AddChild("FirstFlow");
  node.Add<FirstFlowTrigger>(sequence);
  // An observer compares the active action with its own by address, so it has to be given the
  // definition that the sequence itself holds, not a copy.
  node.Add<LevelStartedActionObserver>(sequence.Action("FirstFlow_WaitHud"));
  node.Add<ShooterBallDroppedActionObserver>(sequence.Action("FirstFlow_Aim"));
  node.Add<TutorialActionObserverTimerBlockInput>(sequence.Action("FirstFlow_Merge"), kMergeHintSeconds);
  node.Add<TutorialActionObserverTimer>(sequence.Action("FirstFlow_Goal"), kGoalHintSeconds);
}

void AddBoosters(Node& attempt) {
  TutorialSequence& sequence = TutorialSequence::Load("Booster");
  std::vector<TutorialBoosterActionDefinition*> pointing;
  // Only the booster actions are handed to the trigger. The pointers are borrowed from the
  // sequence, which goes on owning the actions.
  for (const auto& action : sequence.Actions()) {
    if (auto* booster = dynamic_cast<TutorialBoosterActionDefinition*>(action.get()))
      pointing.push_back(booster);
  }
  attempt.AddChild("Boosters").Add<BoostersTutorialTrigger>(sequence, std::move(pointing));
}

void AddPowerups(Node& attempt) {
  TutorialSequence& sequence = TutorialSequence::Load("Powerup");
  std::vector<PowerupsTutorialTrigger::PowerupsTemplates> popups;
  for (const tutorial_templates::PresentedKind& presented : tutorial_templates::PresentedKinds())
    popups.push_back({std::string(presented.kind), tutorial_templates::PopupKeyOf(presented.kind)});
  attempt.AddChild("Powerups")
      .Add<PowerupsTutorialTrigger>(sequence, sequence.Action("Powerup_Popup"), std::move(popups));
}

}  // namespace

void LevelTutorials::OnCreated() {
  BuildAttempt();
  Own(broker::Subscribe<GlobalGameMessages::GameplayMessages::LevelFinishedMessage>([this] {
    // The old set goes before the new one is built, so that two triggers of one sequence do not
    // stay side by side.
    if (_attempt) _attempt->Destroy();
    BuildAttempt();
  }));
}

void LevelTutorials::BuildAttempt() {
  _attempt = GetNode().AddChild("Attempt");
  AddFirstFlow(*_attempt);
  _attempt->AddChild("Orb").Add<OrbTutorialTrigger>(TutorialSequence::Load("Orb"));
  // What is new on the board comes first, before a booster's tutorial of the same level uses it.
  AddPowerups(*_attempt);
  AddBoosters(*_attempt);
}

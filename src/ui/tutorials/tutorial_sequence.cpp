/*
 * Loads tutorials from tuning records and walks each one through its actions with a single index.
 * StartTutorial hands the first action to the TutorialSystem, which reports back through
 * ActionCompleted; that moves the index and either starts the next action or, past the last, asks
 * the system to finish the sequence. Immediate actions run this loop as nested calls, so several
 * steps can pass before StartTutorial returns.
 */
#include "ui/tutorials/tutorial_sequence.h"

#include "core/tuning/tuning.h"
#include "engine/data/archive.h"
#include "ui/tutorials/tutorial_system.h"

const RecordTypes<TutorialActionDefinition>& TutorialActionDefinition::Subtypes() {
  static const RecordTypes<TutorialActionDefinition> types =
      RecordTypes<TutorialActionDefinition>()
          .Add<TutorialActionDefinition>("TutorialActionDefinition")
          .Add<TutorialActionFade>("TutorialActionFade")
          .Add<TutorialActionTouchesBlock>("TutorialActionTouchesBlock")
          .Add<TutorialBoosterActionDefinition>("TutorialBoosterActionDefinition");
  return types;
}

void TutorialActionDefinition::Fields(Archive& archive) {
  archive("actionID", actionID);
  archive("description", description);
  archive("immediate", immediate);
  archive("uiTemplates", uiTemplates);
  archive("gameplayTemplates", gameplayTemplates);
}

void TutorialActionFade::Fields(Archive& archive) {
  // Without the base call the record's id, templates and immediate flag would not be read.
  TutorialActionDefinition::Fields(archive);
  archive("FadeVisible", FadeVisible);
}

void TutorialActionTouchesBlock::Fields(Archive& archive) {
  TutorialActionDefinition::Fields(archive);
  archive("isTouchesAvailable", isTouchesAvailable);
}

void TutorialBoosterActionDefinition::Fields(Archive& archive) {
  TutorialActionDefinition::Fields(archive);
  archive("LevelPieceName", LevelPieceName);
}

TutorialSequence& TutorialSequence::Load(std::string_view name) {
  return tuning::Get<TutorialSequence>(fmt::format("Tutorials/{}", name));
}

void TutorialSequence::Fields(Archive& archive) {
  archive("_actions", _actions);
  archive("_tutorialID", _tutorialID);
  archive("_playOnlyOnce", _playOnlyOnce);
}

void TutorialSequence::StartTutorial(TutorialSystem& tutorialSystem) {
  _tutorialSystem = &tutorialSystem;
  _currentActionIndex = 0;
  ActivateNext();
}

void TutorialSequence::ActivateNext() {
  // With three actions, indices 0 to 2 start a step and 3 finishes the sequence; an empty sequence
  // finishes at once.
  if (_currentActionIndex < TotalActions()) {
    _tutorialSystem->StartTutorialAction(*_actions[_currentActionIndex]);
  } else {
    _tutorialSystem->FinishSequence(*this, _playOnlyOnce);
  }
}

void TutorialSequence::ActionCompleted(const TutorialActionDefinition& action) {
  // A late or repeated report for a step already passed is dropped here, so it cannot skip the
  // step now running.
  if (_currentActionIndex >= TotalActions() || _actions[_currentActionIndex].get() != &action) return;
  // Moved before the next action starts, because that action may complete within the call and must
  // then be the current one.
  ++_currentActionIndex;
  ActivateNext();
}

TutorialActionDefinition& TutorialSequence::Action(std::string_view actionID) const {
  for (const auto& action : _actions) {
    if (action->actionID == actionID) return *action;
  }
  throw std::out_of_range(fmt::format("tutorial {} has no action {}", _tutorialID, actionID));
}

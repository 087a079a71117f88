/*
 * Drives the active sequence, merges the finished ids of the preference and the profile, and
 * relays each action to the overlay and to the registered elements. A started sequence calls
 * StartTutorialAction for its step; FinishTutorialAction takes the step down and hands control
 * back to the sequence, which starts the next one or calls FinishSequence. Finishing, cancelling,
 * reloading and disposal all end in CleanupCurrentSequence. Setting the active action or sequence
 * runs subscribers on the spot, so these methods can be re-entered halfway and the order of their
 * steps matters.
 */
#include "ui/tutorials/tutorial_system.h"

#include "core/logging/log.h"
#include "core/messages/meta_messages.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "engine/system/prefs.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"

namespace {

TutorialsData& ProfileTutorials() { return PlayerData::Current().GetTutorialsData(); }

// The stored list, or nothing when the preference holds something else: the profile's copy then serves.
std::vector<std::string> ReadStoredTutorials() {
  const std::string stored = prefs::GetString(TutorialSystem::FINISHED_TUTORIALS_KEY);
  std::vector<std::string> ids;
  if (stored.empty()) return ids;
  const std::optional<Json> json = Json::TryParse(stored);
  // One element that is not a text rejects the whole list: ["A", 3] yields nothing rather than A
  // alone. An empty array passes.
  const bool isListOfTexts = json && json->IsArray() &&
                             std::ranges::all_of(json->Items(), [](const Json& id) { return id.IsString(); });
  if (!isListOfTexts) {
    // Not quoted: a damaged preference may be of any length.
    logging::Error(
        "The finished tutorials stored in the preferences ({} bytes) are not a list of ids; the "
        "profile's are kept",
        stored.size());
    return ids;
  }
  for (const Json& id : json->Items()) ids.push_back(id.AsString());
  return ids;
}

void TrackStep(GameTrackingSystem* tracking, const TutorialSequence& sequence, const std::string& actionID) {
  if (tracking)
    tracking->TrackTutorialStep(sequence.TutorialID(), actionID, sequence.CurrentActionIndex(),
                                sequence.TotalActions());
}

}  // namespace

void TutorialSystem::Init(std::function<void()> onSystemInit) {
  // The overlay lives under the interface's tutorial layer for the whole run.
  UiPackage::UiSystem::Instance()->TutorialUIRoot().Add<TutorialOverlay>();
  OnInit(onSystemInit);
}

void TutorialSystem::OnAllSystemsReady() {
  // Optional: without it tutorials run untracked, so each use tests the reference first.
  _gameTrackingSystem = Orvalis::ServiceLocator::TryGetService<GameTrackingSystem>();
  SetupTutorials();
}

void TutorialSystem::OnReloadingGame() { SetupTutorials(); }

void TutorialSystem::Dispose() { CleanupCurrentSequence(); }

// The preference comes first, the profile adds what it lacks, and the union goes back to the
// profile. With A and B stored and B and C in the profile, the list becomes A, B, C. The
// preference itself is not written here; that waits for the next newly finished id. On a reload
// the last call also ends a sequence that is still running.
void TutorialSystem::SetupTutorials() {
  _finishedTutorials = ReadStoredTutorials();
  AddTutorialsFromTutorialData();
  ProfileTutorials().AddFinishedTutorial(_finishedTutorials);
  CleanupCurrentSequence();
}

void TutorialSystem::AddTutorialsFromTutorialData() {
  for (const std::string& id : ProfileTutorials().FinishedTutorials()) {
    if (std::ranges::find(_finishedTutorials, id) == _finishedTutorials.end())
      _finishedTutorials.push_back(id);
  }
}

// Reads the merged list in memory, so it also knows ids that the profile alone might lack, and it
// honours the skip flag. StartTutorialSequence relies on it, which is how skipping stops every new
// sequence.
bool TutorialSystem::IsTutorialFinished(const std::string& tutorialID) const {
  return skipAllTutorials || std::ranges::find(_finishedTutorials, tutorialID) != _finishedTutorials.end();
}

bool TutorialSystem::IsFinishedTutorial(const std::string& tutorialID) const {
  return ProfileTutorials().IsFinishedTutorial(tutorialID);
}

void TutorialSystem::FinishTutorial(const std::string& tutorialID) { FinishTutorials({tutorialID}); }

// An id known to the list or the profile is only copied to the one that lacks it; an id new to
// both is recorded in both and runs the active sequence's callback. With A in the list and B in
// the profile, finishing A, B and C leaves A, B, C in the list, sends A and C to the profile, and
// runs the callback for C alone.
void TutorialSystem::FinishTutorials(const std::vector<std::string>& tutorialIDs) {
  std::vector<std::string> toProfile;
  bool listed = false;
  for (const std::string& tutorialID : tutorialIDs) {
    BreadcrumbsLogger::Log("TutorialSystem::FinishTutorial - tutorialId: " + tutorialID);
    const bool inLocalList = std::ranges::find(_finishedTutorials, tutorialID) != _finishedTutorials.end();
    if (inLocalList || IsFinishedTutorial(tutorialID)) {
      if (!inLocalList) _finishedTutorials.push_back(tutorialID);
      if (!IsFinishedTutorial(tutorialID)) toProfile.push_back(tutorialID);
      continue;
    }
    // Listed before the callback runs, so a callback that asks IsTutorialFinished about this id
    // gets yes. The active sequence is still set at that moment, so a sequence started from inside
    // the callback is refused.
    _finishedTutorials.push_back(tutorialID);
    if (TutorialSequence* active = _activeTutorialSequence.Value(); active && active->TutorialFinishedCb)
      active->TutorialFinishedCb();
    listed = true;
    toProfile.push_back(tutorialID);
  }
  if (listed) {
    Json stored = Json::Array();
    for (const std::string& id : _finishedTutorials) stored.Add(id);
    prefs::SetString(FINISHED_TUTORIALS_KEY, stored.Dump());
  }
  if (!toProfile.empty()) ProfileTutorials().AddFinishedTutorial(toProfile);
}

void TutorialSystem::StartTutorialSequence(TutorialSequence& sequence,
                                           std::function<void()> tutorialFinishedCb) {
  if (IsTutorialFinished(sequence.TutorialID()) || _activeTutorialSequence.Value()) return;
  BreadcrumbsLogger::Log("TutorialSystem::StartTutorialSequence - TutorialSequence, tutorialId: " +
                         sequence.TutorialID());
  broker::Publish(GlobalGameMessages::GameplayMessages::StartTutorial{sequence.TutorialID()});
  if (_gameTrackingSystem) _gameTrackingSystem->TrackTutorial(sequence.TutorialID());
  // Has to be set before the sequence starts: FinishTutorialAction does nothing without an active
  // sequence, and an immediate first action finishes inside StartTutorial.
  _activeTutorialSequence.SetValue(&sequence);
  sequence.TutorialFinishedCb = std::move(tutorialFinishedCb);
  sequence.StartTutorial(*this);
}

void TutorialSystem::FinishSequence(TutorialSequence& sequence, bool finishTutorial) {
  BreadcrumbsLogger::Log("TutorialSystem::FinishSequence - TutorialSequence, tutorialId: " +
                         sequence.TutorialID());
  // Recorded before the cleanup, because FinishTutorials reaches the callback through the active
  // sequence, which the cleanup clears. When finishTutorial is false the id is not recorded and
  // the callback does not run.
  if (finishTutorial && _activeTutorialSequence.Value())
    FinishTutorial(_activeTutorialSequence.Value()->TutorialID());
  CleanupCurrentSequence();
}

void TutorialSystem::CancelSequence(TutorialSequence& sequence) {
  BreadcrumbsLogger::Log("TutorialSystem::CancelSequence - TutorialSequence, tutorialId: " +
                         sequence.TutorialID());
  CleanupCurrentSequence();
}

void TutorialSystem::StartTutorialAction(const TutorialActionDefinition& actionDefinition) {
  if (!_currentOverlay || skipAllTutorials) return;
  BreadcrumbsLogger::Log("TutorialSystem::StartTutorialAction - actionId: " + actionDefinition.actionID);
  ActivateElements(actionDefinition.actionID, true);
  // This flag and the next follow the latest action of their kind: a sequence that dims and later
  // clears the dim leaves nothing for the cleanup to undo.
  if (const auto* fade = dynamic_cast<const TutorialActionFade*>(&actionDefinition))
    _sequenceShowedFade = fade->FadeVisible;
  if (const auto* touches = dynamic_cast<const TutorialActionTouchesBlock*>(&actionDefinition))
    _sequenceBlockedTouches = !touches->isTouchesAvailable;
  _activeTutorialAction.SetValue(&actionDefinition);
  // An observer that finished the action as it started has put the next one in its place already.
  if (_activeTutorialAction.Value() != &actionDefinition) return;
  if (_currentOverlay) _currentOverlay->SetupTutorialAction(actionDefinition);
  if (TutorialSequence* sequence = _activeTutorialSequence.Value())
    TrackStep(_gameTrackingSystem.Get(), *sequence, actionDefinition.actionID);
  // Comes last, because finishing moves the index on and may start the next step or clear the
  // sequence, while the tracking above needs the index of this step.
  if (actionDefinition.immediate) FinishTutorialAction(actionDefinition);
}

void TutorialSystem::FinishTutorialAction(const TutorialActionDefinition& actionDefinition) {
  TutorialSequence* sequence = _activeTutorialSequence.Value();
  if (!sequence) return;
  BreadcrumbsLogger::Log("TutorialSystem::FinishTutorialAction - actionId: " + actionDefinition.actionID);
  ActivateElements(actionDefinition.actionID, false);
  if (_currentOverlay) _currentOverlay->TutorialActionFinished(actionDefinition, false);
  // The call may start the next action or end the sequence, so this action is taken down first. An
  // element that serves both actions is thus lowered and then raised again, not left lowered.
  sequence->ActionCompleted(actionDefinition);
}

void TutorialSystem::CleanupCurrentSequence() {
  TutorialSequence* sequence = _activeTutorialSequence.Value();
  // Must be read before ResetSequence puts the index back to 0. After the last of three actions
  // the index is 3, which is not below 3, so a sequence that ran to its end keeps the fade and
  // touch state its own steps chose.
  const bool cutShort = sequence && sequence->CurrentActionIndex() < sequence->TotalActions();
  if (sequence) sequence->ResetSequence();
  // Cleared before the action is taken down, so that an observer calling FinishTutorialAction
  // during the rest of the cleanup finds no sequence and cannot advance it.
  _activeTutorialSequence.SetValue(nullptr);
  const TutorialActionDefinition* action = _activeTutorialAction.Value();
  if (cutShort) {
    // Whatever the sequence raised, dimmed or blocked would otherwise stay so until the app restarts.
    if (action) ActivateElements(action->actionID, false);
    if (_currentOverlay && _sequenceShowedFade) _currentOverlay->SetFadeVisibility(false);
    if (_currentOverlay && _sequenceBlockedTouches) _currentOverlay->SetTouchesAvailability(true);
  }
  _sequenceShowedFade = false;
  _sequenceBlockedTouches = false;
  if (action && _currentOverlay) _currentOverlay->TutorialActionFinished(*action, true);
  _activeTutorialAction.SetValue(nullptr);
}

void TutorialSystem::ActivateElements(const std::string& actionID, bool activate) {
  const auto found = _tutorialElements.find(actionID);
  if (found == _tutorialElements.end()) return;
  // Walks a copy, since an element that registers or unregisters while being switched would change
  // the stored vector under the loop. Elements that no longer exist are skipped.
  for (const Ref<TutorialUIElement>& element : std::vector(found->second)) {
    if (!element) continue;
    activate ? element->ActivateElement() : element->DeactivateElement();
  }
}

void TutorialSystem::RegisterOverlay(TutorialOverlay& overlay) {
  if (_currentOverlay) logging::Error("You've already registered overlay");
  _currentOverlay = overlay;
}

void TutorialSystem::UnregisterOverlay(TutorialOverlay& overlay) {
  // The identity test matters when a new overlay registers before the old one leaves: the old
  // one's farewell must not clear the new reference.
  if (_currentOverlay.Get() == &overlay) _currentOverlay = nullptr;
}

void TutorialSystem::RegisterElement(const std::vector<const TutorialActionDefinition*>& actionDefinitions,
                                     TutorialUIElement& element) {
  for (const TutorialActionDefinition* definition : actionDefinitions) {
    _tutorialElements[definition->actionID].push_back(element);
    // An element that appears while its action is already running missed ActivateElements, so it
    // is raised here.
    if (_activeTutorialAction.Value() == definition) element.ActivateElement();
  }
}

void TutorialSystem::UnregisterElement(const std::vector<const TutorialActionDefinition*>& actionDefinitions,
                                       TutorialUIElement& element) {
  for (const TutorialActionDefinition* definition : actionDefinitions) {
    const auto found = _tutorialElements.find(definition->actionID);
    if (found == _tutorialElements.end()) continue;
    // Takes out one entry for each definition, matching the one that RegisterElement added, so a
    // second registration under the same id survives.
    const auto first = std::ranges::find(found->second, Ref<TutorialUIElement>(element));
    if (first != found->second.end()) found->second.erase(first);
  }
}

bool TutorialSystem::RemoveTutorial(const std::string& tutorial) {
  if (std::erase(_finishedTutorials, tutorial) == 0) return false;
  return ProfileTutorials().RemoveTutorial(tutorial);
}

// Empties only the list in memory and turns skipping off. The preference and the profile keep
// their ids, and the next SetupTutorials brings them back.
void TutorialSystem::ClearFinishedTutorials() {
  _finishedTutorials.clear();
  skipAllTutorials = false;
}

// Unlike RemoveTutorial, this asks the profile to drop the id even when the list does not hold it,
// and then requests a save.
void TutorialSystem::DEBUG_RemoveTutorial(const std::string& tutorial) {
  std::erase(_finishedTutorials, tutorial);
  ProfileTutorials().RemoveTutorial(tutorial);
  PlayerData::Current().SaveToFileLater();
}

void TutorialSystem::PrintElements() const {
  for (const auto& [actionID, elements] : _tutorialElements) {
    logging::Error("action: {}", actionID);
    for (const Ref<TutorialUIElement>& element : elements) {
      if (element) logging::Error("{}", element->GetNode().Name());
    }
  }
}

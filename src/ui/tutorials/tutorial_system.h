#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/services/system.h"
#include "engine/async/reactive.h"

class GameTrackingSystem;
class TutorialActionDefinition;
class TutorialOverlay;
class TutorialSequence;
class TutorialUIElement;

// Runs one tutorial sequence at a time and remembers which tutorials are finished. The finished ids are kept
// twice, in the preference "Tutorials" and in the profile, and merged at start-up.
class TutorialSystem : public AssetSystem, public Orvalis::IDisposableService {
 public:
  static constexpr char FINISHED_TUTORIALS_KEY[] = "Tutorials";

  // Every tutorial counts as finished and no action starts.
  bool skipAllTutorials = false;

  // None while idle. Subscribers hear each change before the setter returns.
  const Property<const TutorialActionDefinition*>& ActiveTutorialAction() const {
    return _activeTutorialAction;
  }
  const Property<TutorialSequence*>& ActiveTutorialSequence() const { return _activeTutorialSequence; }

  bool IsTutorialFinished(const std::string& tutorialID) const;
  // Asks the profile alone.
  bool IsFinishedTutorial(const std::string& tutorialID) const;
  void FinishTutorial(const std::string& tutorialID);
  // Several at once, such as those of the levels that a player has passed: the profile hears of them, and is
  // written, once.
  void FinishTutorials(const std::vector<std::string>& tutorialIDs);

  // Does nothing while another runs, or when its id is finished. `tutorialFinishedCb` runs when the id is
  // recorded as finished.
  void StartTutorialSequence(TutorialSequence& sequence, std::function<void()> tutorialFinishedCb);
  void FinishSequence(TutorialSequence& sequence, bool finishTutorial);
  // Ends whichever sequence is active, without recording it.
  void CancelSequence(TutorialSequence& sequence);
  void StartTutorialAction(const TutorialActionDefinition& actionDefinition);
  void FinishTutorialAction(const TutorialActionDefinition& actionDefinition);

  void RegisterOverlay(TutorialOverlay& overlay);
  void UnregisterOverlay(TutorialOverlay& overlay);
  void RegisterElement(const std::vector<const TutorialActionDefinition*>& actionDefinitions,
                       TutorialUIElement& element);
  void UnregisterElement(const std::vector<const TutorialActionDefinition*>& actionDefinitions,
                         TutorialUIElement& element);

  // False if it was not finished. The preference keeps it until the next finish rewrites it.
  bool RemoveTutorial(const std::string& tutorial);
  void ClearFinishedTutorials();
  void DEBUG_RemoveTutorial(const std::string& tutorial);
  bool IsDebugRun() const { return skipAllTutorials; }
  void DEBUG_SetSkipTutorial(bool value) { skipAllTutorials = value; }
  void PrintElements() const;
  const std::vector<std::string>& FinishedTutorials() const { return _finishedTutorials; }
  // The running sequence has stopped touches until one of its steps frees them.
  bool BlocksTouches() const { return _sequenceBlockedTouches; }

  void Init(std::function<void()> onSystemInit) override;
  void OnAllSystemsReady() override;
  void OnReloadingGame() override;
  void Dispose() override;

 private:
  void SetupTutorials();
  void AddTutorialsFromTutorialData();
  void CleanupCurrentSequence();
  void ActivateElements(const std::string& actionID, bool activate);

  Ref<TutorialOverlay> _currentOverlay;
  Ref<GameTrackingSystem> _gameTrackingSystem;
  std::map<std::string, std::vector<Ref<TutorialUIElement>>> _tutorialElements;
  std::vector<std::string> _finishedTutorials;
  Property<const TutorialActionDefinition*> _activeTutorialAction;
  Property<TutorialSequence*> _activeTutorialSequence;
  // What the active sequence has switched on, to be switched off if it is cut short.
  bool _sequenceShowedFade = false;
  bool _sequenceBlockedTouches = false;
};

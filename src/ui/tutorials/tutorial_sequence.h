#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Archive;
class TutorialSystem;
template <class Base>
class RecordTypes;

// One step of a tutorial: what it shows while it is active. Observers in the scene decide when it ends.
// Actions are recognised by identity: they belong to a sequence asset that lives as long as the game.
class TutorialActionDefinition {
 public:
  virtual ~TutorialActionDefinition() = default;
  static const RecordTypes<TutorialActionDefinition>& Subtypes();
  virtual void Fields(Archive& archive);

  std::string actionID;
  std::string description;
  // Ends as soon as it has been set up.
  bool immediate = false;
  // Template keys: the first under the interface's tutorial root, the second at the top of the scene.
  std::vector<std::string> uiTemplates;
  std::vector<std::string> gameplayTemplates;
};

// Shows or hides the dim layer over the interface.
class TutorialActionFade : public TutorialActionDefinition {
 public:
  void Fields(Archive& archive) override;
  bool FadeVisible = false;
};

// Lets touches through to the interface, or stops them.
class TutorialActionTouchesBlock : public TutorialActionDefinition {
 public:
  void Fields(Archive& archive) override;
  bool isTouchesAvailable = true;
};

// A booster step that points at a piece of the board, named by the trigger before the sequence starts.
class TutorialBoosterActionDefinition : public TutorialActionDefinition {
 public:
  void Fields(Archive& archive) override;
  std::string LevelPieceName;
};

// A tutorial: an id and the actions it runs through, in order. Its run-time fields live on the shared asset
// and are never saved.
class TutorialSequence {
 public:
  using FinishedCallback = std::function<void()>;

  // The sequence of assets/tuning/Tutorials/<name>.json, read once.
  static TutorialSequence& Load(std::string_view name);

  void Fields(Archive& archive);

  void StartTutorial(TutorialSystem& tutorialSystem);
  void ActivateNext();
  // Moves on only if `action` is the current one.
  void ActionCompleted(const TutorialActionDefinition& action);
  void ResetSequence() { _currentActionIndex = 0; }

  // The action of that id; throws if there is none, since the scene that asks was built for this asset.
  TutorialActionDefinition& Action(std::string_view actionID) const;
  const std::vector<std::unique_ptr<TutorialActionDefinition>>& Actions() const { return _actions; }
  const std::string& TutorialID() const { return _tutorialID; }
  void SetTutorialID(std::string id) { _tutorialID = std::move(id); }
  bool PlayOnlyOnce() const { return _playOnlyOnce; }
  int CurrentActionIndex() const { return _currentActionIndex; }
  int TotalActions() const { return static_cast<int>(_actions.size()); }

  FinishedCallback TutorialFinishedCb;

 private:
  std::vector<std::unique_ptr<TutorialActionDefinition>> _actions;
  std::string _tutorialID;
  bool _playOnlyOnce = false;
  TutorialSystem* _tutorialSystem = nullptr;  // A service: it outlives every run.
  int _currentActionIndex = 0;
};

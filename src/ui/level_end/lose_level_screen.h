#pragma once

#include <memory>

#include "engine/async/event.h"
#include "level/level_screens.h"
#include "ui/goals/goals_ui.h"
#include "ui/screens/ui_screen.h"

class LevelsBasedGameplay;
class LivesSystem;
class PreLevelBoosterPopupController;

namespace UiPackage {
class UiButton;
}

// Shows the goals that a lost level still lacked, and offers another try.
class LoseLevelScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const GoalList& goalDefs, Action retryCallback, Action closeCallback);
  void Deinit() { _goalUI->Deinit(); }

 private:
  void OnShow() override { _goalUI->Show(); }
  void OnRemove() override { Deinit(); }

  Ref<UiPackage::UiButton> _retry;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<GoalsUi> _goalUI;
  Ref<Node> _infiniteLivesIcon;
};

// Leads from the lose screen to a retry, which needs a life, or out of the level. It lives for one loss.
class LoseLevelScreenController : public Object, public LoseScreen {
 public:
  LoseLevelScreenController(Ref<LevelsBasedGameplay> gameplay, Ref<LivesSystem> livesSystem);
  ~LoseLevelScreenController() override;

  void ShowScreen(Action onRetry, Action onClose) override;

 private:
  void Retry();
  void ChooseBoosters();
  void RetryGameplay();
  void Close();
  void CloseScreen(Action callback);

  Ref<LevelsBasedGameplay> _gameplay;
  Ref<LivesSystem> _livesSystem;
  std::unique_ptr<PreLevelBoosterPopupController> _preLevelBoostersController;
  Ref<LoseLevelScreen> _loseLevelScreen;
  Action _onRetry;
  Action _onclose;
};

#pragma once

#include <functional>

#include "core/player/booster_types.h"
#include "engine/base/math.h"
#include "ui/screens/ui_screen.h"

class Animator;
class BoosterTutorialWaitOverPieceActionObserver;
class HighlightPiecesManager;
class Image;
class Label;
class LevelsBasedGameplay;
class PushButton;
class UiRect;

namespace Boosters {
class BoosterData;
}

// The overlay on which a booster is aimed. Touches pass through it to the board.
class BoosterSelectedUI : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Present(const Boosters::BoosterData& booster, bool canCancel);
  // Moves the selector that fraction of the way to a screen point.
  void MoveSelector(Vec2 screenPoint, float fraction);
  void SetSelectorPosition(Vec2 uiPoint);
  // Clears the view for the booster's effect.
  void HideScreen();

  PushButton& UseButton() const { return *_useButton; }
  PushButton& CancelButton() const { return *_cancelButton; }
  Node& SelectorRoot() const;
  HighlightPiecesManager& GetHighlightPiecesManager() const { return *_highlightPiecesManager; }
  // A booster's tutorial shows a piece to aim at; until it is picked, the booster cannot be used.
  bool AwaitsTutorialPick() const;

 private:
  void BuildTutorial(Node& screen);

  Ref<PushButton> _useButton;
  Ref<PushButton> _cancelButton;
  Ref<Image> _boosterImage;
  Ref<Label> _boosterName;
  Ref<Label> _boosterDescription;
  Ref<UiRect> _selectorRoot;
  Ref<HighlightPiecesManager> _highlightPiecesManager;
  Ref<Animator> _animator;
  Ref<BoosterTutorialWaitOverPieceActionObserver> _tutorialPick;
};

// Lets the player aim the selected booster, and use it or put it back.
class BoosterSelectedController : public Object {
 public:
  void Init(LevelsBasedGameplay& gameplay, std::function<void(Boosters::BoosterTypes)> onTriggerBooster);
  // Drops an open overlay without its callback.
  void Deinit();
  // `onSelectionFinished` runs once the overlay has gone, used or not.
  void SelectBooster(Boosters::BoosterData& booster, Action onSelectionFinished);
  void RemoveBoosterSelectedScreen();
  bool IsBoosterSelected() const { return static_cast<bool>(_selectedBooster); }
  void OnFrame();
  void SetSelectorPosition(Vec2 uiPoint) {
    if (_boosterSelectedUI) _boosterSelectedUI->SetSelectorPosition(uiPoint);
  }

  // Only the first selection of an attempt can be a tutorial.
  bool firstBoosterUsedInLevel = true;

 private:
  bool DecideTutorial();
  void ListenToInput();
  void MovePosition(Vec2 screenPoint);
  bool IsInsideBoard(Vec2 screenPoint) const;
  void RefreshSelection();
  void OnUseBoosterButtonPressed();
  void OnCancelBoosterButtonPressed();
  void OnTriggerFinished();
  void CloseOverlay(Action onClosed);

  Ref<LevelsBasedGameplay> _gameplay;
  Ref<BoosterSelectedUI> _boosterSelectedUI;
  Ref<Boosters::BoosterData> _selectedBooster;
  Ref<Node> _previewInstance;
  Bounds _boardBounds;
  std::function<void(Boosters::BoosterTypes)> _onTriggerBooster;
  Action _onSelectionFinished;
  SubscriptionGroup _input;
  bool _triggeringBooster = false;
  Vec2 _lastMousePos{0};
  float _checkSelectedBallsTime = 0;
};

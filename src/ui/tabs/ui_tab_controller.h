#pragma once

#include "engine/animation/tween.h"
#include "engine/base/math.h"
#include "ui/tabs/ui_tab_group.h"

class UiRect;

// Scrolls a tab group's strip of panels to the selected one. The first selection jumps there.
class UITabControllerBase : public Component {
 public:
  virtual void Reset();
  virtual void Show();
  virtual void OnTabButtonUnselected(UiPackage::UITabButton& /*button*/) {}
  virtual void OnTabButtonSelected(UiPackage::UITabButton& button);

  // Set in the template.
  Ref<UiPackage::UITabGroup> _uiTabGroup;
  float _contentScrollDuration = 0.5f;

 protected:
  virtual void OnScrollComplete();

  Ref<UiPackage::UITabButton> _selectedButton;

 private:
  Tween _contentTabAnimation;
};

// Also slides a highlight behind the selected header, and turns pages by a swipe.
class UITabController : public UITabControllerBase {
 public:
  void OnSwipeDelta(Vec2 delta);
  void OnFrame() override;

  // Set in the template.
  Ref<UiRect> _selectedBackground;
  float _selectionFollowSpeedFactor = 7;

 private:
  void OnScrollComplete() override;

  bool _needSetupSelectedBackground = true;
};

#pragma once

#include <vector>

#include "engine/scene/component.h"

class PushButton;
class UITabControllerBase;

namespace ZUVududo {
class MBTweenAnimation;
}

namespace UiPackage {

// The header of one tab, somewhere below its group.
class UITabButton : public Component {
 public:
  void SimulatePressed();
  void Select(bool animated);
  void Unselect(bool animated);
  void OnCreated() override;
  void OnActivated() override;

  // Set in the template.
  Ref<PushButton> selectButton;
  Ref<ZUVududo::MBTweenAnimation> selectedAnimation;  // Optional.
};

// The headers and the panels of a tabbed page. The panels stand side by side under one parent.
class UITabGroup : public Component {
 public:
  void OnTabButtonSelected(UITabButton& button);
  void OnForceSelectTabButton(int index);
  void SelectFirstActiveButton();
  // Forgets the selection; nothing changes to the eye.
  void Reset() { _selectedButton = nullptr; }

  float GetTabContentWidth() const { return _uiWidth; }
  // -1 for a stranger; null out of range.
  int GetIndexOfTabButton(Ref<UITabButton> button) const;
  Ref<UITabButton> GetTabButtonFomIndex(int index) const;
  Ref<Node> GetTabContentAt(int index) const;
  void SetTabContentActive(int index, bool active);
  void SetTabContentActive(Ref<UITabButton> button, bool active);
  void DisableAllTabContent();
  void EnableAllTabContent();
  void OnStarted() override;

  // Set in the template.
  Ref<UITabControllerBase> _uiTabController;  // Optional.
  std::vector<Ref<UITabButton>> _tabButtons;
  std::vector<Ref<Node>> _tabContent;
  Ref<UITabButton> _defaultSelectedButton;  // Optional.

 private:
  Ref<UITabButton> _selectedButton;
  float _uiWidth = 0;
  bool _isFirstStart = true;
};

}  // namespace UiPackage

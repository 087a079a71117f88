/*
 * Runs a row of tabs whose panels lie side by side on a strip. A press, real or simulated, goes
 * through the button's click signal to the group, which swaps the highlighted button and tells the
 * controller; the controller scrolls the strip to the matching panel. All panels are active during
 * the scroll, and only the selected one after it. Swipes take the same path by pressing the
 * neighbouring tab.
 */
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "ui/tabs/ui_tab_controller.h"
#include "ui/tabs/ui_tab_group.h"
#include "ui/tweens/mb_tween_animation.h"

namespace {

constexpr float kSwipeSidewaysShare = 0.7f;

// Null for an index out of range, so callers can pass on the -1 of a button that was not found.
template <class T>
Ref<T> ItemAt(const std::vector<Ref<T>>& items, int index) {
  return index >= 0 && index < std::ssize(items) ? items[index] : nullptr;
}

void TriggerIfAnimated(PushButton& button, std::string_view trigger) {
  if (const Ref<Animator> animator = button.GetNode().Get<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

namespace UiPackage {

void UITabButton::OnCreated() {
  if (selectedAnimation) selectedAnimation->SetBeginStateImmediately();
}

void UITabButton::OnActivated() {
  // SimulatePressed reaches the group through this subscription alone, so a press fired before it
  // exists selects nothing.
  OwnWhileActive(selectButton->Clicked.Subscribe(
      [this] { GetNode().GetInParents<UITabGroup>()->OnTabButtonSelected(*this); }));
}

void UITabButton::SimulatePressed() { selectButton->Clicked.Fire(); }

void UITabButton::Select(bool animated) {
  TriggerIfAnimated(*selectButton, "TabSelected");
  if (!selectedAnimation) return;
  // A button on an inactive node jumps to the end state even when animation was asked for.
  animated&& GetNode().IsActive() ? selectedAnimation -> SetEndState()
                                  : selectedAnimation->SetEndStateImmediately();
}

void UITabButton::Unselect(bool animated) {
  TriggerIfAnimated(*selectButton, "TabUnselected");
  if (!selectedAnimation) return;
  animated ? selectedAnimation->SetBeginState() : selectedAnimation->SetBeginStateImmediately();
}

void UITabGroup::OnStarted() {
  // The first panel's width serves for all, and at() throws if there are no panels.
  _uiWidth = UiRect::Of(*_tabContent.at(0)).Width();
  if (_defaultSelectedButton) _defaultSelectedButton->SimulatePressed();
  for (size_t index = 0; index < _tabContent.size(); ++index) {
    // With a width of 800 the panels stand at 0, 800 and 1600.
    _tabContent[index]->SetLocalPosition({_uiWidth * index, 0, 0});
  }
}

void UITabGroup::OnTabButtonSelected(UITabButton& button) {
  if (_selectedButton.Get() == &button) return;
  if (_selectedButton) {
    _selectedButton->Unselect(true);
    if (_uiTabController) _uiTabController->OnTabButtonUnselected(*_selectedButton);
  }
  button.Select(!std::exchange(_isFirstStart, false));
  if (_uiTabController) _uiTabController->OnTabButtonSelected(button);
  // Stored last, so during both controller calls the group still holds the previous button.
  _selectedButton = button;
}

void UITabGroup::OnForceSelectTabButton(int index) {
  if (const Ref<UITabButton> button = GetTabButtonFomIndex(index)) button->SimulatePressed();
}

void UITabGroup::SelectFirstActiveButton() {
  const auto first =
      std::ranges::find_if(_tabButtons, [](const auto& tab) { return tab->GetNode().IsActiveSelf(); });
  // Selects directly, without the click signal, so it does not depend on the button's
  // subscription.
  if (first != _tabButtons.end()) OnTabButtonSelected(**first);
}

int UITabGroup::GetIndexOfTabButton(Ref<UITabButton> button) const {
  const auto found = std::ranges::find(_tabButtons, button);
  return found == _tabButtons.end() ? -1 : int(found - _tabButtons.begin());
}

Ref<UITabButton> UITabGroup::GetTabButtonFomIndex(int index) const { return ItemAt(_tabButtons, index); }

Ref<Node> UITabGroup::GetTabContentAt(int index) const { return ItemAt(_tabContent, index); }

void UITabGroup::SetTabContentActive(int index, bool active) {
  if (const Ref<Node> panel = GetTabContentAt(index)) panel->SetActive(active);
}

void UITabGroup::SetTabContentActive(Ref<UITabButton> button, bool active) {
  SetTabContentActive(GetIndexOfTabButton(button), active);
}

void UITabGroup::DisableAllTabContent() {
  for (const Ref<Node>& panel : _tabContent) panel->SetActive(false);
}

void UITabGroup::EnableAllTabContent() {
  for (const Ref<Node>& panel : _tabContent) panel->SetActive(true);
}

}  // namespace UiPackage

void UITabControllerBase::Reset() {
  _uiTabGroup->Reset();
  // A scroll that merely stopped would leave the strip between two panels for good.
  _contentTabAnimation.Complete();
}

void UITabControllerBase::Show() {
  if (_selectedButton) _selectedButton->SimulatePressed();
}

void UITabControllerBase::OnTabButtonSelected(UiPackage::UITabButton& button) {
  if (_selectedButton.Get() == &button) return;
  // The first selection has no panel to scroll from, so the strip goes to its place in no time.
  const float duration = _selectedButton ? _contentScrollDuration : 0;
  _selectedButton = button;
  // A scroll from the first tab to the third passes the second, so every panel has to be on until
  // OnScrollComplete.
  _uiTabGroup->EnableAllTabContent();
  ui::UpdateLayout();

  const Ref<Node> strip = _uiTabGroup->GetTabContentAt(0)->Parent();
  Vec3 place = strip->LocalPosition();
  // Only x changes: the tab at index 2 with a width of 800 puts the strip at -1600.
  place.x = -_uiTabGroup->GetIndexOfTabButton(button) * _uiTabGroup->GetTabContentWidth();
  // Pressing another tab in mid-scroll drops the old movement, so that two of them don't pull at
  // the strip and the old one doesn't switch panels off early.
  _contentTabAnimation.Kill();
  _contentTabAnimation =
      tween::MoveLocal(strip, place, duration, Ease::OutCirc).OnComplete([this] { OnScrollComplete(); });
}

void UITabControllerBase::OnScrollComplete() {
  _uiTabGroup->DisableAllTabContent();
  _uiTabGroup->SetTabContentActive(_selectedButton, true);
}

void UITabController::OnScrollComplete() {
  UITabControllerBase::OnScrollComplete();
  // The highlight takes its width from the selected button once, after the first scroll; until
  // then OnFrame leaves it alone.
  if (std::exchange(_needSetupSelectedBackground, false)) {
    _selectedBackground->SetWidth(UiRect::Of(_selectedButton->GetNode()).Width());
  }
}

void UITabController::OnSwipeDelta(Vec2 delta) {
  const float sideways = math::Normalized(delta).x;
  // A swipe of (3, 4) has a sideways share of 0.6 and is ignored; (4, 3) has 0.8 and counts.
  if (std::abs(sideways) <= kSwipeSidewaysShare) return;
  // A swipe to the right goes to the previous tab. On the first tab that asks for index -1, which
  // finds no button and changes nothing.
  _uiTabGroup->OnForceSelectTabButton(_uiTabGroup->GetIndexOfTabButton(_selectedButton) +
                                      (sideways > 0 ? -1 : 1));
}

void UITabController::OnFrame() {
  // The flag is cleared only when a scroll ends, by which time a button has been selected for the
  // lines below to follow.
  if (_needSetupSelectedBackground) return;
  Node& highlight = _selectedBackground->GetNode();
  Vec3 target = _selectedButton->GetNode().Position();
  target.y = highlight.Position().y;
  // Covers a share of the remaining distance each frame, so the highlight slows as it nears the
  // button: a factor of 10 at 0.02 seconds gives a fifth.
  highlight.SetPosition(
      math::Lerp(highlight.Position(), target, _selectionFollowSpeedFactor * frame::Delta()));
}

/*
 * Carries a screen through showing, focus, closing and removal, and calls a virtual hook at the
 * end of each step. InitCanvas must come first, because the other steps use the canvas and its
 * group without checking them. Input, alpha and sorting go through these two components as well.
 */
#include "ui/screens/ui_screen.h"

#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "look/kit.h"

namespace UiPackage {

bool UiScreen::IsShown() const { return _screenCanvas && _screenCanvas->IsEnabled(); }

void UiScreen::InitCanvas() {
  _screenCanvas = GetNode().Get<Canvas>();
  _screenCanvasGroup = GetNode().Get<CanvasGroup>();
  // A new screen stays unseen until Show, even while its hooks and init action run.
  ActiveCanvas(false);
  OnInitCanvas();
}

void UiScreen::Show() {
  if (playSounds) SoundsSystem::Play("window_open");
  ActiveCanvas(true);
  GetNode().SetActive(true);
  Start(ChangeSorting(_overrideSortingLayer > 0));
  OnShow();
}

Task<> UiScreen::ChangeSorting(bool overrideSorting) {
  co_await NextFrame();
  _screenCanvas->SetOverrideSorting(overrideSorting);
  // Whether to override was decided in Show, but the layer is read here, a frame later. Layers of
  // 0 and below give no override and order 0.
  _screenCanvas->SetSortingOrder(overrideSorting ? _overrideSortingLayer : 0);
}

void UiScreen::Hide() {
  ActiveCanvas(false);
  GetNode().SetActive(false);
  OnHide();
}

void UiScreen::Remove() {
  // Listeners hear of the removal while the screen is still active and its canvas has not been
  // switched off.
  _onDestroyListeners.Fire(*this);
  ActiveCanvas(false);
  GetNode().SetActive(false);
  OnRemove();
}

// Does not hide the screen, so that it stays in sight for a closing transition; Hide and Remove
// are separate steps.
void UiScreen::CloseScreen() {
  _isScreenReady = false;
  if (playSounds) SoundsSystem::Play("window_close");
  OnClose();
}

void UiScreen::Focused() {
  _isScreenReady = true;
  if (autoManageInteraction) EnableInput();
  OnFocused();
}

void UiScreen::Unfocused(UiScreen& topScreen) {
  _isScreenReady = false;
  // A screen that clears autoManageInteraction keeps its input as it is when the focus changes.
  if (autoManageInteraction) DisableInput();
  OnUnfocused(topScreen);
}

void UiScreen::UpdateScreen() {
  if (IsShown()) OnUpdate();
}

void UiScreen::EnableInput() { _screenCanvasGroup->receivesInput = true; }

void UiScreen::DisableInput() { _screenCanvasGroup->receivesInput = false; }

void UiScreen::ActiveCanvas(bool enabled) { _screenCanvas->SetEnabled(enabled); }

float UiScreen::GetAlpha() const { return _screenCanvasGroup->Alpha(); }

void UiScreen::SetAlpha(float alpha) { _screenCanvasGroup->SetAlpha(alpha); }

Subscription UiScreen::RegisterOnDestroyListener(std::function<void(UiScreen&)> listener) {
  // An empty listener gives an empty subscription instead of failing when the event fires.
  return listener ? _onDestroyListeners.Subscribe(std::move(listener)) : Subscription();
}

look::PopupParts UiScreen::BuildPopup(Node& root, std::string titleTerm) {
  return BuildPopup(root, std::move(titleTerm), look::Purple);
}

look::PopupParts UiScreen::BuildPopup(Node& root, std::string titleTerm, Color ribbonColor) {
  // UiSystem reads this flag to decide whether to put the shared background under the screen.
  _usesBlackAlphaBackground = true;
  AddFadeTransition();
  return look::Popup(root, std::move(titleTerm), ribbonColor);
}

void UiScreen::AddFadeTransition(float seconds) {
  _transitions.push_back(std::make_shared<UiTransitionDefFade>(seconds));
}

void UiScreenBackground::Build(Node& root) {
  // The background is shown along with popups and would otherwise add its own sound to theirs.
  playSounds = false;
  AddFadeTransition();
  look::Backdrop(look::Screen(root));
}

}  // namespace UiPackage

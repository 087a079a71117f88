/*
 * Lays out the publisher's overlay once and then hands its nodes to AD as ad slots. Build comes
 * first, because the show methods dereference the nodes it stores. showExitPanel opens the message
 * ad, closes the floating one and raises the panel, whose popup either hides itself again or ends
 * the app.
 */
#include "publisher/ui/kx_ui_controller.h"

#include "engine/ui/push_button.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "publisher/sdk/tool_manager.h"

namespace {

constexpr float kCameraDepth = 900;

}  // namespace

void KxUiController::Build(Node& root) {
  const look::Widget canvas = look::OverlayCanvas(root, kCameraDepth);
  adHt = look::Group(canvas, "FloatingAd", {200, 200}).Pin(anchor::Left, 20, 300);
  CommonMsg = look::Group(canvas, "MessageAd", {900, 420}).Pin(anchor::Bottom, 0, 40);
  CommonLittleMsg = look::Group(canvas, "SmallMessageAd", {900, 220}).Pin(anchor::Bottom, 0, 40);
  ExitPanel = look::Group(canvas, "ExitPanel").Fill().Hidden();
  // Build creates the buttons that the popup's OnStarted subscribes to, so it has to run before
  // that.
  ExitPanel->Add<RetryQuitGamePopup>().Build(*ExitPanel);
}

void KxUiController::showExitPanel() {
  AD::OpenPlaque(ADName::None);
  ShowCommonMsg();
  HideADHT();
  ExitPanel->SetActive(true);
}

// False before Build, while there is no panel.
bool KxUiController::IsExitPanelShown() const { return ExitPanel && ExitPanel->IsActive(); }

void KxUiController::ShowCommonMsg() { AD::OpenMSGRect(*CommonMsg); }
void KxUiController::ShowCommonLittleMsg() { AD::OpenMSGRect(*CommonLittleMsg); }
void KxUiController::ShowADHT() { AD::OpenHutui(*adHt); }
void KxUiController::HideADHT() { AD::CloseHutui(); }

void RetryQuitGamePopup::Build(Node& root) {
  look::Backdrop(root);
  const auto popup = look::PopupWindow(root, "ID_EXIT_TITLE");
  look::Icon(popup.body, "icons/home", 240);
  look::Paragraph(popup.body, "ID_EXIT_TEXT");
  _ExitButton = look::Button(popup.footer, "Exit", look::Red, "ID_QUIT").Width(380);
  _ContinueButton = look::Button(popup.footer, "Stay", look::Green, "ID_EXIT_STAY").Width(380);
  _closeButton = popup.close;
}

void RetryQuitGamePopup::OnStarted() {
  Own(_ContinueButton->Clicked.Subscribe([this] { Close(); }));
  Own(_closeButton->Clicked.Subscribe([this] { Close(); }));
  Own(_ExitButton->Clicked.Subscribe([] { Kx::ToolManager::ApplicationExit(); }));
}

// Hides the panel instead of destroying it, so showExitPanel can raise it again, and closes the
// message ad opened with it.
void RetryQuitGamePopup::Close() {
  GetNode().SetActive(false);
  AD::CloseMSG();
}

/*
 * Connects the buttons of three popups to their callbacks and to closing. CloseButtonPopup and
 * GenericWarningPopup subscribe to clicks on each activation, while ComingSoon sets up its buttons
 * in Init. The warning runs its callback before it closes; the other two hand their closing
 * callback to CloseScreen.
 */
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/popups/close_button_popup.h"
#include "ui/popups/coming_soon.h"
#include "ui/popups/generic_warning_popup.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

void CloseButtonPopup::OnActivated() {
  UiScreen::OnActivated();
  OwnWhileActive(closeButton->Clicked.Subscribe([this] { Close(); }));
}

void CloseButtonPopup::Close() {
  // If no popup of this kind is on the stack, nothing is closed and `_onRemoved` does not run.
  if (UiSystem::GetStackedUiScreen<CloseButtonPopup>()) UiSystem::CloseScreen(*this, _onRemoved);
}

void GenericWarningPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_YOU_SURE_Q", look::Orange);
  // Hiding the corner button leaves Cancel and Confirm as the popup's own ways out, so that one of
  // the two callbacks is chosen.
  popup.close.Hidden();
  look::Icon(popup.body, "emoji:⚠", 200);
  _description = look::Paragraph(popup.body, "");
  _cancelButton = look::Button(popup.footer, "Cancel", look::Red, "ID_CANCEL").Width(380);
  _confirmButton = look::Button(popup.footer, "Confirm", look::Green, "ID_OK").Width(380);
}

void GenericWarningPopup::Init(std::string description, Action onConfirm, Action onCancel) {
  _description->SetText(std::move(description));
  _onConfirm = std::move(onConfirm);
  _onCancel = std::move(onCancel);
}

void GenericWarningPopup::OnActivated() {
  OwnWhileActive(_confirmButton->Clicked.Subscribe([this] { Answer(_onConfirm); }));
  OwnWhileActive(_cancelButton->Clicked.Subscribe([this] { Answer(_onCancel); }));
  UiScreen::OnActivated();
}

// Takes the callback by value, so it stays intact even if it calls Init and replaces the stored
// ones. An unset callback just closes the popup.
void GenericWarningPopup::Answer(Action answer) {
  CallIfSet(answer);
  UiSystem::CloseScreen(*this);
}

void ComingSoon::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_COMMING_SOON");
  look::Glow(look::Icon(popup.body, "emoji:🏆", 250));
  look::Paragraph(popup.body, "ID_COMING_SOON_DESC");
  _playBtn = look::Button(popup.footer, "Play", look::Green, "ID_PLAY_RANDOM_LEVEL").Width(600);
  _closeBtn = popup.close;
}

void ComingSoon::Init(Action playCallback, Action closeCallback) {
  const auto tracking = Orvalis::ServiceLocator::GetService<GameTrackingSystem>();
  _playBtn->Init([tracking, playCallback] {
    tracking->PlayRandomLevel();
    CallIfSet(playCallback);
  });
  _closeBtn->Init([this, closeCallback] { UiSystem::CloseScreen(*this, closeCallback); });
  // Each call of Init reports this, so Init belongs once to each showing.
  tracking->AllLevelsCompleted();
}

/*
 * Builds the settings popup and shows the state it is told. Build makes the widgets and keeps
 * references to them; Init must come after it, since it fills those widgets and connects the
 * buttons. The buttons that change settings go to the controller through Handlers, while the three
 * links open the publisher's pages directly. A switch does not turn itself on a tap: it waits
 * until the controller calls SetSoundsEnabled or SetHapticEnabled.
 */
#include "economy/settings/journey_settings_screen.h"

#include "core/tools/ui_fb_utils.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "online/backend/accounts/account_screens.h"
#include "publisher/sdk/core_manager.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr float kRowHeight = 140;
constexpr Vec2 kSwitchSize{230, 104};

// A strip with a picture and a name on its left; the control goes on its right.
look::Widget AddRow(Node& body, std::string_view icon, std::string term) {
  const look::Widget row = look::Well(body, {look::kPopupContentWidth, kRowHeight});
  look::Icon(row, icon, 88).Pin(anchor::Left, 24, 0);
  look::Text(row, std::move(term), 46).Pin(anchor::Left, 128, 0);
  return row;
}

// `side` is 1 for the knob on the right, -1 for the left.
look::Widget AddSwitchLook(Node& button, std::string term, Color color, float side) {
  const look::Widget track = look::Box(button, kSwitchSize, look::FlatBox(color, kSwitchSize.y / 2));
  // The track reaches 115 from its centre and the knob 63 + 42 = 105, which leaves a margin of 10,
  // the same as above and below it: (104 - 84) / 2.
  look::Box(track, {84, 84}, look::CardBox(look::White, 42)).At(side * 63, 0);
  look::Title(track, std::move(term), 42).At(side * -42, 0);
  return track;
}

}  // namespace

// Both looks are built on the same spot and neither is hidden here, so Show has to run before the
// popup is seen; Init sees to that.
void JourneySettingsScreen::Switch::Build(Node& row, std::string name) {
  const look::Widget area =
      look::Group(row, std::move(name), {kSwitchSize.x, look::kMinHitSize}).Pin(anchor::Right, -24, 0);
  button = area.Blocking().Clickable();
  enabledRoot = AddSwitchLook(area, "ID_SETTINGS_ON", look::Green, 1);
  disabledRoot = AddSwitchLook(area, "ID_SETTINGS_OFF", look::Grey, -1);
}

void JourneySettingsScreen::Switch::Show(bool on) const {
  enabledRoot->SetActive(on);
  disabledRoot->SetActive(!on);
}

void JourneySettingsScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SETTINGS");
  // The profile popup is narrower, and would leave this card's corner and close button peeking out.
  _hiddenByOthers = true;
  _closeButton = popup.close;
  popup.footer.Hidden();
  BuildProfile(popup.body);
  _sounds.Build(AddRow(popup.body, "icons/sound", "ID_SOUNDS_TOGGLE"), "Sounds");
  _haptic.Build(AddRow(popup.body, "icons/vibration", "ID_HAPTIC"), "Vibration");
  BuildLanguage(popup.body);
  BuildLinks(popup.body);
  // It hides itself where the platform has no Sign in with Apple.
  look::Button(popup.body, "AppleLogin", look::Ink, "", "emoji:🍎")
      .Width(look::kPopupContentWidth)
      .Add<LoginAppleButton>();
  // The id is longer than the card is wide at the smallest size, so it may take a second line.
  _userIDText =
      look::Paragraph(popup.body, "", look::kPopupContentWidth, look::Brown).FontSize(look::kMinTextSize);
}

void JourneySettingsScreen::BuildProfile(Node& body) {
  const look::Widget row = look::Row(body, 40);
  // The picture stays empty until Init calls UpdateEditInfo.
  _avatarImage = look::Icon(look::Card(row, {200, 200}, look::Sand), "", 172).At(0, 4);
  _editProfileButton =
      look::Button(row, "EditProfile", look::Blue, "ID_EDIT_PRIFLE_BUTTON", "icons/pencil").Width(540);
}

void JourneySettingsScreen::BuildLanguage(Node& body) {
  const look::Widget row = look::Well(body, {look::kPopupContentWidth, kRowHeight + 24});
  _languageArrowLeft =
      look::IconButton(row, "PreviousLanguage", look::Blue, "icons/back").Pin(anchor::Left, 16, 0);
  const look::Widget next =
      look::IconButton(row, "NextLanguage", look::Blue, "icons/back").Pin(anchor::Right, -16, 0);
  // The next arrow is the back icon turned round. The icon is taken as the button's first child,
  // so that order must hold.
  look::Widget(next->Child(0)).Rotate(180);
  _languageArrowRight = next;
  look::Caption(row, "ID_SETTINGS_LANGUAGE").At(0, 40);
  // The language's name is itself a localised term, so the controller has no name to pass when the
  // language changes.
  look::Text(row, "ID_SETTINGS_LANGUAGE_NAME", 58).At(0, -24);
}

// The three links and their gaps take 3 * 250 + 2 * 15 = 780, as wide as the profile row with 200
// + 40 + 540. A wider link has to be made up for by the others or by the gaps.
void JourneySettingsScreen::BuildLinks(Node& body) {
  const look::Widget row = look::Row(body, 15);
  const auto addLink = [&](std::string name, std::string term) {
    return look::Button(row, std::move(name), look::Purple, std::move(term))
        .Size(250, look::kMinHitSize)
        .FontSize(38);
  };
  _consentButton = addLink("Privacy", "ID_SDK_PRIVACY_TITLE");
  _YHYXButton = addLink("Agreement", "ID_SETTINGS_AGREEMENT");
  _YHFKButton = addLink("Feedback", "ID_SDK_FEEDBACK_TITLE");
}

void JourneySettingsScreen::Init(bool hapticEnabled, bool soundsEnabled, const Handlers& handlers,
                                 Sprite avatar, const std::string& userId) {
  SetHapticEnabled(hapticEnabled);
  SetSoundsEnabled(soundsEnabled);
  _closeButton->Init(handlers.close);
  _haptic.button->Init(handlers.toggleHaptic);
  _sounds.button->Init(handlers.toggleSounds);
  // These three are static functions and need nothing from the controller.
  _consentButton->Init(&Kx::CoreManager::OpenPrivacyPolicy);
  _YHYXButton->Init(&Kx::CoreManager::OpenUserAgreementByWeb);
  _YHFKButton->Init(&Kx::CoreManager::OpenFeedback);
  _editProfileButton->Init(handlers.editProfile);
  _languageArrowLeft->Init(handlers.previousLanguage);
  _languageArrowRight->Init(handlers.nextLanguage);
  SetUserID(userId);
  UpdateEditInfo(std::move(avatar));
}

// Init passes the id known so far, which can be empty before a login; the controller calls again
// when one succeeds.
void JourneySettingsScreen::SetUserID(const std::string& id) {
  _userIDText->SetTerm("ID_SETTINGS_USER_ID", id);
}

void JourneySettingsScreen::UpdateEditInfo(Sprite avatar) { _avatarImage->SetSprite(std::move(avatar)); }

const Sprite& JourneySettingsScreen::AvatarSprite() const { return _avatarImage->GetSprite(); }

// Static, as it touches the kept picture and no widget; PlayerInfoScreen has its own handler,
// which also updates its list of avatars.
void JourneySettingsScreen::OnLoginFBFinishes(bool success) {
  if (!success) return UiFBUtils::RemoveFBUserImage();
  UiFBUtils::UpdateFBUserImage();
}

/*
 * Edits the player's name and avatar and passes both on when Continue is pressed. Build makes the
 * field, the grid and the button; Init then fills them. Two fields carry the choice until the end:
 * _nameFieldStoredField, renewed when an edit ends, and _currentAvatar, moved by a click. The
 * social login may add or remove an avatar while the popup is open.
 */
#include "economy/settings/player_info_screen.h"

#include "core/components/scroll_rect_ensure_visible.h"
#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/services/service_locator.h"
#include "core/tools/ui_fb_utils.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "core/utils/list_extensions.h"
#include "engine/base/rng.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "online/backend/nakama_server_system.h"
#include "publisher/utils/sensitive_words.h"
#include "publisher/utils/text.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr int kAvatarColumns = 4;
constexpr float kAvatarSize = 168;

std::string DefaultName() {
  const int64_t now = Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
  return GameData::CutToLabel(localization::Format("ID_PLAYER_DEFAULT_NAME", now));
}

}  // namespace

void PlayerInfoScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_EDIT_PROFILE_TITLE");
  popup.close.Hidden();
  const look::Widget field =
      look::TextField(popup.body, "Name", "ID_PROFILE_NAME_HINT", look::kPopupContentWidth);
  look::Icon(field, "icons/pencil", 64).Pin(anchor::Right, -24, 0);
  _nameField = field;
  _nameField->maxCharacters = GameData::kMaxLengthLabel;
  Own(_nameField->Changed.Subscribe([this](const std::string&) { OnInputValueChanged(); }));
  Own(_nameField->EditEnded.Subscribe([this](const std::string& text) { OnUserNameChanged(text); }));

  look::Text(popup.body, "ID_DUELS_CHOOSE_AVATAR");
  // Three rows and a half, so that the list is seen to go on.
  const look::ScrollParts list = look::ScrollList(popup.body, {look::kPopupContentWidth, 680});
  _scrollRectEnsure = list.view;
  // A row takes 168 + 24 = 192, so after the padding of 12 the view of 680 holds (680 - 12) / 192,
  // about 3.5 rows. In width the grid needs 4 * 168 + 3 * 24 + 2 * 12 = 768.
  _scrollParent = look::Grid(list.content, kAvatarColumns, Vec2(kAvatarSize), 24).Padding(12);
  _continueButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
}

void PlayerInfoScreen::Init(const SettingsData& settingsData, const Sprite& currentAvatar,
                            std::vector<Sprite> avatarImages, ContinueCallback continueCallback) {
  _continueCallback = std::move(continueCallback);
  _continueButton->Init([this] { OnCloseButton(); });
  // The stored default is no name of the player's own: the field offers one, which a Continue keeps.
  _nameFieldStoredField = settingsData.HasChosenName() ? settingsData.PlayerName() : DefaultName();
  _nameField->SetText(_nameFieldStoredField);

  // The current picture goes in first, so it opens the list and is _avatars.front(); the next line
  // takes it out of the rest, or it would appear twice.
  if (settingsData.PlayerAvatar() != UiFBUtils::kFBAvatar) _currentAvatar = AddAvatar(currentAvatar, true);
  std::erase_if(avatarImages, [&](const Sprite& sprite) { return sprite.Key() == currentAvatar.Key(); });
  ListExtensions::Shuffle(avatarImages, rng::Cosmetic());
  for (const Sprite& sprite : avatarImages) AddAvatar(sprite, false);
  if (_currentAvatar) _scrollRectEnsure->CenterOnItem(UiRect::Of(_currentAvatar->GetNode()), 0, {});
}

Avatar& PlayerInfoScreen::AddAvatar(const Sprite& sprite, bool selected) {
  Avatar& avatar = Avatar::AddTo(*_scrollParent, kAvatarSize);
  avatar.Init(sprite, "", selected, !selected, [this](Avatar& clicked) { OnDuelAvatarClicked(clicked); });
  _avatars.emplace_back(avatar);
  return avatar;
}

void PlayerInfoScreen::OnLoginFBFinishes(bool success) {
  if (success) {
    // The picture arrives later and the popup may have closed by then, so the callback holds a Ref
    // and tests it.
    UiFBUtils::UpdateFBUserImage([screen = Ref<PlayerInfoScreen>(this)] {
      if (screen) screen->OnFBImageCreated(UiFBUtils::LoadFBTexture());
    });
    return;
  }
  // Must come before the avatar is destroyed, as it moves the tick from this avatar to another.
  RemoveFBAvatar();
  if (_fbAvatar) _fbAvatar->GetNode().Destroy();
  _fbAvatar = {};
  UiFBUtils::RemoveFBUserImage();
}

void PlayerInfoScreen::OnFBImageCreated(const Texture& texture) {
  if (!texture) return;
  Avatar& avatar = Avatar::AddTo(*_scrollParent, kAvatarSize);
  avatar.InitFB(texture, "", false, true, [this](Avatar& clicked) { OnDuelAvatarClicked(clicked); });
  _fbAvatar = avatar;
  _avatars.emplace_back(avatar);
  // Index 1 needs another avatar to stand behind. In _avatars the picture stays last, so the order
  // there differs from the order on the screen.
  if (_scrollParent->Children().size() > 1) avatar.GetNode().SetSiblingIndex(1);
}

void PlayerInfoScreen::RemoveFBAvatar() {
  if (!_fbAvatar || _fbAvatar != _currentAvatar) return;
  // Taken out first, or front() could be the avatar that is leaving.
  std::erase(_avatars, _fbAvatar);
  if (_avatars.empty()) return void(_currentAvatar = {});
  OnDuelAvatarClicked(*_avatars.front());
  SettingsData& settings = PlayerData::Current().GetSettingsData();
  // Stored at once, without waiting for Continue; the name is passed back unchanged along with the
  // new avatar.
  settings.SetPlayerName(settings.PlayerName(), _avatars.front()->AvatarName());
}

void PlayerInfoScreen::OnUserNameChanged(const std::string& text) {
  // Text of blanks alone is refused and the last accepted name returns: after "Ann", typing "  "
  // gives "Ann" again.
  if (!Kx::IsBlank(text)) _nameFieldStoredField = SensitiveWords::This().SerachFilterWordAndReplace(text);
  _nameField->SetText(_nameFieldStoredField);
  OnInputValueChanged();
}

void PlayerInfoScreen::OnInputValueChanged() {
  _continueButton->SetInteractable(!_nameField->GetText().empty());
}

void PlayerInfoScreen::OnDuelAvatarClicked(Avatar& avatar) {
  if (_currentAvatar) {
    _currentAvatar->ShowTick(false);
    _currentAvatar->ShowUnselected(true);
  }
  _currentAvatar = avatar;
  avatar.ShowTick(true);
  avatar.ShowUnselected(false);
}

void PlayerInfoScreen::OnCloseButton() {
  // Ending the edit first lets unfinished typing reach _nameFieldStoredField before it is copied
  // below.
  _nameField->EndEditing();
  // No selected avatar means that the player keeps the social picture, so its name is reported.
  const std::string avatarName = _currentAvatar ? _currentAvatar->AvatarName() : UiFBUtils::kFBAvatar;
  // Copies are captured, not this, since the callback runs once the popup has gone.
  UiPackage::UiSystem::CloseScreen<PlayerInfoScreen>(
      [callback = _continueCallback, name = _nameFieldStoredField, avatarName] {
        CallIfSet(callback, name, avatarName);
        // Comes second, so that the account is updated after the callback has had its turn to
        // store the choice.
        Orvalis::ServiceLocator::GetService<NakamaServerSystem>()->UpdatePlayerAccount();
      });
}

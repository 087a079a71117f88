/*
 * Builds a framed picture with a dimming overlay, a tick and an optional name, and changes these
 * parts on request. AddTo creates the parts and keeps references to them; Init then fills them and
 * sets the tap listener. The selection and the name are not stored apart, but read back from the
 * tick and the label.
 */
#include "ui/widgets/avatar.h"

#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/tuning/game_data.h"
#include "core/utils/picture_extensions.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/widgets/ui_button.h"

Avatar& Avatar::AddTo(Node& parent, float size, bool withName) {
  // The frame and the overlay share this radius so that their corners match; a size of 100 gives
  // 24.
  const float radius = size * 0.24f;
  const look::Widget frame = look::Box(parent, Vec2(size), look::CardBox(look::Sand, radius)).Named("Avatar");
  Avatar& avatar = frame.Add<Avatar>();
  avatar._button = frame.Clickable();
  avatar._image = look::Icon(frame, "", size * 0.86f).At(0, size * 0.02f);
  avatar._unselectedImage =
      look::Box(frame, Vec2(size), look::FlatBox(look::Cream.WithAlpha(0.5f), radius)).Hidden();
  avatar._tick = look::Icon(frame, "goals/done", size * 0.4f).Pin(anchor::BottomRight, 10, -10).Hidden();
  // Without a name the reference stays null, which SetName and Name check for.
  if (withName) avatar._nameLbl = look::Title(frame, "", look::kCaptionSize).Straddle(anchor::Bottom, 0, -34);
  return avatar;
}

void Avatar::Init(Sprite sprite, std::string name, bool tick, bool unselected, Listener onButton) {
  // The listener receives the avatar itself, so one listener can serve a whole row of them.
  _button->Init([this, onButton] { CallIfSet(onButton, *this); });
  SetImage(std::move(sprite));
  SetName(std::move(name));
  ShowTick(tick);
  ShowUnselected(unselected);
}

void Avatar::InitFB(const Texture& picture, std::string name, bool tick, bool unselected, Listener onButton) {
  Init({}, std::move(name), tick, unselected, std::move(onButton));
  SetFBImage(picture);
}

void Avatar::SetImage(Sprite sprite) { _image->SetSprite(std::move(sprite)); }

void Avatar::SetFBImage(const Texture& picture) { SetImage(EngineExtensions::ToSprite(picture)); }

void Avatar::SetName(std::string name) {
  if (_nameLbl) _nameLbl->SetText(std::move(name));
}

void Avatar::ShowTick(bool show) { _tick->SetActive(show); }

void Avatar::ShowUnselected(bool show) { _unselectedImage->SetActive(show); }

void Avatar::DisableButton() { _button->SetEnabled(false); }

const Sprite& Avatar::AvatarSprite() const { return _image->GetSprite(); }

std::string Avatar::AvatarName() const {
  const std::string& key = AvatarSprite().Key();
  // A key of "faces/avatarFace3" gives "avatarFace3". Without a slash rfind returns npos, and
  // adding 1 wraps to 0, so the whole key is returned.
  return key.substr(key.rfind('/') + 1);
}

std::string Avatar::Name() const { return _nameLbl ? _nameLbl->GetText() : ""; }

bool Avatar::IsSelected() const { return _tick->IsActiveSelf(); }

void PlayerAvatarSprite::OnStarted() {
  // Needs an Image on the same node. The choice is read once, at the start, so a later change of
  // avatar does not show here.
  GetNode().Get<Image>()->SetSprite(
      GameData::Get().GetAvatarSprite(PlayerData::Current().GetSettingsData().PlayerAvatar()));
}

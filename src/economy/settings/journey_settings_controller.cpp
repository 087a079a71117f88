/*
 * Stands between the settings popup and what it changes: the stored settings, the localisation,
 * the sounds and the backend's user id. Construction puts the stored values in order and starts
 * listening for logins; Open shows the popup, and InitScreen gives it the current values and the
 * callbacks for its buttons. The user id is kept here because a login can finish while no popup is
 * shown.
 */
#include "economy/settings/journey_settings_controller.h"

#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/while_alive.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "economy/settings/journey_settings_screen.h"
#include "economy/settings/player_info_screen.h"
#include "engine/base/rng.h"
#include "engine/engine.h"
#include "engine/ui/localization.h"
#include "level/states/main_scene.h"
#include "online/backend/nakama_server_system.h"
#include "online/tavik/halvex_tavik.h"
#include "publisher/ads/ad.h"
#include "publisher/ui/kx_ui_controller.h"
#include "ui/screens/ui_system.h"

using UiPackage::UiSystem;

namespace {

SettingsData& Settings() { return PlayerData::Current().GetSettingsData(); }

NakamaServerSystem& Backend() { return *Orvalis::ServiceLocator::GetService<NakamaServerSystem>(); }

// The settings hold the picture's short name, not a sprite, so the sprite is looked up again by
// that name.
Sprite StoredAvatar() { return GameData::Get().GetAvatarSprite(Settings().PlayerAvatar()); }

// The code comes by value because InitLanguages passes the settings' own string, the one that is
// written to here.
void ChangeLanguage(std::string code) {
  localization::SetLanguage(code);
  Main::SetupTimeUtilsLanguage();
  Settings().SetLanguage(std::move(code));
  GameData::Get().ClearOpponentNames();
}

}  // namespace

JourneySettingsController::JourneySettingsController() {
  InitLanguages();
  // The login may have finished before this controller was made; the subscription below tells of
  // later ones.
  if (Backend().IsAuthenticated()) UpdateUserID();
  _authentications = Backend().OnAuthenticated().Subscribe([this] { UpdateUserID(); });
  if (Settings().PlayerName().empty()) Settings().SetPlayerName(SettingsData::kDefaultPlayerName);
  ChooseAvatarOnce();
}

// A player who has not chosen a picture gets one of the game's, once, and keeps it on every screen; the
// opponents' faces are chosen without it.
void JourneySettingsController::ChooseAvatarOnce() {
  const std::vector<Sprite>& avatars = GameData::Get().AvatarImages();
  if (!Settings().PlayerAvatar().empty() || avatars.empty()) return;
  const std::string& key = avatars[rng::Cosmetic().Range(0, int(avatars.size()))].Key();
  // Keeps what follows the last slash: "a/b/cat" becomes "cat". Without a slash rfind gives npos,
  // npos + 1 wraps to 0, and the whole key is kept.
  Settings().SetPlayerAvatar(key.substr(key.rfind('/') + 1));
}

void JourneySettingsController::InitLanguages() {
  const std::string& stored = Settings().Language();
  if (!stored.empty() && stored != localization::Language()) ChangeLanguage(stored);
}

void JourneySettingsController::Open(Action onClose) {
  // InitScreen works on the screen it is given, so it does not depend on this field having been
  // set yet.
  _settingsScreen =
      UiSystem::ShowScreen<JourneySettingsScreen>(WhileAlive(this, &JourneySettingsController::InitScreen));
  _onClose = std::move(onClose);
  KxUiController::This().ShowCommonMsg();
}

void JourneySettingsController::InitScreen(JourneySettingsScreen& screen) {
  using Self = JourneySettingsController;
  screen.Init(Settings().VibrationActive(), Settings().SoundsActive(),
              {.toggleHaptic = WhileAlive(this, &Self::ToggleHaptic),
               .toggleSounds = WhileAlive(this, &Self::ToggleSounds),
               .close = WhileAlive(this, &Self::CloseScreen),
               .editProfile = WhileAlive(this, &Self::EditProfile),
               .previousLanguage = WhileAlive(this, &Self::LanguageLeftArrow),
               .nextLanguage = WhileAlive(this, &Self::LanguageRightArrow)},
              StoredAvatar(), _userID);
}

void JourneySettingsController::CloseScreen() {
  // The exchange empties _onClose, so a second close cannot hand on the same callback again.
  UiSystem::CloseScreen<JourneySettingsScreen>(std::exchange(_onClose, nullptr));
  AD::CloseMSG();
}

void JourneySettingsController::UpdateUserID() {
  _userID = Backend().UserId();
  if (_settingsScreen) _settingsScreen->SetUserID(_userID);
}

void JourneySettingsController::ToggleHaptic() {
  Settings().SetVibrationActive(!Settings().VibrationActive());
  _settingsScreen->SetHapticEnabled(Settings().VibrationActive());
}

void JourneySettingsController::ToggleSounds() {
  SoundsSystem::ToggleSounds();
  _settingsScreen->SetSoundsEnabled(Settings().SoundsActive());
}

// The place in the list is looked up each time, since another controller may have changed the language.
void JourneySettingsController::StepLanguage(int step) {
  const auto& languages = localization::Languages();
  const auto current =
      std::ranges::find(languages, localization::Language(), &localization::LanguageInfo::code);
  const auto count = std::ssize(languages);
  // Adding count keeps the sum from going below zero: with 5 languages, back from the first is (0
  // - 1 + 5) % 5 = 4, and forward from the last is (4 + 1 + 5) % 5 = 0. A language missing from
  // the list counts as index 5, so a step forward lands on 1. The list must not be empty, since
  // count is the divisor.
  ChangeLanguage(languages[(current - languages.begin() + step + count) % count].code);
}

void JourneySettingsController::EditProfile() {
  UiSystem::ShowScreen<PlayerInfoScreen>()->Init(
      Settings(), _settingsScreen->AvatarSprite(), GameData::Get().AvatarImages(),
      WhileAlive(this, &JourneySettingsController::OnPlayerInfoScreenClosed));
}

void JourneySettingsController::OnPlayerInfoScreenClosed(std::string playerName, std::string playerAvatar) {
  if (!_settingsScreen) return;
  Settings().SetPlayerName(std::move(playerName), std::move(playerAvatar));
  // StoredAvatar reads the name stored by the line above, so the order matters.
  _settingsScreen->UpdateEditInfo(StoredAvatar());
}

void JourneySettingsController::ShowGDPRSettings() {
  HalvexTavik::HideCrossPromo();
  // The cross promotion is hidden first, and the function that shows it again is handed over as
  // the callback.
  HalvexTavik::ShowGDPRSettings(&HalvexTavik::ShowCrossPromo);
}

void JourneySettingsController::RestorePurchases() {
  using Halvex::Tavik::Core::RestorePurchasesResult;
  HalvexTavik::RestorePurchases([](RestorePurchasesResult result) {
    if (result != RestorePurchasesResult::SuccessRestorationProcess) return;
    UiSystem::ShowScreen<ShopPurchaseSuccessPopup>(
        [](ShopPurchaseSuccessPopup& popup) { popup.Init(TransactionLocation::NoAds, nullptr, nullptr); });
  });
}

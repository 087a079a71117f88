/*
 * Walks the player through linking an Apple identity to the game account and taking it off again.
 * A press on LoginAppleButton checks the network, then either opens the log-out warning or starts
 * a link through the backend's server object. MergeAccountsPopup lays two accounts side by side
 * and reports the choice through the callback given to Init. The provider's linked flag is the
 * shared state: the button copies it through a subscription and picks its label and its action
 * from that copy. Init writes into widgets that Build has made, so Build has to come first.
 */
#include "online/backend/accounts/account_screens.h"

#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "core/player/coins_data.h"
#include "core/player/player_data.h"
#include "core/player/player_progression_data.h"
#include "core/services/service_locator.h"
#include "core/utils/string_extensions.h"
#include "economy/purchases/no_connection_popup.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "engine/ui/localization.h"
#include "look/kit.h"
#include "online/backend/accounts/nakama_auth_provider.h"
#include "online/backend/client/lenient_json.h"
#include "online/backend/nakama_server_system.h"
#include "online/backend/storage/nakama_storage_service.h"
#include "online/network/web_request.h"
#include "ui/popups/generic_warning_popup.h"
#include "ui/screens/ui_system.h"

using Halvex::Nakama::AuthProviders::AppleAuthProvider;
using Halvex::Nakama::AuthProviders::SignInWithApple;
using Halvex::Nakama::Server::AccountMergeOption;
using Halvex::Nakama::Server::NakamaConstants;
using UiPackage::UiSystem;

// ---- Account view

void MergingAccountDetailsView::Build(Node& card, std::string titleTerm) {
  look::Text(card, std::move(titleTerm), 44, look::Purple);
  _cityBadge = look::Icon(card, "emoji:🏙", 130);
  _cityName = look::Text(card, "", 42);
  const look::Widget people = look::Row(card, 12);
  look::Icon(people, "emoji:👥", 56);
  _peopleCount = look::Text(people, "0", 42);
  _levelLabel = look::Text(card, "", 46);
  _coinsCount = look::Amount(card, "icons/coin", "0", 60);
  _selectButton = look::Button(card, "Select", look::Green, "ID_KEEP").Width(300);
}

// The listener reads the callback at the moment of the press, so SetOnSelected may be called after
// activation. It is added on each activation and removed in OnDeactivated, otherwise a view
// activated twice would report one press twice.
void MergingAccountDetailsView::OnActivated() {
  _selectButton->AddListener([this] { CallIfSet(_onSelectedCallback); });
}

void MergingAccountDetailsView::OnDeactivated() {
  if (_selectButton) _selectButton->RemoveAllListeners();
}

// The initial name from the city settings is a localization term and has to be translated, while a
// name from a saved city is shown as it is.
void MergingAccountDetailsView::ShowCity(const std::string& name, int housedPeople) {
  const std::string& initialName = CityBuilder::Data::CityMetaSettings::Get().initial.name;
  if (name == initialName) {
    _cityName->SetTerm(name);
  } else {
    _cityName->SetText(name);
  }
  _peopleCount->SetText(std::to_string(housedPeople));
}

// Goes through the objects in any order and marks what it could show. A value that is no JSON
// object is skipped and leaves its flag false, so for local data it counts as absent. If a key
// comes twice, the later object wins.
void MergingAccountDetailsView::Fill(const std::vector<::Nakama::ApiStorageObject>& objects, bool localData) {
  bool hasCoins = false;
  bool hasLevel = false;
  bool hasCity = false;
  for (const ::Nakama::ApiStorageObject& object : objects) {
    const std::optional<Json> value = Json::TryParse(object.value);
    if (!value || !value->IsObject()) continue;
    if (object.key == NakamaConstants::CoinsStorageKey) {
      _coinsCount->SetText(StringExtensions::GetAmountDecimal(Nakama::lenient::Int(*value, "Count")));
      hasCoins = true;
    } else if (object.key == NakamaConstants::LevelStorageKey) {
      _levelLabel->SetText(localization::Translate("ID_LEVEL") + " " +
                           std::to_string(Nakama::lenient::Int(*value, "Level")));
      hasLevel = true;
    } else if (object.key == NakamaConstants::CityStateStorageKey) {
      CityBuilder::Data::CityState city;
      try {
        records::Read(*value, city);
      } catch (const DataError&) {
        continue;
      }
      // Reached only when the whole record was read. A city that fails to read leaves hasCity
      // false, and the local view then shows the initial city instead of half a record.
      ShowCity(city.Name(), city.TotalHousedPeople());
      _cityBadge->SetSprite(CityBuilder::Data::CityMetaSettings::Get().GetLevelInfo(city.GameLevel()).badge);
      hasCity = true;
    }
  }
  // The other account must not borrow this device's progress, so what its objects lack stays as
  // Build left it: empty level and city name, 0 people and 0 coins.
  if (!localData) return;
  PlayerData& player = PlayerData::Current();
  if (!hasCoins) _coinsCount->SetText(StringExtensions::GetAmountDecimal(player.GetCoinsData().Coins()));
  if (!hasLevel) {
    _levelLabel->SetText(localization::Translate("ID_LEVEL") + " " +
                         std::to_string(player.GetPlayerProgressionData().CurrentLevel()));
  }
  if (!hasCity) {
    const auto& initial = CityBuilder::Data::CityMetaSettings::Get().initial;
    ShowCity(initial.name, initial.housedPeople);
  }
}

std::string MergingAccountDetailsView::LevelText() const { return _levelLabel->GetText(); }
std::string MergingAccountDetailsView::CityText() const { return _cityName->GetText(); }
std::string MergingAccountDetailsView::PeopleText() const { return _peopleCount->GetText(); }
std::string MergingAccountDetailsView::CoinsText() const { return _coinsCount->GetText(); }

// ---- Merge popup

namespace {

constexpr float kCardGap = 24;
// Two cards and the gap between them fill the content width exactly: a content width of 800 would
// give (800 - 24) / 2 = 388 for each card.
constexpr float kCardWidth = (look::kPopupContentWidth - kCardGap) / 2;
constexpr float kCardHeight = 660;

}  // namespace

void MergeAccountsPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_CHOOSE_ACCOUNT", look::Blue);
  // Without the close button the popup's own controls lead only to KeepCurrent or KeepOther; it
  // never reports Cancel.
  popup.close.Hidden();
  look::Paragraph(popup.body, "ID_CHOOSE_ACCOUNT_DESC");
  const look::Widget row = look::Row(popup.body, kCardGap);
  const auto addView = [&](std::string name, std::string titleTerm) {
    const look::Widget card = look::Card(row, {kCardWidth, kCardHeight}, look::Sand).Named(std::move(name));
    card.AsColumn(14).Padding(24);
    MergingAccountDetailsView& view = card.Add<MergingAccountDetailsView>();
    view.Build(card, std::move(titleTerm));
    return Ref<MergingAccountDetailsView>(view);
  };
  _currentAccount = addView("ThisDevice", "ID_THIS_DEVICE");
  _otherAccount = addView("OtherAccount", "ID_OTHER_ACCOUNT");
}

void MergeAccountsPopup::Init(const std::vector<::Nakama::ApiStorageObject>& currentAccount,
                              const std::vector<::Nakama::ApiStorageObject>& otherAccount,
                              ResultCallback resultCallback) {
  // Keeping this device's account is reported at once. Keeping the other one goes through a
  // warning first, and the result is sent only from the warning's callback. The lambdas hold
  // copies of resultCallback because they run long after Init has returned.
  _currentAccount->SetOnSelected([resultCallback] { resultCallback(AccountMergeOption::KeepCurrent); });
  _otherAccount->SetOnSelected([resultCallback] {
    UiSystem::ShowScreen<GenericWarningPopup>([resultCallback](GenericWarningPopup& warning) {
      warning.Init(
          localization::Translate("ID_LOG_OUT_WARNING_DESC"),
          [resultCallback] { resultCallback(AccountMergeOption::KeepOther); }, nullptr);
    });
  });
  _currentAccount->Fill(currentAccount, true);
  _otherAccount->Fill(otherAccount, false);
}

// ---- Login result

void FBLoginResultPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SUCCESS_E", look::Green);
  title = popup.title;
  successObj = look::Icon(popup.body, "emoji:✅", 200);
  failObj = look::Icon(popup.body, "emoji:❌", 200).Hidden();
  description = look::Paragraph(popup.body, "");
  closeButton = look::Button(popup.footer, "Ok", look::Green, "ID_OK");
  popup.close.Hidden();
}

// Sets every part that depends on the outcome, whatever Build chose as the default. Init(true,
// false, nullptr), as RunLink calls it, gives the Apple success text and the tick. The close
// action is kept until the OK button closes the screen.
void FBLoginResultPopup::Init(bool success, bool facebook, Action closeAction) {
  _closeAction = std::move(closeAction);
  if (success) {
    description->SetTerm(facebook ? "ID_FACEBOOK_LOGIN_SUCCESS" : "ID_APPLE_LOGIN_SUCCESS");
    title->SetTerm("ID_SUCCESS_E");
  } else {
    description->SetTerm(facebook ? "ID_FACEBOOK_LOGIN_FAIL" : "ID_APPLE_LOGIN_FAIL");
    title->SetTerm("ID_ERROR_E");
  }
  successObj->SetActive(success);
  failObj->SetActive(!success);
}

void FBLoginResultPopup::OnActivated() {
  OwnWhileActive(closeButton->Clicked.Subscribe([this] { UiSystem::CloseScreen(*this, _closeAction); }));
  UiScreen::OnActivated();
}

// ---- Log out

void LogOutWarningPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_LOG_OUT", look::Orange);
  popup.close.Hidden();
  look::Icon(popup.body, "emoji:🚪", 200);
  look::Paragraph(popup.body, "ID_LOG_OUT_WARNING_DESC");
  cancelButton = look::Button(popup.footer, "Cancel", look::Red, "ID_CANCEL").Width(380);
  okButton = look::Button(popup.footer, "Confirm", look::Green, "ID_OK").Width(380);
}

void LogOutWarningPopup::OnActivated() {
  OwnWhileActive(okButton->Clicked.Subscribe([this] { LogOut(); }));
  OwnWhileActive(cancelButton->Clicked.Subscribe([this] { UiSystem::CloseScreen(*this); }));
  UiScreen::OnActivated();
}

void LogOutWarningPopup::LogOut() {
  // Copied to a local first, so that nothing after CloseScreen has to read a member of this popup.
  Halvex::Nakama::Server::NakamaAuthProvider* provider = _provider;
  UiSystem::CloseScreen(*this);
  if (!provider) return;
  // The result is shown only once the server has unlinked the account: a failed unlink leaves it linked.
  const Ref<NakamaServerSystem> backend = Orvalis::ServiceLocator::GetService<NakamaServerSystem>();
  if (!backend) return;
  // The lambda captures nothing and takes the provider as a parameter, since a coroutine keeps its
  // parameters in its own frame, while captures would stay in the temporary lambda, which is gone
  // by the time the server answers.
  backend->Server().Start([](Halvex::Nakama::Server::NakamaAuthProvider& unlinking) -> Task<> {
    if (co_await unlinking.Unlink()) UiSystem::ShowScreen<LogOutResultPopup>();
  }(*provider));
}

void LogOutResultPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_LOG_OUT", look::Blue);
  look::Icon(popup.body, "emoji:👋", 200);
  look::Paragraph(popup.body, "ID_LOGGED_OUT_DESC");
  look::Button(popup.footer, "Ok", look::Green, "ID_OK").OnClick([this] { Close(); });
  closeButton = popup.close;
}

// ---- Apple button

namespace {

NakamaServerSystem* Backend() {
  const Ref<NakamaServerSystem> backend = Orvalis::ServiceLocator::TryGetService<NakamaServerSystem>();
  return backend.Get();
}

// Null when the backend service or the provider is absent, so callers test the result before use.
AppleAuthProvider* AppleProvider() {
  NakamaServerSystem* backend = Backend();
  return backend ? backend->Server().GetAuthProvider<AppleAuthProvider>() : nullptr;
}

}  // namespace

// The language subscription is made once and lasts across deactivation, unlike the press listener,
// so the label is also renewed while the button is inactive.
void LoginAppleButton::OnCreated() {
  _button = GetNode().GetInChildren<PushButton>(Search::All);
  _label = GetNode().GetInChildren<Label>(Search::All);
  _languageChanged = localization::LanguageChanged().Subscribe([this] { UpdateLabel(); });
}

void LoginAppleButton::OnActivated() {
  if (_button) _button->AddListener([this] { Click(); });
}

void LoginAppleButton::OnDeactivated() {
  if (_button) _button->RemoveAllListeners();
}

// Hides the whole node when the platform or the provider is lacking, and then makes no
// subscription. Otherwise each change of the provider's flag updates both _linked and the label,
// which keeps the text in step with what Click will do.
void LoginAppleButton::OnStarted() {
  AppleAuthProvider* provider = AppleProvider();
  if (!SignInWithApple::Get().IsCurrentPlatformSupported() || !provider) {
    GetNode().SetActive(false);
    return;
  }
  _providerStateDisposable = provider->IsProviderLinked().Subscribe([this](bool linked) {
    _linked = linked;
    UpdateLabel();
  });
}

void LoginAppleButton::UpdateLabel() {
  if (!_label) return;
  if (_linked) {
    _label->SetTerm("ID_LOG_OUT");
  } else {
    _label->SetTerm("ID_GENERIC_LOGIN", Apple);
  }
}

// The network test comes first because both linking and unlinking need the server. The provider is
// looked up anew on each press, and without one the press does nothing.
void LoginAppleButton::Click() {
  if (!Halvex::Network::IsInternetReachable()) {
    UiSystem::ShowScreen<NoConnectionPopup>();
    return;
  }
  AppleAuthProvider* provider = AppleProvider();
  if (!provider) return;
  if (_linked) {
    UiSystem::ShowScreen<LogOutWarningPopup>(
        [provider](LogOutWarningPopup& popup) { popup.Init(*provider); });
    return;
  }
  StartLasting(RunLink());
}

// The backend is handed over as the merge handler, so the await may also cover the player's choice
// between two accounts. It yields true for a plain link and for a completed merge alike, and both
// end in the same success popup.
Task<> LoginAppleButton::RunLink() {
  NakamaServerSystem* backend = Backend();
  if (!backend) co_return;
  const bool linked = co_await backend->Server().LinkProvider<AppleAuthProvider>(*backend);
  if (linked) {
    UiSystem::ShowScreen<FBLoginResultPopup>(
        [](FBLoginResultPopup& popup) { popup.Init(true, false, nullptr); });
    co_return;
  }
  // A merge that failed after the choice leaves nothing for the popup's buttons to do.
  UiSystem::CloseScreen<MergeAccountsPopup>();
}

// ---- Facebook button

void LoginFBButton::OnActivated() {
  // Looked up on each activation; a node without a button is left alone, and OnDeactivated makes
  // the same test.
  _button = GetNode().GetInChildren<PushButton>(Search::All);
  if (!_button) return;
  _button->AddListener([] {
    if (!Halvex::Network::IsInternetReachable()) UiSystem::ShowScreen<NoConnectionPopup>();
  });
}

void LoginFBButton::OnDeactivated() {
  if (_button) _button->RemoveAllListeners();
}

// Covers the four screens defined here. The account view and the two login buttons are components
// on nodes, not screens, and are not registered.
void RegisterAccountScreens() {
  UiPackage::RegisterScreen<MergeAccountsPopup>();
  UiPackage::RegisterScreen<FBLoginResultPopup>();
  UiPackage::RegisterScreen<LogOutWarningPopup>();
  UiPackage::RegisterScreen<LogOutResultPopup>();
}

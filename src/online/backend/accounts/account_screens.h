#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"
#include "online/backend/client/nakama_client.h"
#include "online/backend/nakama_server.h"
#include "ui/popups/close_button_popup.h"
#include "ui/screens/ui_screen.h"

class Image;
class Label;
class PushButton;

namespace Halvex::Nakama::Server {
class NakamaAuthProvider;
}

// One account's progress, as the merge popup shows it: level, city and coins, and a button to keep it.
class MergingAccountDetailsView : public Component {
 public:
  void Build(Node& root, std::string titleTerm);
  void OnActivated() override;
  void OnDeactivated() override;

  void SetOnSelected(Action callback) { _onSelectedCallback = std::move(callback); }
  // Local data fills in, from this device, the objects that the server lacks.
  void Fill(const std::vector<::Nakama::ApiStorageObject>& objects, bool localData);

  // What the view shows: for tests.
  std::string LevelText() const;
  std::string CityText() const;
  std::string PeopleText() const;
  std::string CoinsText() const;

 private:
  void ShowCity(const std::string& name, int housedPeople);

  Ref<Label> _levelLabel;
  Ref<Label> _cityName;
  Ref<Label> _peopleCount;
  Ref<Label> _coinsCount;
  Ref<Image> _cityBadge;
  Ref<PushButton> _selectButton;
  Action _onSelectedCallback;
};

// Lets the player keep this device's account or the other one that a linked identity belongs to.
class MergeAccountsPopup : public UiPackage::UiScreen {
 public:
  using ResultCallback = std::function<void(Halvex::Nakama::Server::AccountMergeOption)>;

  void Build(Node& root);
  void Init(const std::vector<::Nakama::ApiStorageObject>& currentAccount,
            const std::vector<::Nakama::ApiStorageObject>& otherAccount, ResultCallback resultCallback);

  MergingAccountDetailsView& CurrentAccount() const { return *_currentAccount; }
  MergingAccountDetailsView& OtherAccount() const { return *_otherAccount; }

 private:
  Ref<MergingAccountDetailsView> _currentAccount;
  Ref<MergingAccountDetailsView> _otherAccount;
};

// Says whether a login worked.
class FBLoginResultPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(bool success, bool facebook, Action closeAction);
  void OnActivated() override;

 private:
  Ref<PushButton> closeButton;
  Ref<Node> successObj;
  Ref<Node> failObj;
  Ref<Label> description;
  Ref<Label> title;
  Action _closeAction;
};

// Asks before the identity is unlinked, and reports the outcome once the server has answered.
class LogOutWarningPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Halvex::Nakama::Server::NakamaAuthProvider& provider) { _provider = &provider; }
  void OnActivated() override;

 private:
  void LogOut();

  Ref<PushButton> okButton;
  Ref<PushButton> cancelButton;
  Halvex::Nakama::Server::NakamaAuthProvider* _provider = nullptr;  // The backend's, which outlives screens.
};

class LogOutResultPopup : public CloseButtonPopup {
 public:
  void Build(Node& root);
};

// The settings' button that links the Apple account, or unlinks it. It hides itself where the platform
// has no Sign in with Apple.
class LoginAppleButton : public Component {
 public:
  static constexpr char Apple[] = "Apple";

  void OnCreated() override;
  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void UpdateLabel();
  void Click();
  Task<> RunLink();

  Ref<Label> _label;
  Ref<PushButton> _button;
  Subscription _providerStateDisposable;
  Subscription _languageChanged;
  bool _linked = false;
};

// Left from editions with a Facebook login: it only tells the player when there is no network.
class LoginFBButton : public Component {
 public:
  static constexpr char Facebook[] = "Facebook";

  void OnActivated() override;
  void OnDeactivated() override;
  Event<>& LoginFinishes() { return _loginFinishes; }

 private:
  Ref<PushButton> _button;
  Event<> _loginFinishes;
};

void RegisterAccountScreens();

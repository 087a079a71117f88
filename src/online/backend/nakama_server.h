#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/object.h"
#include "online/backend/client/nakama_client.h"

class Archive;

namespace Halvex::Nakama::Server {

enum class AccountMergeOption { KeepCurrent = 0, KeepOther = 1, Cancel = 2 };

class NakamaAuthProvider;
class INakamaAccountMergeHandler;

// The backend's lines, headed "[Nakama] " and filtered by level.
class NakamaLog {
 public:
  enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };
  static LogLevel logLevel;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
};

enum class NakamaEnvironmentType { Local = 0, Dev = 1, Staging = 2, Prod = 3 };
std::string_view NameOf(NakamaEnvironmentType type);

// Where one environment's server answers, and the key that names the game to it.
struct NakamaEnvironmentDefinition {
  NakamaEnvironmentType type = NakamaEnvironmentType::Prod;
  std::string scheme = "http";
  std::string host;
  int port = 0;
  std::string serverKey;

  std::string ToString() const;
  void Fields(Archive& archive);
};

// The device's id, made once and kept in the credential store.
class NakamaLoginState {
 public:
  // Loads the stored id, or makes and stores a new one.
  void Init();
  const std::string& DeviceId() const { return _deviceID; }
  void SetDeviceId(std::string id);

 private:
  std::string _deviceID;
};

// Calls made later, on the real clock that the time scale does not stretch. Ticked once a frame.
class NakamaTimer {
 public:
  struct NakamaDelayedCallback {
    double CallbackTime = 0;
    std::string Name;  // What CancelCallback finds it by.
    std::function<void()> Callback;
    bool Periodic = false;
  };

  void DelayedCallback(float seconds, std::string name, std::function<void()> callback);
  void CancelCallback(std::string_view name);
  // Entries added while this runs wait for the next tick.
  void Tick();
  // The time of the first entry of that name, if any: for tests.
  std::optional<double> DueTime(std::string_view name) const;

 private:
  std::vector<NakamaDelayedCallback> _callbacks;
};

class NakamaServer;

// The base of the services that run on the backend's session. Their calls are tasks that they own.
class NakamaService : public Object {
 public:
  virtual ~NakamaService() = default;
  virtual void OnNakamaStarted() {}
  virtual void OnNakamaShutDown() {}

  void SetNakama(NakamaServer* nakama) { _nakama = nakama; }

 protected:
  NakamaServer* _nakama = nullptr;  // The host's server outlives its services.
};

// The connection to the backend: the client, the device login with its session, its renewal before
// expiry and after every refusal, and the retries of a failed login.
class NakamaServer : public Object, public ::Nakama::INakamaCallbacks {
 public:
  static constexpr char PlayerPrefsEnvironmentKey[] = "Environment";
  static constexpr char PlayerPrefsLoginStateKey[] = "nakama.login_state";
  static constexpr char PlayerPrefsTokenKey[] = "nakama.token";
  static constexpr float InitialSecondsToWait = 2;
  static constexpr float MaxSecondsToWait = 120;
  static constexpr char kReAuthenticate[] = "ReAuthenticate";

  NakamaServer();
  ~NakamaServer() override;

  // Reads the environments and the log level from the tuning; a `backend` setting names the address of all.
  void Configure();
  std::vector<NakamaEnvironmentDefinition>& Environments() { return environments; }
  void Fields(Archive& archive);

  void StartServer(std::string halvexId, std::vector<std::unique_ptr<NakamaAuthProvider>> authProviders,
                   std::optional<NakamaEnvironmentType> env = std::nullopt);
  void StopServer();
  void ReAuthenticate() override;
  void SessionRefused(const ::Nakama::ISession& session) override;
  // Logs in again after a refusal of the session or an internal error; other errors change nothing.
  void HandleException(const std::exception_ptr& error);
  void SessionCreated(::Nakama::SessionPtr session);
  const NakamaEnvironmentDefinition* GetEnvironment(NakamaEnvironmentType type) const;

  ::Nakama::IClient* Client() const { return _client.get(); }
  const ::Nakama::SessionPtr& CurrentSession() const { return _currentSession; }
  bool IsUserAuthenticated() const { return _isUserAuthenticated; }
  std::string UserId() const { return _currentSession ? _currentSession->UserId() : std::string(); }
  NakamaTimer& Timer() { return _timer; }
  int AuthenticationAttempts() const { return _authenticationAttempts; }
  // How often what a server missed while out of reach is offered to it again.
  float CatchUpSeconds() const { return catchUpSeconds; }

  Event<AccountMergeOption>& OnAccountMerged() { return _onAccountMerged; }
  Event<>& OnUserAuthenticated() { return _onUserAuthenticated; }

  template <class T>
  T* GetAuthProvider() const {
    return static_cast<T*>(FindAuthProvider(typeid(T)));
  }
  // Yields whether the identity is now linked, or its account merged.
  template <class T>
  Task<bool> LinkProvider(INakamaAccountMergeHandler& mergeHandler) {
    return LinkProvider(FindAuthProvider(typeid(T)), typeid(T).name(), mergeHandler);
  }
  template <class T>
  Task<bool> UnlinkProvider() {
    return UnlinkProvider(FindAuthProvider(typeid(T)), typeid(T).name());
  }

  // Called once a frame by the host.
  void Tick() { _timer.Tick(); }

  // The stored value of a credential, moved first from the plain preferences if an older game left it there.
  static std::optional<std::string> ReadCredential(std::string_view key);

 private:
  void Authenticate();
  // After a refusal of the session in use: at once, unless that session is new, as when the server refuses
  // the very sessions it gives; then as a failed login would.
  void LogInAgainAfterRefusal();
  Task<> AuthenticateRoutine();
  void ScheduleReAuthenticate(float seconds);
  NakamaAuthProvider* FindAuthProvider(const std::type_info& type) const;
  Task<bool> LinkProvider(NakamaAuthProvider* provider, std::string typeName,
                          INakamaAccountMergeHandler& mergeHandler);
  Task<bool> UnlinkProvider(NakamaAuthProvider* provider, std::string typeName);

  std::vector<NakamaEnvironmentDefinition> environments;
  NakamaLog::LogLevel logLevel = NakamaLog::LogLevel::Info;
  float catchUpSeconds = 30;
  std::unique_ptr<::Nakama::IClient> _client;
  ::Nakama::SessionPtr _currentSession;
  bool _isUserAuthenticated = false;
  NakamaTimer _timer;
  Event<AccountMergeOption> _onAccountMerged;
  Event<> _onUserAuthenticated;
  std::string _halvexId;
  NakamaLoginState _loginState;
  std::vector<std::unique_ptr<NakamaAuthProvider>> _authProviders;
  int _authenticationAttempts = 0;
  int _expiredSessions = 0;      // In a row, each over by the time it came.
  int _refusedSessions = 0;      // In a row, each refused soon after it came.
  double _sessionCreatedAt = 0;  // Real time.
  TaskHandle _authenticating;
};

}  // namespace Halvex::Nakama::Server

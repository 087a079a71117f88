/*
 * Keeps one backend login alive: it picks an environment, restores the stored session or logs in
 * by device id, and renews the session through a named timer callback. StartServer must run before
 * a login can happen, since it loads the device id and makes the client. Timer expiry, refused
 * calls and failed attempts lead back to Authenticate, which starts AuthenticateRoutine, and a
 * good answer ends in SessionCreated, which schedules the next round. The retries advance only
 * while the timer is ticked, and StopServer drops the client, session and timer together.
 */
#include "online/backend/nakama_server.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "core/tuning/tuning.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/system/prefs.h"
#include "online/backend/accounts/nakama_auth_provider.h"
#include "online/backend/client/lenient_json.h"
#include "online/network/web_request.h"
#include "online/time/trusted_time.h"
#include "publisher/boot/net_serve.h"

namespace Halvex::Nakama::Server {

using ::Nakama::SessionPtr;

// ---- Log

NakamaLog::LogLevel NakamaLog::logLevel = NakamaLog::LogLevel::Info;

void NakamaLog::Info(std::string_view text) {
  if (logLevel == LogLevel::Info) logging::Info("[Nakama] {}", text);
}

void NakamaLog::Warning(std::string_view text) {
  // Relies on the numeric order of LogLevel: a warning passes at Info (0) and Warning (1) but not
  // at Error (2) or None (3).
  if (logLevel <= LogLevel::Warning) logging::Warning("[Nakama] {}", text);
}

void NakamaLog::Error(std::string_view text) {
  if (logLevel != LogLevel::None) logging::Error("[Nakama] {}", text);
}

// ---- Environments

std::string_view NameOf(NakamaEnvironmentType type) {
  static constexpr std::string_view kNames[] = {"Local", "Dev", "Staging", "Prod"};
  const int index = static_cast<int>(type);
  // The enum value can come from a stored integer, so it may match no enumerator; the range check
  // keeps it inside the table, whose order must follow the enum's.
  return index >= 0 && index < 4 ? kNames[index] : "Unknown";
}

std::string NakamaEnvironmentDefinition::ToString() const {
  return fmt::format("Environment type: {}", NameOf(type));
}

void NakamaEnvironmentDefinition::Fields(Archive& archive) {
  archive("type", type);
  archive("scheme", scheme);
  archive("host", host);
  archive("port", port);
  archive("serverKey", serverKey);
}

// ---- Login state

namespace {

// Builds 36 characters, 32 hex digits in groups of 8-4-4-4-12; each dash goes in before the digit
// whose index starts a new group.
std::string NewGuid() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
    int value = nibble(device);
    if (i == 12) value = 4;                // version 4: random
    // Keeps two random bits and sets the top one, so the digit is 8, 9, a or b: a drawn 13 becomes
    // 8 | 1 = 9.
    if (i == 16) value = 8 | (value & 3);  // the variant of RFC 4122
    guid += "0123456789abcdef"[value];
  }
  return guid;
}

}  // namespace

std::optional<std::string> NakamaServer::ReadCredential(std::string_view key) {
  if (prefs::HasKey(key)) {
    // An older game kept it in the clear: move it where secrets belong.
    const std::string plain = prefs::GetString(key);
    // The plain copy goes only once the credential store has taken the value. If the store
    // refuses, the copy stays for the next read to try again, and the caller gets the value either
    // way.
    if (credentials::Set(key, plain)) {
      prefs::DeleteKey(key);
      prefs::Save();
    }
    return plain;
  }
  return credentials::Get(key);
}

void NakamaLoginState::Init() {
  const std::string stored =
      NakamaServer::ReadCredential(NakamaServer::PlayerPrefsLoginStateKey).value_or("");
  const std::optional<Json> json = Json::TryParse(stored);
  const std::string deviceId = json ? ::Nakama::lenient::String(*json, "_deviceID") : std::string();
  // Text that does not parse and text without an id end up here alike, and both lead to a fresh
  // id.
  if (deviceId.empty()) {
    SetDeviceId(NewGuid());
    NakamaLog::Info("New device id created");
  } else {
    _deviceID = deviceId;
    NakamaLog::Info("Device id loaded");
  }
}

void NakamaLoginState::SetDeviceId(std::string id) {
  // Set in memory before it is stored, so a failed write still leaves this run an id to log in
  // with.
  _deviceID = std::move(id);
  if (!credentials::Set(NakamaServer::PlayerPrefsLoginStateKey,
                        Json::Object({{"_deviceID", _deviceID}}).Dump())) {
    NakamaLog::Error("Failed to store the device id");
  }
}

// ---- Timer

void NakamaTimer::DelayedCallback(float seconds, std::string name, std::function<void()> callback) {
  // An entry does not replace an earlier one of the same name; both would run, so a caller that
  // wants one must cancel first.
  _callbacks.push_back({.CallbackTime = frame::RealTime() + seconds,
                        .Name = std::move(name),
                        .Callback = std::move(callback)});
}

void NakamaTimer::CancelCallback(std::string_view name) {
  std::erase_if(_callbacks, [&](const NakamaDelayedCallback& entry) { return entry.Name == name; });
}

void NakamaTimer::Tick() {
  const double now = frame::RealTime();
  // Due entries are copied out before any of them runs, since a callback may add or cancel entries
  // and so invalidate iterators into the list. A cancel from one callback therefore does not stop
  // another that is already due in the same tick. They run in the order they were added, not by
  // time.
  std::vector<NakamaDelayedCallback> due;
  for (auto it = _callbacks.begin(); it != _callbacks.end();) {
    if (it->CallbackTime > now) {
      ++it;
      continue;
    }
    due.push_back(*it);
    it = it->Periodic ? it + 1 : _callbacks.erase(it);
  }
  for (NakamaDelayedCallback& entry : due) {
    if (entry.Callback) Guarded(entry.Callback);
  }
}

std::optional<double> NakamaTimer::DueTime(std::string_view name) const {
  for (const NakamaDelayedCallback& entry : _callbacks) {
    if (entry.Name == name) return entry.CallbackTime;
  }
  return std::nullopt;
}

// ---- Server

NakamaServer::NakamaServer() = default;
// Defined here, where NakamaAuthProvider is a complete type; the header only declares it, and the
// owned pointers need its destructor.
NakamaServer::~NakamaServer() = default;

void NakamaServer::Fields(Archive& archive) {
  archive("environments", environments);
  archive("logLevel", logLevel);
  archive("catchUpSeconds", catchUpSeconds);
}

void NakamaServer::Configure() {
  tuning::Read("NakamaServer", *this);
  const std::string address = platform::Setting("backend");
  if (address.empty()) return;
  // "scheme://host:port", as the embedded server or the player's setting gives it.
  const size_t schemeEnd = address.find("://");
  const std::string scheme = schemeEnd == std::string::npos ? "http" : address.substr(0, schemeEnd);
  std::string rest = schemeEnd == std::string::npos ? address : address.substr(schemeEnd + 3);
  // Cuts off any path. "host:81/path" has no scheme, so it is read as http, with host "host" and
  // port 81; without a colon the port falls back to 443 for https and 80 otherwise.
  rest = rest.substr(0, rest.find('/'));
  const size_t colon = rest.rfind(':');
  const std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
  int port = scheme == "https" ? 443 : 80;
  if (colon != std::string::npos) port = std::atoi(rest.c_str() + colon + 1);
  // Overrides the address only: each environment keeps its type and server key, and an empty list
  // stays empty.
  for (NakamaEnvironmentDefinition& environment : environments) {
    environment.scheme = scheme;
    environment.host = host;
    environment.port = port;
  }
}

// The pointer leads into the environments list, so it holds only until that list changes.
const NakamaEnvironmentDefinition* NakamaServer::GetEnvironment(NakamaEnvironmentType type) const {
  for (const NakamaEnvironmentDefinition& environment : environments) {
    if (environment.type == type) return &environment;
  }
  NakamaLog::Error(fmt::format("No environment found for the type of {}", NameOf(type)));
  return nullptr;
}

void NakamaServer::StartServer(std::string halvexId,
                               std::vector<std::unique_ptr<NakamaAuthProvider>> authProviders,
                               std::optional<NakamaEnvironmentType> env) {
  _halvexId = std::move(halvexId);
  _authProviders = std::move(authProviders);
  _isUserAuthenticated = false;
  // Set before the login state loads, which already logs.
  NakamaLog::logLevel = logLevel;

  _loginState.Init();

  if (std::ranges::none_of(environments,
                           [](const auto& e) { return e.type == NakamaEnvironmentType::Prod; })) {
    NakamaLog::Error(
        "No production server defined. Your mobile build Will Not Work unless one exists (define it in the "
        "Nakama "
        "environment).");
  }
  // An explicit argument wins, then the stored choice on a test channel, with Dev as its default;
  // anything else gets Prod.
  NakamaEnvironmentType type = NakamaEnvironmentType::Prod;
  if (env) {
    type = *env;
  } else if (NetServe::isTestChanel()) {
    type = static_cast<NakamaEnvironmentType>(
        prefs::GetInt(PlayerPrefsEnvironmentKey, int(NakamaEnvironmentType::Dev)));
  }
  const NakamaEnvironmentDefinition* environment = GetEnvironment(type);
  // Without a client Authenticate does nothing, so an unknown environment leaves the server idle
  // instead of retrying.
  if (!environment) return;
  _client = std::make_unique<::Nakama::Client>(environment->scheme, environment->host, environment->port,
                                               environment->serverKey, Ref<::Nakama::INakamaCallbacks>(this),
                                               /*autoRefreshSession=*/true, /*timeoutSeconds=*/15);

  for (const auto& provider : _authProviders) provider->Init();

  const std::string token = ReadCredential(PlayerPrefsTokenKey).value_or("");
  // Restore yields null for an empty token, hence the check before IsExpired. A session that is
  // still valid skips the login request, and the authenticated event then fires before StartServer
  // returns.
  if (SessionPtr session = ::Nakama::Session::Restore(token); session && !session->IsExpired()) {
    SessionCreated(session);
    return;
  }
  Authenticate();
}

void NakamaServer::StopServer() {
  // Tasks stop first, because a running one may still hold a reference to the client that the next
  // line destroys.
  StopTasks();
  _client.reset();
  _currentSession.reset();
  _isUserAuthenticated = false;
  _authenticationAttempts = 0;
  _timer = {};
}

void NakamaServer::ReAuthenticate() {
  _isUserAuthenticated = false;
  Authenticate();
}

// Compares the session object, not its token, so a session updated in place still counts as the
// current one.
void NakamaServer::SessionRefused(const ::Nakama::ISession& session) {
  // A call sent with an older session, which a login has replaced since, only comes back late.
  if (_currentSession.get() == &session) LogInAgainAfterRefusal();
}

// The pointer must hold an exception, as rethrowing a null one is undefined. Only the gRPC code
// decides here, not the HTTP status; transport failures and other exceptions are swallowed.
void NakamaServer::HandleException(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ::Nakama::ApiResponseException& response) {
    const int code = response.GrpcStatusCode();
    if (code == ::Nakama::ApiResponseException::kUnauthenticated ||
        code == ::Nakama::ApiResponseException::kInternal) {
      LogInAgainAfterRefusal();
    }
  } catch (...) {
  }
}

void NakamaServer::LogInAgainAfterRefusal() {
  // A login is on its way already, now or after its wait: the refusals of the calls in flight ask for one.
  if (!_isUserAuthenticated) return;
  _isUserAuthenticated = false;
  // A session that had lived a while before its refusal ends a run of refusals.
  if (frame::RealTime() - _sessionCreatedAt >= MaxSecondsToWait) _refusedSessions = 0;
  // The first refusal in a run logs in at once. The second finds the counter at 1, raises it to 2
  // and waits 2 * 2^1 = 4 s, the third 8 s, and from the seventh on the 120 s cap holds.
  if (_refusedSessions++ == 0) {
    Authenticate();
    return;
  }
  const float wait =
      std::min(InitialSecondsToWait * std::pow(2.0f, float(_refusedSessions - 1)), MaxSecondsToWait);
  NakamaLog::Error(
      fmt::format("The server refused a session it had just given; logging in again in {} s", wait));
  // The expiry callback of the refused session may still be pending under the same name. Whichever
  // fires first starts a login, and that login cancels the rest.
  ScheduleReAuthenticate(wait);
}

void NakamaServer::Authenticate() {
  if (!_client) return;
  // One login at a time: the refusals of several calls in flight ask for it together.
  if (_authenticating.IsRunning()) return;
  _authenticating = Start(AuthenticateRoutine());
}

Task<> NakamaServer::AuthenticateRoutine() {
  // A login can start while a retry is still scheduled; left in place, that retry would log in a
  // second time.
  _timer.CancelCallback(kReAuthenticate);
  std::string failure;
  try {
    SessionPtr session = co_await _client->AuthenticateDeviceAsync(_loginState.DeviceId(), "", true, {});
    SessionCreated(std::move(session));
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  float wait = InitialSecondsToWait;
  // Only failures with a network count towards the back-off: the first waits 4 s, the second 8 s,
  // the sixth 120 s instead of 128. Offline, the count returns to zero and the wait stays at 2 s,
  // so a returning connection is picked up soon and the log is not filled.
  if (Network::IsInternetReachable()) {
    ++_authenticationAttempts;
    NakamaLog::Error("Failed to log in. \n" + failure);
    wait = std::min(InitialSecondsToWait * std::pow(2.0f, float(_authenticationAttempts)), MaxSecondsToWait);
  } else {
    _authenticationAttempts = 0;
  }
  ScheduleReAuthenticate(wait);
}

void NakamaServer::ScheduleReAuthenticate(float seconds) {
  _timer.DelayedCallback(seconds, kReAuthenticate, [this] { ReAuthenticate(); });
}

void NakamaServer::SessionCreated(SessionPtr session) {
  _timer.CancelCallback(kReAuthenticate);
  if (!session) {
    NakamaLog::Error("Session is null");
    _isUserAuthenticated = false;
    Authenticate();
    return;
  }
  _currentSession = session;
  _sessionCreatedAt = frame::RealTime();
  // Nothing waits for it: without it, the next start logs in again.
  credentials::SetLater(PlayerPrefsTokenKey, session->AuthToken());
  // Set before the event fires, so listeners that ask for the state or the session already see the
  // new login.
  _isUserAuthenticated = true;
  _onUserAuthenticated.Fire();
  if (_client && !_halvexId.empty()) {
    // Its result does not matter; a failure is not even logged.
    Start([](::Nakama::IClient& client, SessionPtr current, std::string id) -> Task<> {
      try {
        co_await client.AssociateHalvexIdAsync(current, id);
      } catch (...) {
      }
    }(*_client, session, _halvexId));
  }
  _authenticationAttempts = 0;
  // By the server's clock, once it has answered: a device clock days ahead would have every session over.
  const int64_t now = _client ? _client->ServerNow() : Utils::TrustedTime::Timestamp();
  // With an expiry of 1000 and a clock at 400, the next login is due in 600 s. Zero or less means
  // the session was over on arrival: the first such one retries on the next due tick, the second
  // after 4 s, then 8 s, up to 120 s.
  const int64_t secondsLeft = session->ExpireTime() - now;
  if (secondsLeft > 0) {
    _expiredSessions = 0;
    ScheduleReAuthenticate(float(secondsLeft));
  } else if (_expiredSessions++ == 0) {
    ScheduleReAuthenticate(0);
  } else {
    // A server whose clock lies behind this device's gives sessions that are over when they come; logging
    // in again at once would do so every frame. Such logins back off as failed ones do.
    ScheduleReAuthenticate(
        std::min(InitialSecondsToWait * std::pow(2.0f, float(_expiredSessions - 1)), MaxSecondsToWait));
  }
  NakamaLog::Info(fmt::format("Session expires in {} seconds, at {}", secondsLeft, session->ExpireTime()));
  NakamaLog::Info("Logged in with id. " + session->UserId());
}

// Matches the exact dynamic type, so asking for a base class does not find a provider derived from
// it. The static_cast in GetAuthProvider depends on this.
NakamaAuthProvider* NakamaServer::FindAuthProvider(const std::type_info& type) const {
  for (const auto& provider : _authProviders) {
    const NakamaAuthProvider& candidate = *provider;
    if (typeid(candidate) == type) return provider.get();
  }
  return nullptr;
}

}  // namespace Halvex::Nakama::Server

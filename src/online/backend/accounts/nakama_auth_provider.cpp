/*
 * Ties the backend account to an outside identity, settles the case where that identity already
 * belongs to another account, and implements the Apple side. NakamaServer::LinkProvider drives it:
 * it asks the provider to link, and on a conflict logs in as the other account, lets the merge
 * handler choose, and merges on the server. The Apple provider runs EnsureLogin before each link
 * or login, which leaves a token in the credential store for the server call to read. The linked
 * flag lives both in the preferences and in an observable property, and SetLinked and SetUnlinked
 * change the two together.
 */
#include "online/backend/accounts/nakama_auth_provider.h"

#include <fmt/format.h>

#include "core/utils/game_time.h"
#include "engine/base/frame.h"
#include "engine/data/json.h"
#include "engine/system/prefs.h"
#include "online/backend/client/lenient_json.h"

namespace Halvex::Nakama::Server {

using ::Nakama::ApiResponseException;
using ::Nakama::SessionPtr;

// A missing preference reads as -1, so a fresh install starts unlinked. SetLinked stores 1 and
// SetUnlinked stores -1, and only a value above 0 counts as linked.
NakamaAuthProvider::NakamaAuthProvider(NakamaServer& nakama, std::string prefsKey)
    : Nakama(nakama), _prefsKey(std::move(prefsKey)) {
  isProviderLinked.SetValue(prefs::GetInt(_prefsKey, -1) > 0);
}

// The preference is written before the property, so subscribers that react to the property find
// the stored value already up to date.
void NakamaAuthProvider::SetLinked() {
  prefs::SetInt(_prefsKey, 1);
  isProviderLinked.SetValue(true);
}

void NakamaAuthProvider::SetUnlinked() {
  prefs::SetInt(_prefsKey, -1);
  isProviderLinked.SetValue(false);
}

namespace {

std::string_view MergeOptionName(AccountMergeOption option) {
  switch (option) {
    case AccountMergeOption::KeepCurrent: return "KeepCurrent";
    case AccountMergeOption::KeepOther: return "KeepOther";
    case AccountMergeOption::Cancel: return "Cancel";
  }
  return "Unknown";
}

}  // namespace

Task<bool> NakamaServer::LinkProvider(NakamaAuthProvider* provider, std::string typeName,
                                      INakamaAccountMergeHandler& mergeHandler) {
  if (!provider) {
    NakamaLog::Error("Auth Provider not found: " + typeName);
    co_return false;
  }
  LinkResult result = LinkResult::Fail;
  // C++ forbids co_await inside a catch handler, so the error text is carried out of the handler
  // and Unlink is awaited after it. The merge below does the same with mergeError.
  std::optional<std::string> linkError;
  try {
    result = co_await provider->Link();
  } catch (const std::exception& error) {
    linkError = error.what();
  }
  if (linkError) {
    NakamaLog::Error(fmt::format("Failed to link with {}\n: {}", provider->Name(), *linkError));
    co_await provider->Unlink();
    co_return false;
  }
  // On Success the provider has set its own flag, so nothing is left to do. Cancel returns without
  // touching the server, Fail unlinks first, and only AnotherAccountAlreadyExists goes on to the
  // merge.
  switch (result) {
    case LinkResult::Success: co_return true;
    case LinkResult::Cancel: co_return false;
    case LinkResult::Fail: co_await provider->Unlink(); co_return false;
    case LinkResult::AnotherAccountAlreadyExists: break;
  }

  const SessionPtr otherSession = co_await provider->Authenticate();
  if (!otherSession) co_return false;
  // Taken before the wait for the player, so the handler and the merge work on the same session
  // even if _currentSession changes meanwhile. The client is tested after the wait for the same
  // reason: it may have gone by then.
  const SessionPtr currentSession = _currentSession;
  const AccountMergeOption option = co_await mergeHandler.MergeAccounts(currentSession, otherSession);
  if (option == AccountMergeOption::Cancel || !_client || !currentSession) {
    co_await provider->Unlink();
    co_return false;
  }
  std::optional<std::string> mergeError;
  try {
    // The account that is kept makes the call, and the other one's token names the source. With A
    // on this device and B owning the identity, KeepCurrent calls as A with B's token; KeepOther
    // calls as B with A's token. Only after that call succeeds does B's session become the active
    // one; an exception skips SessionCreated.
    if (option == AccountMergeOption::KeepCurrent) {
      co_await _client->MergeAccountAsync(currentSession,
                                          {.fromAccountSessionToken = otherSession->AuthToken()});
    } else {
      co_await _client->MergeAccountAsync(otherSession,
                                          {.fromAccountSessionToken = currentSession->AuthToken()});
      SessionCreated(otherSession);
    }
  } catch (const std::exception& error) {
    mergeError = error.what();
  }
  if (mergeError) {
    NakamaLog::Error(
        fmt::format("Can't merge accounts. Decision was {} Error: {}", MergeOptionName(option), *mergeError));
    co_await provider->Unlink();
    co_return false;
  }
  // The flag is set before the event fires, so listeners to the merge already see the provider as
  // linked.
  provider->SetLinked();
  _onAccountMerged.Fire(option);
  co_return true;
}

// Turns both a missing provider and an exception into false, so the caller has one failure value
// to test.
Task<bool> NakamaServer::UnlinkProvider(NakamaAuthProvider* provider, std::string typeName) {
  if (!provider) {
    NakamaLog::Error("Auth Provider not found: " + typeName);
    co_return false;
  }
  try {
    co_return co_await provider->Unlink();
  } catch (const std::exception& error) {
    NakamaLog::Error(fmt::format("Failed to unlink with {}\n: {}", typeName, error.what()));
  }
  co_return false;
}

}  // namespace Halvex::Nakama::Server

namespace Halvex::Nakama::AuthProviders {

using ::Nakama::ApiResponseException;
using ::Nakama::SessionPtr;
using Server::LinkResult;
using Server::NakamaLog;

// The base answers carry an error code but no state or credential, which callers treat as a failed
// request. A platform that overrides only some of these methods therefore still gets a proper
// failure from the rest.
Task<AppleCredentialStateResult> SignInWithApple::GetCredentialState(std::string) {
  co_return AppleCredentialStateResult{.errorCode = "Unsupported",
                                       .errorText = "Sign in with Apple is not supported"};
}

Task<AppleLoginResult> SignInWithApple::QuickLogin() {
  co_return AppleLoginResult{.errorCode = "Unsupported", .errorText = "Sign in with Apple is not supported"};
}

Task<AppleLoginResult> SignInWithApple::LoginWithAppleId() {
  co_return AppleLoginResult{.errorCode = "Unsupported", .errorText = "Sign in with Apple is not supported"};
}

std::optional<AppleToken> AppleToken::Parse(std::string_view text) {
  const std::optional<Json> json = Json::TryParse(text);
  if (!json || !json->IsObject()) return std::nullopt;
  namespace lenient = ::Nakama::lenient;
  return AppleToken{.iss = lenient::String(*json, "iss"),
                    .aud = lenient::String(*json, "aud"),
                    .exp = lenient::Int64(*json, "exp"),
                    .iat = lenient::Int64(*json, "iat"),
                    .sub = lenient::String(*json, "sub"),
                    .c_hash = lenient::String(*json, "c_hash"),
                    .auth_time = lenient::Int64(*json, "auth_time"),
                    .nonce_supported = lenient::Bool(*json, "nonce_supported"),
                    .real_user_status = lenient::Int(*json, "real_user_status")};
}

AppleAuthProvider::AppleAuthProvider(Server::NakamaServer& nakama)
    : NakamaAuthProvider(nakama, "AppleAuthProvider") {
  SignInWithApple& apple = SignInWithApple::Get();
  if (!apple.IsCurrentPlatformSupported()) {
    NakamaLog::Warning("AppleAuth: platform not supported");
    return;
  }
  // Set only past the platform test; EnsureLogin refuses everything while it is false. Neither
  // callback below captures the provider: they use the platform object and a static method.
  _supported = true;
  appleManagerUpdateDisposable = frame::On(Phase::Frame, [] { SignInWithApple::Get().Update(); });
  apple.SetCredentialsRevokedCallback([](std::string reason) {
    NakamaLog::Warning("Apple credentials revoked! " + reason);
    DeleteStoredCredential();
  });
}

// The user id and the token are removed together, because HasValidStoredCredential needs both. The
// last line also clears a token held in the preferences under the same key.
void AppleAuthProvider::DeleteStoredCredential() {
  prefs::DeleteKey(AppleUserIdKey);
  credentials::Delete(AppleTokenKey);
  if (prefs::HasKey(AppleTokenKey)) prefs::DeleteKey(AppleTokenKey);
}

// Returns true only after storing the id and the token, which Link and Authenticate then read
// back. The failure line ends in a space, so code "E1" with text "denied" logs "Quick Apple Login
// Failed E1 denied".
bool AppleAuthProvider::TakeCredential(const AppleLoginResult& result, std::string_view failureLine) {
  if (result.credential) {
    prefs::SetString(AppleUserIdKey, result.credential->userId);
    credentials::Set(AppleTokenKey, result.credential->identityToken);
    NakamaLog::Info("Apple token obtained for " + result.credential->userId);
    return true;
  }
  if (result.otherCredential) {
    NakamaLog::Error("Failed to retrieve Apple id credential");
  } else {
    NakamaLog::Error(fmt::format("{}{} {}", failureLine, result.errorCode, result.errorText));
  }
  return false;
}

// With no id or token stored it returns false at once, without asking the platform. Otherwise the
// platform must report Authorized and the token must not have expired; any other outcome,
// including a platform error, deletes the stored pair.
Task<bool> AppleAuthProvider::HasValidStoredCredential() {
  const std::string userId = prefs::GetString(AppleUserIdKey);
  const std::optional<std::string> token = Server::NakamaServer::ReadCredential(AppleTokenKey);
  if (userId.empty() || !token || token->empty()) co_return false;
  const AppleCredentialStateResult answer = co_await SignInWithApple::Get().GetCredentialState(userId);
  bool valid = false;
  if (!answer.state) {
    NakamaLog::Error(fmt::format("Error while trying to get credential state for AppleID {} {}",
                                 answer.errorCode, answer.errorText));
  } else if (*answer.state == AppleCredentialState::Authorized) {
    const std::optional<AppleToken> payload = AppleToken::Parse(::Nakama::DecodeTokenPayload(*token));
    if (!payload) {
      NakamaLog::Error("Failed to parse saved token");
    } else {
      // The limit is inclusive: a token with exp 1000 is still valid at time 1000 and invalid at
      // 1001.
      valid = payload->exp >= Time::GameTime::CurrentGameTimeTimestamp();
    }
  }
  if (!valid) DeleteStoredCredential();
  co_return valid;
}

// Tries the stored credential, then the quick login, then the full one, and stops at the first
// that works. A true result means that a token has been stored.
Task<bool> AppleAuthProvider::EnsureLogin() {
  if (!_supported) co_return false;
  if (co_await HasValidStoredCredential()) co_return true;
  if (TakeCredential(co_await SignInWithApple::Get().QuickLogin(), "Quick Apple Login Failed "))
    co_return true;
  co_return TakeCredential(co_await SignInWithApple::Get().LoginWithAppleId(), "Sign in with Apple failed ");
}

Task<LinkResult> AppleAuthProvider::Link() {
  if (!co_await EnsureLogin()) co_return LinkResult::Fail;
  ::Nakama::IClient* client = Nakama.Client();
  if (!client) co_return LinkResult::Fail;
  try {
    co_await client->LinkAppleAsync(Nakama.CurrentSession(), credentials::Get(AppleTokenKey).value_or(""));
  } catch (const ApiResponseException& error) {
    // This status means that the identity belongs to another account. It gets its own result
    // because LinkProvider answers it with a merge, while every other error becomes Fail.
    if (error.GrpcStatusCode() == ApiResponseException::kAlreadyExists) {
      NakamaLog::Error("MERGE Accounts!");
      co_return LinkResult::AnotherAccountAlreadyExists;
    }
    NakamaLog::Error("Failed To link Apple. -> " + error.Message());
    co_return LinkResult::Fail;
  } catch (...) {
    co_return LinkResult::Fail;
  }
  NakamaLog::Info("Succesfully linked Apple!");
  SetLinked();
  co_return LinkResult::Success;
}

// The flag is cleared only after the server call returns, so a failed unlink still shows as
// linked. Without a client the preset failure text is logged. The stored Apple credential is left
// in place.
Task<bool> AppleAuthProvider::Unlink() {
  ::Nakama::IClient* client = Nakama.Client();
  std::string failure = "there is no backend";
  if (client) {
    try {
      co_await client->UnlinkAppleAsync(Nakama.CurrentSession(), "");
      SetUnlinked();
      NakamaLog::Info("Apple unlinked");
      co_return true;
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  NakamaLog::Error("Failed to unlink Apple.\n" + failure);
  co_return false;
}

// Returns the session without making it the current one; LinkProvider adopts it only if the player
// keeps that account. The false is the client's create argument: an identity without an account
// must not produce a new one here.
Task<SessionPtr> AppleAuthProvider::Authenticate() {
  if (!co_await EnsureLogin()) co_return nullptr;
  ::Nakama::IClient* client = Nakama.Client();
  if (!client) co_return nullptr;
  try {
    SessionPtr session = co_await client->AuthenticateAppleAsync(credentials::Get(AppleTokenKey).value_or(""),
                                                                 std::nullopt, false, {});
    SetLinked();
    co_return session;
  } catch (const std::exception& error) {
    NakamaLog::Error(std::string("Failed to create session with Apple.\n") + error.what());
  }
  co_return nullptr;
}

}  // namespace Halvex::Nakama::AuthProviders

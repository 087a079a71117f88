#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/base/subscription.h"
#include "online/backend/client/nakama_client.h"
#include "online/backend/nakama_server.h"
#include "online/platform_slot.h"

namespace Halvex::Nakama::Server {

enum class LinkResult { Success = 0, Fail = 1, Cancel = 2, AnotherAccountAlreadyExists = 3 };

// Chooses between two accounts when an identity that is being linked belongs to another one.
class INakamaAccountMergeHandler {
 public:
  virtual ~INakamaAccountMergeHandler() = default;
  virtual Task<AccountMergeOption> MergeAccounts(::Nakama::SessionPtr currentSession,
                                                 ::Nakama::SessionPtr newSession) = 0;
};

// One identity service that the backend account can be tied to. The linked flag is kept in the
// preferences under the provider's class name.
class NakamaAuthProvider {
 public:
  NakamaAuthProvider(NakamaServer& nakama, std::string prefsKey);
  virtual ~NakamaAuthProvider() = default;

  virtual void Init() {}
  virtual Task<LinkResult> Link() = 0;
  virtual Task<bool> Unlink() = 0;
  // Logs in to the backend with the identity: the session of the account that owns it, or null.
  virtual Task<::Nakama::SessionPtr> Authenticate() = 0;

  const Property<bool>& IsProviderLinked() const { return isProviderLinked; }
  void SetLinked();
  void SetUnlinked();
  const std::string& Name() const { return _prefsKey; }

 protected:
  NakamaServer& Nakama;

 private:
  Property<bool> isProviderLinked;
  std::string _prefsKey;
};

}  // namespace Halvex::Nakama::Server

namespace Halvex::Nakama::AuthProviders {

// What an Apple login gives the game.
struct AppleIdCredential {
  std::string userId;
  std::string identityToken;  // A JSON web token.
};

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

// The outcome of one request to the platform: a credential, or an error code and text.
struct AppleLoginResult {
  std::optional<AppleIdCredential> credential;
  bool otherCredential = false;  // The platform answered with something that is no Apple id.
  std::string errorCode;
  std::string errorText;
};

struct AppleCredentialStateResult {
  std::optional<AppleCredentialState> state;  // Absent when the platform reported an error.
  std::string errorCode;
  std::string errorText;
};

// Sign in with Apple as the platform offers it. This one is a platform without it.
class SignInWithApple : public PlatformSlot<SignInWithApple> {
 public:
  virtual ~SignInWithApple() = default;
  virtual bool IsCurrentPlatformSupported() const { return false; }
  virtual Task<AppleCredentialStateResult> GetCredentialState(std::string userId);
  virtual Task<AppleLoginResult> QuickLogin();
  virtual Task<AppleLoginResult> LoginWithAppleId();
  // Called with the reason when the player withdraws the game's access.
  virtual void SetCredentialsRevokedCallback(std::function<void(std::string)>) {}
  virtual void Update() {}
};

// The payload of an Apple identity token; only `exp` is used.
struct AppleToken {
  std::string iss;
  std::string aud;
  int64_t exp = 0;
  int64_t iat = 0;
  std::string sub;
  std::string c_hash;
  int64_t auth_time = 0;
  bool nonce_supported = false;
  int real_user_status = 0;

  // Null when the text is no token record.
  static std::optional<AppleToken> Parse(std::string_view json);
};

// The Apple identity. On a platform without Sign in with Apple it is inert: every link fails without
// asking the platform anything.
class AppleAuthProvider : public Server::NakamaAuthProvider {
 public:
  static constexpr char AppleUserIdKey[] = "AppleUserId";
  static constexpr char AppleTokenKey[] = "AppleTokenKey";

  explicit AppleAuthProvider(Server::NakamaServer& nakama);

  Task<Server::LinkResult> Link() override;
  Task<bool> Unlink() override;
  Task<::Nakama::SessionPtr> Authenticate() override;

  static void DeleteStoredCredential();

 private:
  Task<bool> EnsureLogin();
  Task<bool> HasValidStoredCredential();
  static bool TakeCredential(const AppleLoginResult& result, std::string_view failureLine);

  bool _supported = false;
  Subscription appleManagerUpdateDisposable;  // Drives the platform's manager once a frame.
};

}  // namespace Halvex::Nakama::AuthProviders

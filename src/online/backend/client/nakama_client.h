#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/object.h"
#include "online/backend/client/api_race.h"

// The game backend over REST: one HTTP request with a JSON body per call, no socket. The client writes
// nothing to the log, so neither bodies nor tokens ever reach it.
namespace Nakama {

// An error answer of the server: its HTTP status, its gRPC status and what it said.
class ApiResponseException : public std::runtime_error {
 public:
  ApiResponseException(int statusCode, int grpcStatusCode, std::string message,
                       std::map<std::string, std::string> details = {});

  static constexpr int kAlreadyExists = 6;
  static constexpr int kInvalidArgument = 3;
  static constexpr int kInternal = 13;
  static constexpr int kUnauthenticated = 16;

  int StatusCode() const { return _statusCode; }
  int GrpcStatusCode() const { return _grpcStatusCode; }
  const std::string& Message() const { return _message; }
  const std::map<std::string, std::string>& Details() const { return _details; }
  bool IsUnauthenticated() const { return _grpcStatusCode == kUnauthenticated || _statusCode == 401; }

 private:
  int _statusCode;
  int _grpcStatusCode;
  std::string _message;
  std::map<std::string, std::string> _details;
};

// No answer came: the network, a time-out, or an answer that is no JSON.
class TransportException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of a JSON web token's payload: its middle segment, decoded from base64url. Empty when the
// token has no such segment or it does not decode.
std::string DecodeTokenPayload(std::string_view token);

// The name of a gRPC status code, such as "INVALID_ARGUMENT".
std::string GrpcStatusName(int code);

// One login. The token's payload names the user and the expiry.
class ISession {
 public:
  virtual ~ISession() = default;
  virtual const std::string& AuthToken() const = 0;
  virtual const std::optional<std::string>& RefreshToken() const = 0;
  virtual bool Created() const = 0;
  virtual int64_t ExpireTime() const = 0;
  virtual int64_t RefreshExpireTime() const = 0;
  virtual const std::string& Username() const = 0;
  virtual const std::string& UserId() const = 0;
  virtual bool HasExpired(int64_t unixSeconds) const = 0;
  // At the device's UTC clock.
  virtual bool IsExpired() const = 0;
  // Takes new tokens in place; the user and the expiry are read again.
  virtual void Update(std::string authToken, std::optional<std::string> refreshToken) = 0;
};
using SessionPtr = std::shared_ptr<ISession>;

class Session : public ISession {
 public:
  Session(std::string authToken, std::optional<std::string> refreshToken, bool created);
  // Null for an empty token.
  static SessionPtr Restore(std::string authToken, std::optional<std::string> refreshToken = std::nullopt);

  const std::string& AuthToken() const override { return _authToken; }
  const std::optional<std::string>& RefreshToken() const override { return _refreshToken; }
  bool Created() const override { return _created; }
  int64_t ExpireTime() const override { return _expireTime; }
  int64_t RefreshExpireTime() const override { return _refreshExpireTime; }
  const std::map<std::string, std::string>& Vars() const { return _vars; }
  const std::string& Username() const override { return _username; }
  const std::string& UserId() const override { return _userId; }
  bool HasExpired(int64_t unixSeconds) const override { return _expireTime < unixSeconds; }
  bool IsExpired() const override;
  void Update(std::string authToken, std::optional<std::string> refreshToken) override;

 private:
  std::string _authToken;
  std::optional<std::string> _refreshToken;
  bool _created = false;
  int64_t _expireTime = 0;
  int64_t _refreshExpireTime = 0;
  std::map<std::string, std::string> _vars;
  std::string _username;
  std::string _userId;
};

// Told when the server refuses a session, before the refused call fails.
class INakamaCallbacks {
 public:
  virtual ~INakamaCallbacks() = default;
  virtual void ReAuthenticate() = 0;
  // The session that the refused call carried, which a later login may have replaced meanwhile.
  virtual void SessionRefused(const ISession&) { ReAuthenticate(); }
};

// Storage records.
struct ApiReadStorageObjectId {
  std::string collection;
  std::string key;
  std::string userId;

  std::string ToString() const;
};

struct ApiWriteStorageObject {
  std::string collection;
  std::string key;
  std::string value;    // JSON text.
  std::string version;  // The one last seen; empty to overwrite.
  int permissionRead = 0;
  int permissionWrite = 0;
};

struct ApiStorageObject {
  std::string collection;
  std::string key;
  std::string userId;
  std::string value;
  std::string version;
  int permissionRead = 0;
  int permissionWrite = 0;
  std::string createTime;
  std::string updateTime;
};

struct ApiStorageObjectAck {
  std::string collection;
  std::string key;
  std::string userId;
  std::string version;
};

struct ApiAccountMergeRequest {
  std::string fromAccountSessionToken;
  std::optional<std::string> configId;
};

// The account change: absent members stay as they are.
struct ApiAccountUpdate {
  std::optional<std::string> username;
  std::optional<std::string> displayName;
  std::optional<std::string> avatarUrl;
  std::optional<std::string> langTag;
  std::optional<std::string> location;
  std::optional<std::string> timezone;
};

using Vars = std::map<std::string, std::string>;

// Every call fails with ApiResponseException for an error answer and TransportException for none.
class IClient {
 public:
  virtual ~IClient() = default;

  virtual Task<SessionPtr> AuthenticateDeviceAsync(std::string id, std::string username, bool create,
                                                   Vars vars) = 0;
  virtual Task<std::vector<std::string>> AssociateHalvexIdAsync(SessionPtr session, std::string id) = 0;
  virtual Task<SessionPtr> AuthenticateAppleAsync(std::string token, std::optional<std::string> username,
                                                  bool create, Vars vars) = 0;
  virtual Task<> LinkAppleAsync(SessionPtr session, std::string token) = 0;
  virtual Task<> UnlinkAppleAsync(SessionPtr session, std::string token) = 0;
  virtual Task<> MergeAccountAsync(SessionPtr session, ApiAccountMergeRequest request) = 0;
  virtual Task<> UpdateAccountAsync(SessionPtr session, ApiAccountUpdate update) = 0;
  virtual Task<std::vector<ApiStorageObject>> ReadStorageObjectsAsync(
      SessionPtr session, std::vector<ApiReadStorageObjectId> ids) = 0;
  virtual Task<std::vector<ApiStorageObjectAck>> WriteStorageObjectsAsync(
      SessionPtr session, std::vector<ApiWriteStorageObject> objects) = 0;
  virtual Task<ApiScheduledRaceSyncResp> ScheduledRaceSyncAsync(SessionPtr session,
                                                                ApiScheduledRaceSyncReq request) = 0;
  virtual Task<ApiScheduledRaceSyncResp> ScheduledRaceEndAsync(SessionPtr session,
                                                               ApiScheduledRaceEndReq request) = 0;
  virtual Task<> ScheduledRaceEndDebugAsync(SessionPtr session, ApiScheduledRaceEndDebugRequest request) = 0;
  virtual Task<SessionPtr> SessionRefreshAsync(SessionPtr session, Vars vars) = 0;
  // Unix seconds by the server's clock, as its latest answer told it; the device's clock before any answer.
  virtual int64_t ServerNow() const = 0;
};

// Talks to one server through the engine's HTTP client, and keeps the cookies that it sets.
class Client : public IClient {
 public:
  // A session that expires sooner than this is refreshed before a call, if it can be.
  static constexpr int64_t DefaultExpiredTimeSpan = 24 * 3600;

  Client(std::string scheme, std::string host, int port, std::string serverKey,
         Ref<INakamaCallbacks> callbacks, bool autoRefreshSession = true, int timeoutSeconds = 15);

  bool AutoRefreshSession() const;
  const std::string& Host() const;
  int Port() const;
  const std::string& Scheme() const;
  int Timeout() const;

  Task<SessionPtr> AuthenticateDeviceAsync(std::string id, std::string username, bool create,
                                           Vars vars) override;
  Task<std::vector<std::string>> AssociateHalvexIdAsync(SessionPtr session, std::string id) override;
  Task<SessionPtr> AuthenticateAppleAsync(std::string token, std::optional<std::string> username, bool create,
                                          Vars vars) override;
  Task<> LinkAppleAsync(SessionPtr session, std::string token) override;
  Task<> UnlinkAppleAsync(SessionPtr session, std::string token) override;
  Task<> MergeAccountAsync(SessionPtr session, ApiAccountMergeRequest request) override;
  Task<> UpdateAccountAsync(SessionPtr session, ApiAccountUpdate update) override;
  Task<std::vector<ApiStorageObject>> ReadStorageObjectsAsync(
      SessionPtr session, std::vector<ApiReadStorageObjectId> ids) override;
  Task<std::vector<ApiStorageObjectAck>> WriteStorageObjectsAsync(
      SessionPtr session, std::vector<ApiWriteStorageObject> objects) override;
  Task<ApiScheduledRaceSyncResp> ScheduledRaceSyncAsync(SessionPtr session,
                                                        ApiScheduledRaceSyncReq request) override;
  Task<ApiScheduledRaceSyncResp> ScheduledRaceEndAsync(SessionPtr session,
                                                       ApiScheduledRaceEndReq request) override;
  Task<> ScheduledRaceEndDebugAsync(SessionPtr session, ApiScheduledRaceEndDebugRequest request) override;
  Task<SessionPtr> SessionRefreshAsync(SessionPtr session, Vars vars) override;
  int64_t ServerNow() const override;

  struct Shared;

 private:
  std::shared_ptr<Shared> _shared;
};

}  // namespace Nakama

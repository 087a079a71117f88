/*
 * Sends the calls of the Nakama HTTP API as coroutines and turns the answers into records or
 * exceptions. The public calls build a Call and await Send, directly or through Refresh. Send
 * renews an ageing session, checks whether the server may be asked, makes the request and notes
 * what the answer says of cookies, clock and the server's health. This state lives in one Shared,
 * held by the client and by each running Send, so it outlasts the client while a request is under
 * way. Send and Refresh call each other; the loop ends because Refresh sends without a session.
 */
#include "online/backend/client/nakama_client.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "core/utils/date_time.h"
#include "engine/base/frame.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/http.h"
#include "online/backend/client/lenient_json.h"

namespace Nakama {

struct Client::Shared {
  std::string scheme;
  std::string host;
  int port = 0;
  std::string serverKey;
  Ref<INakamaCallbacks> callbacks;
  bool autoRefreshSession = true;
  int timeoutSeconds = 15;
  std::map<std::string, std::string> cookies;
  // The server's clock less the device's, from the "Date" of the latest answer.
  int64_t serverOffset = 0;
  // A refresh that fails is tried again only after the wait of a failed login, and one at a time.
  bool refreshing = false;
  int refreshFailures = 0;
  double nextRefresh = 0;  // Real time.
  // A server that fails is asked less and less often, one request at a time, until it answers again: the
  // failures in a row, the real time before which no request goes, and whether one is on its way.
  // A few answers in a row make it sound again: one lone success, such as a login's, is not enough, or the
  // calls that follow it would all go at once to fail again.
  int failuresInARow = 0;
  int answersSinceFailure = 0;
  double restUntil = 0;
  bool probing = false;

  std::string BaseAddress() const { return fmt::format("{}://{}:{}", scheme, host, port); }
};

namespace {

using Shared = Client::Shared;

int64_t DeviceNow() { return static_cast<int64_t>(wall_clock::UnixSeconds()); }

Json TokenPayload(std::string_view token) {
  return Json::TryParse(DecodeTokenPayload(token)).value_or(Json());
}

// Percent-encodes byte by byte, for query values as well as path parts: "a b/c" becomes
// "a%20b%2Fc", and a UTF-8 letter of two bytes becomes two escapes.
std::string EscapePathSegment(std::string_view text) {
  std::string escaped;
  // Unsigned, because std::isalnum is undefined for negative values, which bytes above 127 can be
  // as plain char.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

// The cookie that a "Set-Cookie" header sets: its name and value, without the attributes.
void TakeCookies(Shared& shared, const HttpResponse& response) {
  for (const auto& [name, value] : response.headers) {
    if (strcasecmp(name.c_str(), "set-cookie") != 0) continue;
    // Without a ';' find gives npos and the whole value is taken. "sid=a=b; Path=/" stores sid
    // with "a=b", as the split is at the first '='; "flag" and "=x" are skipped.
    const std::string pair = value.substr(0, value.find(';'));
    const size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    shared.cookies[pair.substr(0, equals)] = pair.substr(equals + 1);
  }
}

std::string CookieHeader(const Shared& shared) {
  std::string header;
  for (const auto& [name, value] : shared.cookies) {
    if (!header.empty()) header += "; ";
    header += name + "=" + value;
  }
  return header;
}

// A body that is no JSON still gives an exception with the HTTP status, but with code 0, no
// message and no details.
ApiResponseException ErrorOf(const HttpResponse& response) {
  const Json answer = Json::TryParse(response.body).value_or(Json());
  std::map<std::string, std::string> details;
  for (const auto& [key, value] : lenient::Members(answer, "error")) details[key] = value.ToText();
  return ApiResponseException(response.status, lenient::Int(answer, "code"),
                              lenient::String(answer, "message"), std::move(details));
}

// Its age is judged by the server's clock: a device clock days ahead would find every session about to end.
bool NeedsRefresh(const Shared& shared, const ISession& session) {
  // While a refresh runs, other calls go on with the old token instead of waiting. Adding
  // DefaultExpiredTimeSpan to the time asks whether the token will have expired by then, so that
  // it is renewed ahead of its end.
  return shared.autoRefreshSession && session.RefreshToken() && !shared.refreshing &&
         frame::RealTime() >= shared.nextRefresh &&
         session.HasExpired(DeviceNow() + shared.serverOffset + Client::DefaultExpiredTimeSpan);
}

void TakeServerClock(Shared& shared, const HttpResponse& response) {
  // An answer without a readable date keeps the former offset. A server at 1000 and a device at
  // 1300 give -300, which ServerNow adds to the device's clock.
  if (const std::optional<DateTime> date = DateTime::ParseHttpDate(response.Header("Date")))
    shared.serverOffset = int64_t(date->seconds) - DeviceNow();
}

// After the second failure in a row the server rests 2 s, and each further failure doubles that, up to four
// minutes; meanwhile one request at a time asks it. A single failure may be chance, and the next calls go at
// once.
constexpr double kFirstRestSeconds = 2;
constexpr double kLongestRestSeconds = 240;
constexpr int kAnswersThatMakeItSound = 3;

// An answer that no working server gives: none, a redirect, a failure of its own, or a body that is no JSON.
bool IsServerFailure(const HttpResponse& response) {
  // Status 0 stands for no answer at all, and 429 for too many requests. Other 4xx answers count
  // as sound: the server works and refuses the call.
  if (response.status == 0 || response.status >= 500 || response.status == 429) return true;
  if (response.status >= 300 && response.status < 400) return true;
  return response.Ok() && !response.body.empty() && !Json::TryParse(response.body);
}

// Fails at once, without a request, while the server rests or another request is testing it.
void CheckServerMayBeAsked(const Shared& shared) {
  // Must run before the Probe is made, with no co_await between: otherwise two calls could both
  // find probing false and go together.
  if (shared.failuresInARow < 2) return;
  const double left = shared.restUntil - frame::RealTime();
  if (left > 0)
    throw TransportException(fmt::format("the server failed; it is asked again in {:.0f} s", left));
  if (shared.probing) throw TransportException("the server failed; another request is asking it again");
}

void NoteAnswer(Shared& shared, const HttpResponse& response) {
  if (!IsServerFailure(response)) {
    // The failures are cleared by the third answer, not the first. After three failures, one
    // answer and another failure the count is 4, so the rest is 8 s and not a fresh start.
    if (++shared.answersSinceFailure >= kAnswersThatMakeItSound) shared.failuresInARow = 0;
    return;
  }
  shared.answersSinceFailure = 0;
  // The requests that went together with one that failed tell nothing new of the server.
  if (frame::RealTime() < shared.restUntil) return;
  ++shared.failuresInARow;
  if (shared.failuresInARow < 2) return;
  // Two failures give 2 s, three 4 s, four 8 s; the ninth would give 256 s and is cut to 240. The
  // limit on the exponent keeps the power small in a long outage.
  const double rest = kFirstRestSeconds * std::pow(2.0, std::min(shared.failuresInARow - 2, 16));
  shared.restUntil = frame::RealTime() + std::min(rest, kLongestRestSeconds);
}

// Marks a request that tests a failing server as on its way, for as long as it is, even if it is abandoned.
class Probe {
 public:
  // _marked remembers what this probe did, as failuresInARow can change while the request is out;
  // the destructor must clear the flag just when it was set here.
  explicit Probe(Shared& shared) : _shared(shared), _marked(shared.failuresInARow >= 2) {
    if (_marked) _shared.probing = true;
  }
  Probe(const Probe&) = delete;
  ~Probe() {
    if (_marked) _shared.probing = false;
  }

 private:
  Shared& _shared;
  bool _marked;
};

// The query has to be escaped already and comes without its '?', which Send adds.
struct Call {
  std::string method;
  std::string path;
  std::string query;
  std::optional<Json> body;
  SessionPtr session;  // Bearer with it; Basic with the server key without.
};

Task<SessionPtr> Refresh(std::shared_ptr<Shared> shared, SessionPtr session, Vars vars);

// One request and its answer's JSON; throws as IClient says.
Task<Json> Send(std::shared_ptr<Shared> shared, Call call) {
  // The refresh is itself a Send, so its answer counts for the server's health too. If it fails,
  // this call fails with the same exception and its own request is not made.
  if (call.session && NeedsRefresh(*shared, *call.session)) {
    shared->refreshing = true;
    try {
      // Changes the session in place, so the Authorization header below already carries the new
      // token.
      co_await Refresh(shared, call.session, {});
      shared->refreshing = false;
      shared->refreshFailures = 0;
    } catch (...) {
      shared->refreshing = false;
      // Counted before the wait is worked out: the first failure waits 4 s, the second 8 s, the
      // sixth 120 s instead of 128. During the wait calls go out with the token they have.
      ++shared->refreshFailures;
      shared->nextRefresh = frame::RealTime() + std::min(2.0 * std::pow(2.0, shared->refreshFailures), 120.0);
      throw;
    }
  }
  // After the refresh and not before, since its answer may have just put the server to rest.
  CheckServerMayBeAsked(*shared);
  HttpRequest request{.url = shared->BaseAddress() + call.path, .method = call.method};
  if (!call.query.empty()) request.url += "?" + call.query;
  request.timeoutSeconds = static_cast<float>(shared->timeoutSeconds);
  // A redirect comes back as it is, so that IsServerFailure can count it and the request is not
  // repeated elsewhere.
  request.followRedirects = false;
  request.headers.emplace_back("Accept", "application/json");
  // Basic authentication with the server key as the user name and an empty password, hence the
  // colon.
  request.headers.emplace_back("Authorization", call.session
                                                    ? "Bearer " + call.session->AuthToken()
                                                    : "Basic " + base64::Encode(shared->serverKey + ":"));
  if (const std::string cookies = CookieHeader(*shared); !cookies.empty())
    request.headers.emplace_back("Cookie", cookies);
  if (call.body) request.body = call.body->Dump();

  HttpResponse response;
  {
    // The inner block ends the probe as soon as the answer is here, or when an exception leaves
    // http::Send.
    const Probe probe(*shared);
    response = co_await http::Send(std::move(request));
  }
  // Noted before anything below throws, so that failed answers are counted and their cookies kept.
  NoteAnswer(*shared, response);
  TakeCookies(*shared, response);
  if (response.status == 0) throw TransportException(response.error);
  TakeServerClock(*shared, response);
  if (!response.Ok()) {
    ApiResponseException error = ErrorOf(response);
    // A refused login has no session and is not reported here. The callbacks object may be gone,
    // so the pointer is tested; the exception is thrown in either case.
    if (error.IsUnauthenticated() && call.session) {
      if (INakamaCallbacks* callbacks = shared->callbacks.Get()) callbacks->SessionRefused(*call.session);
    }
    throw error;
  }
  if (response.body.empty()) co_return Json::Object();
  std::optional<Json> answer = Json::TryParse(response.body);
  if (!answer) throw TransportException(fmt::format("the answer to {} is not JSON", call.path));
  co_return std::move(*answer);
}

// The token is the one member a session cannot do without; an empty refresh token becomes none, so
// NeedsRefresh will not try to renew with it.
SessionPtr SessionFrom(const Json& answer) {
  const std::string token = lenient::String(answer, "token");
  if (token.empty()) throw TransportException("the answer holds no session");
  std::optional<std::string> refresh;
  if (std::string text = lenient::String(answer, "refresh_token"); !text.empty()) refresh = std::move(text);
  return std::make_shared<Session>(token, std::move(refresh), lenient::Bool(answer, "created"));
}

Json VarsJson(const Vars& vars) {
  Json json = Json::Object();
  for (const auto& [key, value] : vars) json.Set(key, value);
  return json;
}

// Returns the session it was given, renewed, so that all who hold the pointer see the new tokens.
Task<SessionPtr> Refresh(std::shared_ptr<Shared> shared, SessionPtr session, Vars vars) {
  Json body = Json::Object({{"token", session->RefreshToken().value_or("")}});
  if (!vars.empty()) body.Set("vars", VarsJson(vars));
  const Json answer =
      co_await Send(shared, {.method = "POST", .path = "/v2/account/session/refresh", .body = body});
  const SessionPtr renewed = SessionFrom(answer);
  // An answer without a new refresh token keeps the old one; overwriting it would end automatic
  // renewal.
  session->Update(renewed->AuthToken(),
                  renewed->RefreshToken() ? renewed->RefreshToken() : session->RefreshToken());
  co_return session;
}

std::vector<ApiStorageObject> ReadObjects(const Json& answer) {
  std::vector<ApiStorageObject> objects;
  for (const Json& object : lenient::Items(answer, "objects")) {
    objects.push_back({.collection = lenient::String(object, "collection"),
                       .key = lenient::String(object, "key"),
                       .userId = lenient::String(object, "user_id"),
                       .value = lenient::String(object, "value"),
                       .version = lenient::String(object, "version"),
                       .permissionRead = lenient::Int(object, "permission_read"),
                       .permissionWrite = lenient::Int(object, "permission_write"),
                       .createTime = lenient::String(object, "create_time"),
                       .updateTime = lenient::String(object, "update_time")});
  }
  return objects;
}

std::vector<ApiStorageObjectAck> ReadAcks(const Json& answer) {
  std::vector<ApiStorageObjectAck> acks;
  for (const Json& ack : lenient::Items(answer, "acks")) {
    acks.push_back({.collection = lenient::String(ack, "collection"),
                    .key = lenient::String(ack, "key"),
                    .userId = lenient::String(ack, "user_id"),
                    .version = lenient::String(ack, "version")});
  }
  return acks;
}

}  // namespace

// The base class is built before the members, so the text is formatted from message before
// _message takes it by move.
ApiResponseException::ApiResponseException(int statusCode, int grpcStatusCode, std::string message,
                                           std::map<std::string, std::string> details)
    : std::runtime_error(fmt::format("{} (HTTP {}, code {})", message, statusCode, grpcStatusCode)),
      _statusCode(statusCode),
      _grpcStatusCode(grpcStatusCode),
      _message(std::move(message)),
      _details(std::move(details)) {}

// Takes the part between the first two dots, "bb" in "aa.bb.cc", and decodes it. With fewer than
// two dots or bad base64 it returns an empty text.
std::string DecodeTokenPayload(std::string_view token) {
  const size_t first = token.find('.');
  const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos) return {};
  std::string segment(token.substr(first + 1, second - first - 1));
  // Tokens use the URL alphabet without padding; base64::Decode gets the standard one, padded to a
  // multiple of four: six characters gain "==".
  for (char& c : segment) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (segment.size() % 4 != 0) segment += '=';
  try {
    return base64::Decode(segment);
  } catch (const DataError&) {
    return {};
  }
}

// The position in the table is the gRPC code: 5 gives NOT_FOUND and 16 UNAUTHENTICATED, while 17
// or -1 comes back as digits.
std::string GrpcStatusName(int code) {
  static constexpr const char* kNames[] = {
      "OK",        "CANCELLED",      "UNKNOWN",           "INVALID_ARGUMENT",   "DEADLINE_EXCEEDED",
      "NOT_FOUND", "ALREADY_EXISTS", "PERMISSION_DENIED", "RESOURCE_EXHAUSTED", "FAILED_PRECONDITION",
      "ABORTED",   "OUT_OF_RANGE",   "UNIMPLEMENTED",     "INTERNAL",           "UNAVAILABLE",
      "DATA_LOSS", "UNAUTHENTICATED"};
  if (code < 0 || code >= int(std::size(kNames))) return std::to_string(code);
  return kNames[code];
}

std::string ApiReadStorageObjectId::ToString() const {
  return fmt::format("collection: {}, key: {}, user: {}", collection, key, userId);
}

Session::Session(std::string authToken, std::optional<std::string> refreshToken, bool created)
    : _created(created) {
  Update(std::move(authToken), std::move(refreshToken));
}

// Gives null for an empty token, so the caller must test the result. A restored session is not
// marked as created.
SessionPtr Session::Restore(std::string authToken, std::optional<std::string> refreshToken) {
  if (authToken.empty()) return nullptr;
  return std::make_shared<Session>(std::move(authToken), std::move(refreshToken), false);
}

// Goes by the device's clock alone, so it can disagree with NeedsRefresh, which adds the server's
// offset.
bool Session::IsExpired() const { return HasExpired(DeviceNow()); }

// Replaces the tokens and all that is read from them together, so the expiry and user match the
// token. An unreadable token leaves an expiry of 0 and empty names.
void Session::Update(std::string authToken, std::optional<std::string> refreshToken) {
  _authToken = std::move(authToken);
  _refreshToken = std::move(refreshToken);
  // Read from the member: the parameter has been moved from.
  const Json payload = TokenPayload(_authToken);
  _expireTime = lenient::Int64(payload, "exp");
  _userId = lenient::String(payload, "uid");
  _username = lenient::String(payload, "usn");
  _refreshExpireTime = _refreshToken ? lenient::Int64(TokenPayload(*_refreshToken), "exp") : 0;
}

Client::Client(std::string scheme, std::string host, int port, std::string serverKey,
               Ref<INakamaCallbacks> callbacks, bool autoRefreshSession, int timeoutSeconds)
    : _shared(std::make_shared<Shared>(Shared{.scheme = std::move(scheme),
                                              .host = std::move(host),
                                              .port = port,
                                              .serverKey = std::move(serverKey),
                                              .callbacks = callbacks,
                                              .autoRefreshSession = autoRefreshSession,
                                              .timeoutSeconds = timeoutSeconds})) {}

bool Client::AutoRefreshSession() const { return _shared->autoRefreshSession; }
const std::string& Client::Host() const { return _shared->host; }
int Client::Port() const { return _shared->port; }
const std::string& Client::Scheme() const { return _shared->scheme; }
int Client::Timeout() const { return _shared->timeoutSeconds; }

Task<SessionPtr> Client::AuthenticateDeviceAsync(std::string id, std::string username, bool create,
                                                 Vars vars) {
  Json body = Json::Object({{"id", id}});
  if (!vars.empty()) body.Set("vars", VarsJson(vars));
  const std::string query = fmt::format("create={}&username={}", create, EscapePathSegment(username));
  const Json answer = co_await Send(
      _shared, {.method = "POST", .path = "/v2/account/authenticate/device", .query = query, .body = body});
  co_return SessionFrom(answer);
}

// The id is part of the path, so a '/' in it has to be escaped. Items of the answer that are no
// text are skipped.
Task<std::vector<std::string>> Client::AssociateHalvexIdAsync(SessionPtr session, std::string id) {
  const Json answer =
      co_await Send(_shared, {.method = "PUT",
                              .path = "/v2/account/associate_halvex_id/" + EscapePathSegment(id),
                              .session = session});
  std::vector<std::string> ids;
  for (const Json& item : lenient::Items(answer, "halvex_ids")) {
    if (item.IsString()) ids.push_back(item.AsString());
  }
  co_return ids;
}

Task<SessionPtr> Client::AuthenticateAppleAsync(std::string token, std::optional<std::string> username,
                                                bool create, Vars vars) {
  Json body = Json::Object({{"token", token}});
  if (!vars.empty()) body.Set("vars", VarsJson(vars));
  std::string query = fmt::format("create={}", create);
  // An unset username leaves the parameter out, unlike the device login, which sends even an empty
  // one.
  if (username) query += "&username=" + EscapePathSegment(*username);
  const Json answer = co_await Send(
      _shared, {.method = "POST", .path = "/v2/account/authenticate/apple", .query = query, .body = body});
  co_return SessionFrom(answer);
}

Task<> Client::LinkAppleAsync(SessionPtr session, std::string token) {
  co_await Send(_shared, {.method = "POST",
                          .path = "/v2/account/link/apple",
                          .body = Json::Object({{"token", token}}),
                          .session = session});
}

Task<> Client::UnlinkAppleAsync(SessionPtr session, std::string token) {
  co_await Send(_shared, {.method = "POST",
                          .path = "/v2/account/unlink/apple",
                          .body = Json::Object({{"token", token}}),
                          .session = session});
}

Task<> Client::MergeAccountAsync(SessionPtr session, ApiAccountMergeRequest request) {
  Json body = Json::Object({{"from_account_session_token", request.fromAccountSessionToken}});
  if (request.configId) body.Set("config_id", *request.configId);
  co_await Send(_shared, {.method = "POST", .path = "/v2/account/merge", .body = body, .session = session});
}

Task<> Client::UpdateAccountAsync(SessionPtr session, ApiAccountUpdate update) {
  Json body = Json::Object();
  // Unset fields stay out of the body, while one set to "" is sent as an empty text; an update
  // with nothing set sends {}.
  const auto set = [&](std::string_view key, const std::optional<std::string>& value) {
    if (value) body.Set(key, *value);
  };
  set("username", update.username);
  set("display_name", update.displayName);
  set("avatar_url", update.avatarUrl);
  set("lang_tag", update.langTag);
  set("location", update.location);
  set("timezone", update.timezone);
  co_await Send(_shared, {.method = "PUT", .path = "/v2/account", .body = body, .session = session});
}

// Objects come back as the server lists them, and nothing pairs them with ids; callers should
// match by collection, key and user rather than by position.
Task<std::vector<ApiStorageObject>> Client::ReadStorageObjectsAsync(SessionPtr session,
                                                                    std::vector<ApiReadStorageObjectId> ids) {
  Json objectIds = Json::Array();
  for (const ApiReadStorageObjectId& id : ids) {
    objectIds.Add(Json::Object({{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}}));
  }
  const Json answer = co_await Send(_shared, {.method = "POST",
                                              .path = "/v2/storage",
                                              .body = Json::Object({{"object_ids", objectIds}}),
                                              .session = session});
  co_return ReadObjects(answer);
}

Task<std::vector<ApiStorageObjectAck>> Client::WriteStorageObjectsAsync(
    SessionPtr session, std::vector<ApiWriteStorageObject> objects) {
  Json items = Json::Array();
  for (const ApiWriteStorageObject& object : objects) {
    items.Add(Json::Object({{"collection", object.collection},
                            {"key", object.key},
                            {"permission_read", object.permissionRead},
                            {"permission_write", object.permissionWrite},
                            {"value", object.value},
                            {"version", object.version}}));
  }
  const Json answer = co_await Send(_shared, {.method = "PUT",
                                              .path = "/v2/storage",
                                              .body = Json::Object({{"objects", items}}),
                                              .session = session});
  co_return ReadAcks(answer);
}

Task<ApiScheduledRaceSyncResp> Client::ScheduledRaceSyncAsync(SessionPtr session,
                                                              ApiScheduledRaceSyncReq request) {
  const Json answer = co_await Send(
      _shared, {.method = "POST", .path = "/v2/scheduled_race", .body = ToJson(request), .session = session});
  co_return ReadScheduledRaceSyncResp(answer);
}

// The answer has the same shape as that of a sync and goes through the same reader.
Task<ApiScheduledRaceSyncResp> Client::ScheduledRaceEndAsync(SessionPtr session,
                                                             ApiScheduledRaceEndReq request) {
  const Json answer = co_await Send(
      _shared,
      {.method = "POST", .path = "/v2/scheduled_race/end", .body = ToJson(request), .session = session});
  co_return ReadScheduledRaceSyncResp(answer);
}

Task<> Client::ScheduledRaceEndDebugAsync(SessionPtr session, ApiScheduledRaceEndDebugRequest request) {
  co_await Send(_shared, {.method = "POST",
                          .path = "/v2/scheduled_race/debug/end",
                          .body = ToJson(request),
                          .session = session});
}

// Renews whatever the token's age and without regard to the wait after failed refreshes; the rest
// of a failing server still holds. Without a refresh token an empty one is sent.
Task<SessionPtr> Client::SessionRefreshAsync(SessionPtr session, Vars vars) {
  return Refresh(_shared, session, vars);
}

// Equals the device's clock until a first answer with a date arrives.
int64_t Client::ServerNow() const { return DeviceNow() + _shared->serverOffset; }

}  // namespace Nakama

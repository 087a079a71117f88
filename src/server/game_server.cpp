#include "server/game_server.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <optional>

#include <openssl/crypto.h>
#include <nlohmann/json.hpp>

#include "server/http_server.h"
#include "server/races.h"
#include "server/settings.h"
#include "server/store.h"
#include "server/tokens.h"

namespace game_server {
namespace {

using nlohmann::json;

// The gRPC status codes that the answers carry.
enum Code {
  kInvalidArgument = 3,
  kNotFound = 5,
  kFailedPrecondition = 9,
  kAborted = 10,
  kInternal = 13,
  kUnauthenticated = 16
};

constexpr int kMaxNesting = 64;
constexpr size_t kMaxObjectsPerCall = 100;
constexpr size_t kMaxNameLength = 128;
constexpr size_t kMaxProfileText = 512;
constexpr size_t kMinDeviceId = 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An answer other than success, as the client reads it: HTTP status, gRPC code and message.
struct ApiError {
  int status;
  int code;
  std::string message;
};

ApiError BadRequest(std::string message) { return {400, kInvalidArgument, std::move(message)}; }
ApiError Unauthenticated(std::string message) { return {401, kUnauthenticated, std::move(message)}; }

std::string Rfc3339(int64_t seconds) {
  const std::time_t time = seconds;
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Deeper bodies are refused before they are parsed, so no answer costs the server its stack.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxNesting) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

json ParseObject(std::string_view text, const char* what) {
  if (NestsTooDeep(text)) throw BadRequest(std::string(what) + " nests too deep");
  json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object()) throw BadRequest(std::string(what) + " is not a JSON object");
  return parsed;
}

// A stored value is read by every client that may see it, so it must be a JSON object by the strictest
// reader's measure. The parser forgives a byte order mark before the text, which is no JSON; a NUL byte,
// which it would take for the text's end, no text of a call holds.
void CheckStoredValue(std::string_view value) {
  if (value.starts_with(kByteOrderMark)) throw BadRequest("a stored value starts with a byte order mark");
  ParseObject(value, "a stored value");
}

json Body(const HttpCall& request) {
  if (request.body.empty()) return json::object();
  return ParseObject(request.body, "the body");
}

ApiError OutOfRange(const char* name) { return BadRequest(std::string("\"") + name + "\" is out of range"); }
ApiError NotWhole(const char* name) {
  return BadRequest(std::string("\"") + name + "\" is not a whole number");
}

// Members are read leniently, as a client reads answers: a number may come inside a string. One outside
// [low, high] is refused, never wrapped into range.
int64_t Number(const json& object, const char* name, int64_t low, int64_t high) {
  if (!object.contains(name) || object[name].is_null()) return std::clamp<int64_t>(0, low, high);
  const json& value = object[name];
  int64_t number = 0;
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) throw OutOfRange(name);
    number = value.get<int64_t>();
  } else if (value.is_number_integer()) {
    number = value.get<int64_t>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) throw OutOfRange(name);
    if (error != std::errc() || end != text.data() + text.size()) throw NotWhole(name);
  } else {
    throw NotWhole(name);
  }
  if (number < low || number > high) throw OutOfRange(name);
  return number;
}

int64_t RaceId(const json& object) {
  return Number(object, "race_id", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int Int32(const json& object, const char* name, int low = std::numeric_limits<int32_t>::min(),
          int high = std::numeric_limits<int32_t>::max()) {
  return int(Number(object, name, low, high));
}

// Whether the bytes are UTF-8, as every text of JSON is.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = uint8_t(text[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xe  ? 3
                       : (lead >> 3) == 0x1e ? 4
                                             : 0;
    if (length == 0 || i + size_t(length) > text.size()) return false;
    uint32_t point = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = uint8_t(text[i + size_t(k)]);
      if ((next >> 6) != 0x2) return false;
      point = point << 6 | (next & 0x3f);
    }
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    i += size_t(length);
  }
  return true;
}

// No text of a call holds a NUL: a database's text ends at one, so that a name with one would name another
// or be refused by the store. The calls refuse it themselves, alike on every store.
bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Text from a URL is bytes; what is stored and answered must be UTF-8, or no answer could carry it.
void CheckUrlText(std::string_view text, const std::string& what) {
  if (!IsUtf8(text)) throw BadRequest(what + " is not UTF-8");
  if (HoldsNul(text)) throw BadRequest(what + " holds a NUL character");
}

std::string Text(const json& object, const char* name, size_t maxLength = kMaxProfileText) {
  if (!object.contains(name) || object[name].is_null()) return {};
  if (!object[name].is_string()) throw BadRequest(std::string("\"") + name + "\" is not a text");
  std::string text = object[name].get<std::string>();
  if (text.size() > maxLength) throw BadRequest(std::string("\"") + name + "\" is too long");
  if (HoldsNul(text)) throw BadRequest(std::string("\"") + name + "\" holds a NUL character");
  return text;
}

std::string Name(const json& object, const char* name) {
  const std::string text = Text(object, name, kMaxNameLength);
  if (text.empty()) throw BadRequest(std::string("\"") + name + "\" is missing");
  return text;
}

// The account as the protocol has it. Its device ids are left out: they log in by themselves, and a session,
// which ends, must not buy a login that never does.
json AccountJson(const Account& account) {
  return {{"user",
           {{"id", account.id},
            {"username", account.username},
            {"display_name", account.displayName},
            {"avatar_url", account.avatarUrl},
            {"lang_tag", ""},
            {"location", ""},
            {"timezone", ""},
            {"metadata", "{}"},
            {"create_time", Rfc3339(account.createTime)},
            {"update_time", Rfc3339(account.updateTime)},
            {"online", false},
            {"edge_count", 0},
            {"apple_id", ""},
            {"facebook_id", ""},
            {"facebook_instant_game_id", ""},
            {"gamecenter_id", ""},
            {"google_id", ""},
            {"steam_id", ""},
            {"eth_address", ""},
            {"halvex_ids", account.halvexIds}}},
          {"wallet", "{}"},
          {"email", ""},
          {"verify_time", ""},
          {"disable_time", ""}};
}

// What an object's answer holds beside its value: its names, version, permissions and times.
size_t AnswerBytesBesideValue(const ObjectId& id) {
  constexpr size_t kMembers = 256;
  constexpr size_t kUserId = 36;
  return kMembers + id.collection.size() + id.key.size() + std::max(id.userId.size(), kUserId);
}

json ObjectJson(StoredObject&& object) {
  // A value stored before values were checked may start with a byte order mark, which would break a
  // strict reader's whole answer, the other objects in it included.
  if (object.value.starts_with(kByteOrderMark)) object.value.erase(0, kByteOrderMark.size());
  return {{"collection", std::move(object.collection)},
          {"key", std::move(object.key)},
          {"user_id", std::move(object.userId)},
          {"value", std::move(object.value)},
          {"version", object.version},
          {"permission_read", object.permissionRead},
          {"permission_write", object.permissionWrite},
          {"create_time", Rfc3339(object.createTime)},
          {"update_time", Rfc3339(object.updateTime)}};
}

int64_t MachineClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ServerOptions WithClock(ServerOptions options) {
  if (!options.clock) options.clock = MachineClock;
  return options;
}

}  // namespace

struct GameServer::Parts {
  // The server listens before it makes its key and store, so that one that cannot start leaves none.
  explicit Parts(ServerOptions given)
      : options(WithClock(std::move(given))),
        settings(LoadSettings(options.settings)),
        http(
            options.host, options.port, settings.http,
            [this](const HttpCall& call) { return Dispatch(call); },
            [](int status, std::string_view message) {
              return Failure({status, status >= 500 ? kInternal : kInvalidArgument, std::string(message)});
            },
            [this] { return Now(); }),
        store(OpenStore({.sqliteFile = options.database,
                         .postgresql = settings.postgresql,
                         .connections = options.threads})),
        signer(SigningKey(options.keyFile, *store)),
        races(settings) {
    Route();
  }

  // The key that signs tokens, made when missing. Servers that share a store must sign with one key, and a
  // key made here that the store refuses is taken back.
  static TokenSigner SigningKey(const std::filesystem::path& keyFile, Store& store) {
    std::error_code error;
    const bool made = !std::filesystem::exists(keyFile, error);
    TokenSigner signer = TokenSigner::FromKeyFile(keyFile);
    try {
      store.CheckSigningKey(signer.Fingerprint());
    } catch (...) {
      if (made) std::filesystem::remove(keyFile, error);
      throw;
    }
    return signer;
  }

  using Call = std::function<json(const HttpCall&)>;

  // Every answer is JSON, an error included.
  HttpAnswer Dispatch(const HttpCall& request) {
    const Call* call = Find(request);
    if (!call) return Failure({404, kNotFound, "no such call"});
    try {
      // An account stored before its name was checked may hold bytes that are not UTF-8.
      return {200, (*call)(request).dump(-1, ' ', false, json::error_handler_t::replace)};
    } catch (const ApiError& error) {
      return Failure(error);
    } catch (const json::exception& error) {
      return Failure(BadRequest(std::string("malformed body: ") + error.what()));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "doubleton-server: %s %s: %s\n", request.method.c_str(), request.path.c_str(),
                   error.what());
      return Failure({500, kInternal, "internal error"});
    }
  }

  static HttpAnswer Failure(const ApiError& error) {
    return {error.status, json{{"code", error.code}, {"message", error.message}}.dump()};
  }

  const Call* Find(const HttpCall& request) const {
    const auto exact = calls.find({request.method, request.path});
    if (exact != calls.end()) return &exact->second;
    // Calls that take the path's last part as their argument.
    const size_t slash = request.path.rfind('/');
    if (slash == std::string::npos || slash + 1 == request.path.size()) return nullptr;
    const auto prefixed = calls.find({request.method, request.path.substr(0, slash + 1) + "*"});
    return prefixed != calls.end() ? &prefixed->second : nullptr;
  }

  static std::string LastPart(const HttpCall& request) {
    return request.path.substr(request.path.rfind('/') + 1);
  }

  void On(const char* method, const char* path, Call call) { calls[{method, path}] = std::move(call); }

  int64_t Now() const { return options.clock(); }

  // The login calls carry the game's server key as the user of a Basic authorisation.
  void CheckServerKey(const HttpCall& request) const {
    const std::string& header = request.authorization;
    if (!header.starts_with("Basic ")) throw Unauthenticated("server key required");
    const std::optional<std::string> decoded = base64url::Decode(ToUrlAlphabet(header.substr(6)));
    const std::string key = decoded ? decoded->substr(0, decoded->find(':')) : std::string();
    const bool known = std::ranges::any_of(settings.serverKeys, [&key](const std::string& serverKey) {
      return key.size() == serverKey.size() && CRYPTO_memcmp(key.data(), serverKey.data(), key.size()) == 0;
    });
    if (!decoded || !known) throw Unauthenticated("server key invalid");
  }

  static std::string ToUrlAlphabet(std::string text) {
    for (char& c : text) {
      if (c == '+') c = '-';
      if (c == '/') c = '_';
    }
    return text;
  }

  // The account of the session that a call carries.
  Account Caller(const HttpCall& request) {
    const std::string& header = request.authorization;
    if (!header.starts_with("Bearer ")) throw Unauthenticated("session token required");
    return AccountOfToken(header.substr(7), false);
  }

  Account AccountOfToken(std::string_view token, bool refresh) {
    const std::optional<TokenClaims> claims = signer.Check(token, refresh, Now());
    if (!claims)
      throw Unauthenticated(refresh ? "refresh token invalid or expired"
                                    : "session token invalid or expired");
    // An account merged into another is gone, and so are its sessions.
    std::optional<Account> account = store->FindAccount(claims->userId);
    if (!account) throw Unauthenticated("no such account");
    return *account;
  }

  json SessionFor(const Account& account, bool created) const {
    const int64_t now = Now();
    return {
        {"token", signer.Sign({account.id, account.username, now + settings.sessionSeconds, false})},
        {"refresh_token", signer.Sign({account.id, account.username, now + settings.refreshSeconds, true})},
        {"created", created}};
  }

  json DeviceLogin(const HttpCall& request) {
    CheckServerKey(request);
    const json body = Body(request);
    const std::string deviceId = Text(body, "id", kMaxNameLength);
    if (deviceId.size() < kMinDeviceId) throw BadRequest("a device id has 10 to 128 characters");
    if (std::optional<Account> account = store->FindAccountByDevice(deviceId))
      return SessionFor(*account, false);
    if (request.Query("create") != "true") throw ApiError{404, kNotFound, "no account for this device"};
    // Everything is checked before the account is made, so that a refused login leaves nothing behind.
    const std::string username = request.Query("username");
    if (username.size() > kMaxNameLength) throw BadRequest("the username is too long");
    CheckUrlText(username, "the username");
    const Account account = store->CreateAccount(deviceId, username, Now());
    return SessionFor(account, true);
  }

  json Refresh(const HttpCall& request) {
    CheckServerKey(request);
    const json body = Body(request);
    return SessionFor(AccountOfToken(Text(body, "token", 4096), true), false);
  }

  static json AppleUnavailable() {
    throw ApiError{400, kFailedPrecondition, "Sign in with Apple is not set up on this server"};
  }

  json Associate(const HttpCall& request) {
    const Account caller = Caller(request);
    const std::string id = LastPart(request);
    if (id.empty() || id.size() > kMaxNameLength)
      throw BadRequest("the analytics id has 1 to 128 characters");
    CheckUrlText(id, "the analytics id");
    const Account account = store->AddHalvexId(caller.id, id, Now());
    json answer = {{"account", AccountJson(account)}, {"halvex_ids", account.halvexIds}};
    return answer;
  }

  json Merge(const HttpCall& request) {
    const Account keep = Caller(request);
    const json body = Body(request);
    // The other account's own session proves that its holder may give it up.
    const Account from = AccountOfToken(Text(body, "from_account_session_token", 4096), false);
    if (from.id == keep.id) throw BadRequest("an account cannot be merged into itself");
    // Two merges that name each other may cross: the one that comes second finds an account gone.
    const ApiError crossed{409, kAborted, "the account was merged into another meanwhile"};
    if (!store->MergeAccounts(keep.id, from.id, Now())) throw crossed;
    const std::optional<Account> merged = store->FindAccount(keep.id);
    if (!merged) throw crossed;
    return {{"account", AccountJson(*merged)}};
  }

  json ChangeAccount(const HttpCall& request) {
    const Account caller = Caller(request);
    const json body = Body(request);
    const std::string displayName =
        body.contains("display_name") ? Text(body, "display_name") : caller.displayName;
    const std::string avatarUrl = body.contains("avatar_url") ? Text(body, "avatar_url") : caller.avatarUrl;
    store->UpdateProfile(caller.id, displayName, avatarUrl, Now());
    return json::object();
  }

  static const json& List(const json& body, const char* name) {
    static const json kEmpty = json::array();
    if (!body.contains(name)) return kEmpty;
    if (!body[name].is_array()) throw BadRequest(std::string("\"") + name + "\" is not a list");
    if (body[name].size() > kMaxObjectsPerCall) throw BadRequest("at most 100 objects in one call");
    return body[name];
  }

  static const json& Member(const json& entry) {
    if (!entry.is_object()) throw BadRequest("an object entry is not a JSON object");
    return entry;
  }

  json ReadStorage(const HttpCall& request) {
    const Account caller = Caller(request);
    const json body = Body(request);
    std::vector<ObjectId> ids;
    for (const json& entry : List(body, "object_ids")) {
      ids.push_back(
          {Name(Member(entry), "collection"), Name(entry, "key"), Text(entry, "user_id", kMaxNameLength)});
    }
    // An answer is bounded like a request. The call has no pages, and a part would read as objects that
    // are missing, so a read that would answer more is refused whole, before any value is loaded.
    size_t names = 0;
    for (const ObjectId& id : ids) names += AnswerBytesBesideValue(id);
    const size_t bound = settings.http.maxAnswerBytes;
    std::optional<std::vector<StoredObject>> found;
    if (names < bound) found = store->ReadObjects(caller.id, ids, bound - names);
    if (!found) throw BadRequest("the objects named hold more than an answer carries; read fewer at once");
    json objects = json::array();
    for (StoredObject& object : *found) objects.push_back(ObjectJson(std::move(object)));
    return {{"objects", std::move(objects)}};
  }

  json WriteStorage(const HttpCall& request) {
    const Account caller = Caller(request);
    const json body = Body(request);
    std::vector<WriteObject> objects;
    for (const json& entry : List(body, "objects")) {
      WriteObject object{.collection = Name(Member(entry), "collection"),
                         .key = Name(entry, "key"),
                         .value = Text(entry, "value", settings.http.maxBodyBytes),
                         .version = Text(entry, "version", kMaxNameLength),
                         .permissionRead = Int32(entry, "permission_read", 0, kPublicRead),
                         .permissionWrite = Int32(entry, "permission_write", 0, 1)};
      CheckStoredValue(object.value);
      if (object.value.size() + AnswerBytesBesideValue({object.collection, object.key, caller.id}) >
          settings.http.maxAnswerBytes)
        throw BadRequest("the value is larger than an answer carries, so it could never be read back");
      objects.push_back(std::move(object));
    }
    const std::optional<std::vector<StoredObject>> written = store->WriteObjects(caller.id, objects, Now());
    if (!written) throw BadRequest("storage write rejected: version check failed");
    json acks = json::array();
    for (const StoredObject& object : *written) {
      acks.push_back({{"collection", object.collection},
                      {"key", object.key},
                      {"user_id", object.userId},
                      {"version", object.version}});
    }
    return {{"acks", acks}};
  }

  RaceCall RaceCallOf(const Account& caller, const json& body) {
    return {.userId = caller.id,
            .displayName = caller.displayName.empty() ? caller.username : caller.displayName,
            .currentLevel = Int32(body, "current_level"),
            .points = Int32(body, "points"),
            .raceId = RaceId(body)};
  }

  json RaceSync(const HttpCall& request, bool end) {
    const Account caller = Caller(request);
    const RaceCall call = RaceCallOf(caller, Body(request));
    std::string answer;
    store->ChangeRace(caller.id, [&](const std::string& record, const std::function<int64_t()>& nextRaceId) {
      RaceOutcome outcome =
          end ? races.End(record, call, Now(), nextRaceId) : races.Sync(record, call, Now(), nextRaceId);
      answer = std::move(outcome.answer);
      return outcome.record;
    });
    json parsed = json::parse(answer);
    return parsed;
  }

  json RaceEndNow(const HttpCall& request) {
    const Account caller = Caller(request);
    const int64_t raceId = RaceId(Body(request));
    bool found = false;
    store->ChangeRace(caller.id, [&](const std::string& record, const std::function<int64_t()>&) {
      const std::optional<std::string> ended = races.EndNow(record, raceId, Now());
      found = ended.has_value();
      return ended.value_or(record);
    });
    if (!found) throw ApiError{404, kNotFound, "no running race with this id"};
    return json::object();
  }

  void Route() {
    On("GET", "/v2/server_time", [this](const auto&) { return json{{"epoch_seconds", Now()}}; });
    On("POST", "/v2/account/authenticate/device",
       [this](const auto& request) { return DeviceLogin(request); });
    On("POST", "/v2/account/authenticate/apple", [this](const auto& request) {
      CheckServerKey(request);
      return AppleUnavailable();
    });
    On("POST", "/v2/account/session/refresh", [this](const auto& request) { return Refresh(request); });
    On("PUT", "/v2/account/associate_halvex_id/*",
       [this](const auto& request) { return Associate(request); });
    for (const char* path : {"/v2/account/link/apple", "/v2/account/unlink/apple"}) {
      On("POST", path, [this](const auto& request) {
        Caller(request);
        return AppleUnavailable();
      });
    }
    On("POST", "/v2/account/merge", [this](const auto& request) { return Merge(request); });
    On("PUT", "/v2/account", [this](const auto& request) { return ChangeAccount(request); });
    On("POST", "/v2/storage", [this](const auto& request) { return ReadStorage(request); });
    On("PUT", "/v2/storage", [this](const auto& request) { return WriteStorage(request); });
    On("POST", "/v2/scheduled_race", [this](const auto& request) { return RaceSync(request, false); });
    On("POST", "/v2/scheduled_race/end", [this](const auto& request) { return RaceSync(request, true); });
    On("POST", "/v2/scheduled_race/debug/end", [this](const auto& request) { return RaceEndNow(request); });
  }

  ServerOptions options;
  ServerSettings settings;
  HttpServer http;  // answers nothing before Start, when all below is made
  std::unique_ptr<Store> store;
  TokenSigner signer;
  Races races;
  std::map<std::pair<std::string, std::string>, Call> calls;  // by method and path
};

GameServer::GameServer(ServerOptions options) : _parts(std::make_unique<Parts>(std::move(options))) {}

GameServer::~GameServer() { Stop(); }

int GameServer::Port() const { return _parts->http.Port(); }

std::string GameServer::BaseUrl() const {
  return "http://" + _parts->options.host + ":" + std::to_string(Port());
}

void GameServer::Start() { _parts->http.Start(_parts->options.threads); }

void GameServer::Run() { _parts->http.Run(_parts->options.threads); }

void GameServer::Stop() { _parts->http.Stop(); }

std::filesystem::path ShippedSettings() {
  std::error_code error;
  const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  for (const std::filesystem::path& candidate :
       {programs / "assets/server/settings.json",
        programs.parent_path() / "share/doubleton/assets/server/settings.json"}) {
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace game_server

/*
 * Tests the game server through real HTTP calls, once for each kind of store. The fixture writes a
 * settings file, starts a server in the test's data folder and runs engine frames until an answer
 * arrives. A login yields a token, which the storage, account and race helpers send along as the
 * caller's identity. The server takes its time from the fixture's `now`, so a test moves that
 * value to expire a session or to bring a race to its end. The race fixture builds on the same
 * server and plays one device's races.
 */
#include "server/game_server.h"

#include <atomic>
#include <fstream>

#include "engine/async/task.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/http.h"
#include "server/store.h"
#include "server/test_stores.h"
#include "support/engine_test.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
// Small numbers keep the races easy to reckon: a race lasts 3600 seconds, a group of 4 is the
// player and three bots, no bot passes 30 points, and two wins fill the streak. Several tests
// below rely on these values.
constexpr const char* kSettings = R"({
  "server_keys": ["test-key", "other-test-key"],
  "race": {"unlock_level": 5, "seconds": 3600, "team_size": 4, "bot_min_points": 10, "bot_max_points": 30,
           "max_win_streak": 2, "bot_names": ["Ann", "Bo", "Cy"], "bot_avatars": ["avatarFace1", "avatarFace2"],
           "position_to_reward": {"1": {"reward_to_count": {"Coins": 300}}},
           "streak_reward": {"reward_to_count": {"Coins": 500}}}
})";

// The request is taken by value so that it lives in the coroutine's own frame across the wait. The
// response is written through a pointer, so its target must outlive the task.
Task<> Fetch(HttpRequest request, std::optional<HttpResponse>* response) {
  *response = co_await http::Send(std::move(request));
}

// A server on a free loopback port, on the store of the test's parameter, reached by the engine's own HTTP
// client.
class GameServerTest : public EngineTest, public testing::WithParamInterface<StoreKind> {
 protected:
  GameServerTest() {
    options.virtualClock = true;  // each call's answer arrives on the next frame
    RestartEngine();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before StartServer hands its path to the server.
    std::ofstream(DataFolder() / "settings.json") << SettingsOn(kSettings, database);
    StartServer();
  }

  // Uses the same store, key file and settings each time, so calling it again acts as a restart of
  // the server. Reset `server` first: make_unique builds the new server before the assignment
  // destroys the old one, and both would then hold the same files.
  void StartServer() {
    server = std::make_unique<game_server::GameServer>(
        game_server::ServerOptions{.database = DataFolder() / "store.db",
                                   .keyFile = DataFolder() / "token.key",
                                   .settings = DataFolder() / "settings.json",
                                   .clock = [this] { return now.load(); }});
    server->Start();
  }

  // Sends one request and runs frames until it is answered. An empty authorization leaves the
  // header out altogether. Without an answer the test is marked as failed and a default response
  // comes back, so the caller's own checks still run.
  HttpResponse Call(std::string method, std::string path, std::string body = {},
                    std::string authorization = {}) {
    HttpRequest request{
        .url = server->BaseUrl() + path, .method = std::move(method), .body = std::move(body)};
    if (!authorization.empty()) request.headers.emplace_back("Authorization", std::move(authorization));
    // Declared before the task so that it is destroyed after it; the task holds a pointer to it
    // even if the wait gives up.
    std::optional<HttpResponse> response;
    Task<> task = Fetch(std::move(request), &response);
    RunUntil([&] { return response.has_value(); });
    EXPECT_TRUE(response) << "no answer to " << path;
    return response.value_or(HttpResponse{});
  }

  // HTTP Basic credentials with the server key as the user name and an empty password, so
  // "test-key:" is what gets encoded.
  static std::string Basic(std::string_view key = "test-key") {
    return "Basic " + base64::Encode(std::string(key) + ":");
  }
  static std::string Bearer(std::string_view token) { return "Bearer " + std::string(token); }

  // A device's session, as the login answers it.
  Json Login(std::string_view device) {
    // With create=true an unknown device gets a new account and a known one gets its old account
    // back; the "created" field tells which.
    const HttpResponse response = Call("POST", "/v2/account/authenticate/device?create=true&username=",
                                       Json::Object({{"id", device}}).Dump(), Basic());
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::Parse(response.body);
  }
  std::string Token(std::string_view device) { return Login(device)["token"].AsString(); }

  // Writes one object and returns the raw response, so that a test can check a refusal as well as
  // a success. The new version stands in the answer's acks.
  HttpResponse Write(const std::string& token, std::string_view key, std::string_view value,
                     std::string_view version, int permissionRead = 0) {
    const Json object = Json::Object({{"collection", "state"},
                                      {"key", key},
                                      {"value", value},
                                      {"version", version},
                                      {"permission_read", permissionRead},
                                      {"permission_write", 0}});
    return Call("PUT", "/v2/storage", Json::Object({{"objects", Json::Array({object})}}).Dump(),
                Bearer(token));
  }
  // An empty user id means the caller's own object. An object that is absent or may not be read
  // gives an empty list with status 200, not an error, so callers check the list's size.
  Json Read(const std::string& token, std::string_view key, std::string_view userId = "") {
    const Json id = Json::Object({{"collection", "state"}, {"key", key}, {"user_id", userId}});
    const HttpResponse response =
        Call("POST", "/v2/storage", Json::Object({{"object_ids", Json::Array({id})}}).Dump(), Bearer(token));
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::Parse(response.body)["objects"];
  }

  // Reads the claims between the token's two dots without checking the signature; that check is
  // the server's part and is tested through calls.
  static Json Claims(std::string_view token) {
    const size_t first = token.find('.'), last = token.rfind('.');
    std::string middle(token.substr(first + 1, last - first - 1));
    // The token uses the URL-safe base64 alphabet without padding, so '-' and '_' are mapped back
    // and '=' is added up to a multiple of four. A middle part of 22 characters gets two.
    for (char& c : middle) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (middle.size() % 4) middle += '=';
    return Json::Parse(base64::Decode(middle));
  }

  // An error has to carry both an HTTP status and a code in a JSON object. In these tests 401
  // comes with 16, 404 with 5, and 400 with 3, or with 9 for the Apple calls.
  static void ExpectError(const HttpResponse& response, int status, int code) {
    EXPECT_EQ(response.status, status) << response.body;
    const std::optional<Json> body = Json::TryParse(response.body);
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(body && body->IsObject()) << response.body;
    EXPECT_EQ((*body)["code"].AsInt(), code) << response.body;
  }

  const std::string database = NewTestDatabase(GetParam());  // empty on SQLite
  // Atomic because the server may read its clock on another thread while the test moves the time.
  std::atomic<int64_t> now = kStart;
  // Declared last among these members, so it is destroyed first: its clock reads `now` through
  // `this`.
  std::unique_ptr<game_server::GameServer> server;
};

TEST_P(GameServerTest, ADeviceLogsInToTheAccountItCreated) {
  const Json first = Login("device-one-0001");
  EXPECT_TRUE(first["created"].AsBool());
  const Json claims = Claims(first["token"].AsString());
  EXPECT_FALSE(claims["uid"].AsString().empty());
  EXPECT_FALSE(claims["usn"].AsString().empty());
  // 86400 seconds are one day, so a session has to last longer than that.
  EXPECT_GT(claims["exp"].AsInt64(), kStart + 86400);

  const Json again = Login("device-one-0001");
  EXPECT_FALSE(again["created"].AsBool());
  EXPECT_EQ(Claims(again["token"].AsString())["uid"].AsString(), claims["uid"].AsString());
  EXPECT_NE(Claims(Login("device-two-0002")["token"].AsString())["uid"].AsString(), claims["uid"].AsString());

  // The store outlives the server.
  server.reset();
  // The assignment finds no old server, as the reset above has already closed it. The same device
  // must then reach the same uid through the store alone.
  StartServer();
  EXPECT_EQ(Claims(Token("device-one-0001"))["uid"].AsString(), claims["uid"].AsString());
}

TEST_P(GameServerTest, LoginsNeedTheServerKeyAndAProperDeviceId) {
  const std::string body = Json::Object({{"id", "device-one-0001"}}).Dump();
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true", body), 401, 16);
  // "other" is only the beginning of a configured key, so a key has to match as a whole.
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true", body, Basic("other")), 401, 16);
  // Each environment's key logs in to the one store.
  EXPECT_EQ(Call("POST", "/v2/account/authenticate/device?create=true", body, Basic("other-test-key")).status,
            200);
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true", R"({"id":"short"})", Basic()), 400,
              3);
  // The id is well formed but unknown, and create=false forbids making an account for it, so this
  // is a 404 and not a 400.
  ExpectError(
      Call("POST", "/v2/account/authenticate/device?create=false", R"({"id":"device-new-0003"})", Basic()),
      404, 5);
}

TEST_P(GameServerTest, ARefusedLoginStoresNothing) {
  const std::string body = Json::Object({{"id", "device-one-0001"}}).Dump();
  // Bytes that are no UTF-8 could never be answered in a token.
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true&username=%FF%FE", body, Basic()), 400,
              3);
  // Not found, although the refused call above asked for creation: the bad username was caught
  // before any account was stored. The login after it therefore still reports "created".
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=false", body, Basic()), 404, 5);
  const Json session = Login("device-one-0001");
  EXPECT_TRUE(session["created"].AsBool());
  // The two escaped bytes are an overlong form of '/', which is not valid UTF-8.
  ExpectError(Call("PUT", "/v2/account/associate_halvex_id/%C0%AF", "", Bearer(session["token"].AsString())),
              400, 3);
}

TEST_P(GameServerTest, OnlyAnUnexpiredSessionOfThisServerPasses) {
  const Json session = Login("device-one-0001");
  const std::string token = session["token"].AsString();
  std::string forged = token;
  // Swapping between 'A' and 'B' makes sure that the character really changes. It is not the last
  // one, because the final character of a base64 text can carry bits that a decoder ignores, and a
  // change there might go unnoticed.
  forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
  // Another account's claims under this token's signature.
  const std::string otherToken = Token("device-two-0002");
  // The header and claims come from the other token, and the last dot and signature from this one.
  // Both halves are genuine, so only a signature check over the claims can tell them apart.
  const std::string swapped = otherToken.substr(0, otherToken.rfind('.')) + token.substr(token.rfind('.'));
  // In order: no header, three parts of nonsense, a changed signature, swapped claims, a refresh
  // token used as a session, and the server key in place of a session.
  for (const std::string& authorization : {std::string(), Bearer("a.b.c"), Bearer(forged), Bearer(swapped),
                                           Bearer(session["refresh_token"].AsString()), Basic()}) {
    ExpectError(Call("POST", "/v2/storage", R"({"object_ids":[]})", authorization), 401, 16);
  }
  EXPECT_EQ(Call("POST", "/v2/storage", R"({"object_ids":[]})", Bearer(token)).status, 200);
  // The clock stands exactly at the expiry second, and the token is already refused: a session is
  // valid only before "exp".
  now = Claims(token)["exp"].AsInt64();
  ExpectError(Call("POST", "/v2/storage", R"({"object_ids":[]})", Bearer(token)), 401, 16);
}

TEST_P(GameServerTest, ARefreshTokenBuysANewSession) {
  const Json session = Login("device-one-0001");
  // Two days on, the refresh token must still be accepted, and the new session must belong to the
  // same uid.
  now += 2 * 86400;
  const HttpResponse refreshed =
      Call("POST", "/v2/account/session/refresh",
           Json::Object({{"token", session["refresh_token"].AsString()}}).Dump(), Basic());
  ASSERT_EQ(refreshed.status, 200) << refreshed.body;
  const std::string token = Json::Parse(refreshed.body)["token"].AsString();
  EXPECT_EQ(Claims(token)["uid"].AsString(), Claims(session["token"].AsString())["uid"].AsString());
  EXPECT_EQ(Call("POST", "/v2/storage", R"({"object_ids":[]})", Bearer(token)).status, 200);
  // A session token is no refresh token.
  ExpectError(Call("POST", "/v2/account/session/refresh", Json::Object({{"token", token}}).Dump(), Basic()),
              401, 16);
}

TEST_P(GameServerTest, AStaleVersionIsRefusedAndChangesNothing) {
  const std::string token = Token("device-one-0001");
  const HttpResponse created = Write(token, "player", R"({"coins":5})", "");
  ASSERT_EQ(created.status, 200) << created.body;
  const std::string first = Json::Parse(created.body)["acks"][0]["version"].AsString();
  const HttpResponse updated = Write(token, "player", R"({"coins":6})", first);
  ASSERT_EQ(updated.status, 200) << updated.body;
  const std::string second = Json::Parse(updated.body)["acks"][0]["version"].AsString();
  EXPECT_NE(first, second);

  // The object has moved on to the second version, so the first is stale. The next call shows that
  // a version given for an object that does not exist is refused in the same way.
  ExpectError(Write(token, "player", R"({"coins":7})", first), 400, 3);
  ExpectError(Write(token, "absent", R"({"coins":7})", first), 400, 3);
  const Json objects = Read(token, "player");
  ASSERT_EQ(objects.Size(), 1u);
  EXPECT_EQ(objects[0]["value"].AsString(), R"({"coins":6})");
  // The version is compared as well as the value, since a refused write must not even give the
  // object a new version.
  EXPECT_EQ(objects[0]["version"].AsString(), second);
  EXPECT_TRUE(Read(token, "absent").Items().empty());

  // An empty version overwrites whatever is there.
  ASSERT_EQ(Write(token, "player", R"({"coins":1})", "").status, 200);
  EXPECT_EQ(Read(token, "player")[0]["value"].AsString(), R"({"coins":1})");
}

TEST_P(GameServerTest, AWriteOfSeveralObjectsIsAllOrNothing) {
  const std::string token = Token("device-one-0001");
  ASSERT_EQ(Write(token, "city", R"({"level":1})", "").status, 200);
  // The first object alone would be accepted, while the second names a wrong version for the
  // existing "city". That "player" is absent afterwards proves that the first was not kept.
  const std::string body = R"({"objects":[{"collection":"state","key":"player","value":"{}","version":""},
                                         {"collection":"state","key":"city","value":"{}","version":"stale"}]})";
  ExpectError(Call("PUT", "/v2/storage", body, Bearer(token)), 400, 3);
  EXPECT_TRUE(Read(token, "player").Items().empty());
}

TEST_P(GameServerTest, NobodyReadsOrWritesAnothersObjects) {
  const std::string mine = Token("device-one-0001");
  const std::string theirs = Token("device-two-0002");
  const std::string myId = Claims(mine)["uid"].AsString();
  ASSERT_EQ(Write(mine, "player", R"({"coins":5})", "").status, 200);

  // Without a user id this asks for the second account's own "player", which does not exist yet.
  // The next line names the owner, and the private object still comes back as an empty list.
  EXPECT_TRUE(Read(theirs, "player").Items().empty());
  EXPECT_TRUE(Read(theirs, "player", myId).Items().empty());
  // The same collection and key under another account is a separate object, so this write succeeds
  // and leaves the first one as it was.
  ASSERT_EQ(Write(theirs, "player", R"({"coins":999})", "").status, 200);
  EXPECT_EQ(Read(mine, "player")[0]["value"].AsString(), R"({"coins":5})");
  EXPECT_EQ(Read(mine, "player", myId)[0]["user_id"].AsString(), myId);

  // A public object is read by others, and still written only by its owner.
  ASSERT_EQ(Write(mine, "profile", R"({"name":"me"})", "", 2).status, 200);
  EXPECT_EQ(Read(theirs, "profile", myId)[0]["value"].AsString(), R"({"name":"me"})");
}

TEST_P(GameServerTest, AMalformedBodyGetsAClearErrorAndLosesNothing) {
  const std::string token = Token("device-one-0001");
  ASSERT_EQ(Write(token, "player", R"({"coins":5})", "").status, 200);
  // Brackets that balance but nest a hundred deep have to be answered with an error like the rest.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // The number 4294967298 is 2^32 + 2. Cut to 32 bits it would become 2, the permission that makes
  // an object public, and the write would pass.
  for (
      const std::string& body : std::vector<std::string>{
          "not json", "[1]", R"({"objects":{"collection":"state"}})",
          R"({"objects":[{"collection":"state","key":"player","value":"[1]","version":""}]})",
          R"({"objects":[{"collection":"state","key":"player","value":"{","version":""}]})",
          // Values are JSON by the strictest reader's measure: no byte order mark, nothing after a NUL.
          R"({"objects":[{"collection":"state","key":"player","value":"\ufeff{}","version":""}]})",
          R"({"objects":[{"collection":"state","key":"player","value":"{}\u0000]","version":""}]})",
          R"({"objects":[{"collection":7,"key":"player","value":"{}"}]})",
          R"({"objects":[{"collection":"state","key":"","value":"{}"}]})",
          R"({"objects":[{"collection":"state","key":"player","value":"{}","permission_read":5}]})",
          // Numbers beyond their range are refused, not wrapped into it.
          R"({"objects":[{"collection":"state","key":"player","value":"{}","permission_read":4294967298}]})",
          R"({"objects":[{"collection":"state","key":"player","value":"{}","permission_read":"4294967298"}]})",
          R"({"objects":[{"collection":"state","key":"player","value":"{}","permission_write":-1}]})",
          R"({"objects":[)" + deep + "]}"}) {
    ExpectError(Call("PUT", "/v2/storage", body, Bearer(token)), 400, 3);
  }
  // The race call's numbers have traps of the same kind: 4294967356 is 2^32 + 60, 2147483648 is
  // one more than a 32-bit int holds, and 18446744073709551617 is 2^64 + 1. A word and a fraction
  // are refused too.
  for (const char* body : {R"({"race_id":"seven"})", R"({"current_level":4294967356})",
                           R"({"current_level":60.5})", R"({"points":2147483648})",
                           R"({"race_id":18446744073709551617})", R"({"race_id":"99999999999999999999"})"}) {
    ExpectError(Call("POST", "/v2/scheduled_race", body, Bearer(token)), 400, 3);
  }
  ExpectError(Call("POST", "/v2/nowhere", "{}", Bearer(token)), 404, 5);
  // After all the refused calls the first value still stands.
  EXPECT_EQ(Read(token, "player")[0]["value"].AsString(), R"({"coins":5})");
}

// A database's text ends at a NUL, so a name holding one was stored by one store and refused by another:
// each refuses it alike, and stores nothing of the call.
TEST_P(GameServerTest, ATextHoldingANulIsRefusedOnEveryStore) {
  const std::string token = Token("device-one-0001");
  const std::string login = "/v2/account/authenticate/device?create=true&username=";
  struct Case {
    const char* method;
    std::string path;
    std::string body;
    std::string authorization;
  };
  const Case cases[] = {
      {"PUT", "/v2/storage", R"({"objects":[{"collection":"st\u0000ate","key":"player","value":"{}"}]})",
       Bearer(token)},
      {"PUT", "/v2/storage", R"({"objects":[{"collection":"state","key":"pla\u0000yer","value":"{}"}]})",
       Bearer(token)},
      {"PUT", "/v2/storage",
       R"({"objects":[{"collection":"state","key":"player","value":"{}","version":"\u0000"}]})",
       Bearer(token)},
      {"POST", "/v2/storage", R"({"object_ids":[{"collection":"state","key":"pla\u0000yer"}]})",
       Bearer(token)},
      {"POST", "/v2/storage", R"({"object_ids":[{"collection":"state","key":"player","user_id":"\u0000"}]})",
       Bearer(token)},
      {"POST", login, R"({"id":"device-two\u00000002"})", Basic()},
      {"POST", login + "Ada%00", R"({"id":"device-two-0002"})", Basic()},
      {"PUT", "/v2/account/associate_halvex_id/analytics%001", "", Bearer(token)},
      {"PUT", "/v2/account", R"({"display_name":"Ada\u0000"})", Bearer(token)},
      {"PUT", "/v2/account", R"({"avatar_url":"avatarFace\u00003"})", Bearer(token)},
  };
  for (const Case& test : cases) {
    // Names the path and body of the failing case, as the check inside the loop is the same for
    // all of them.
    SCOPED_TRACE(test.path + " " + test.body);
    ExpectError(Call(test.method, test.path, test.body, test.authorization), 400, 3);
  }
  EXPECT_TRUE(Read(token, "player").Items().empty());
  // The case with "Ada%00" carried a proper device id, so a 404 here shows that its refusal
  // created no account.
  ExpectError(
      Call("POST", "/v2/account/authenticate/device?create=false", R"({"id":"device-two-0002"})", Basic()),
      404, 5);
  // A good id is added to make the server answer with the whole account. The list holds this id
  // alone, and the name and avatar are empty, so nothing of the refused calls was kept.
  const HttpResponse associated =
      Call("PUT", "/v2/account/associate_halvex_id/analytics-2", "", Bearer(token));
  const Json account = Json::Parse(associated.body);
  EXPECT_EQ(account["halvex_ids"].Dump(), R"(["analytics-2"])") << associated.body;
  EXPECT_EQ(account["account"]["user"]["display_name"].AsString(), "") << associated.body;
  EXPECT_EQ(account["account"]["user"]["avatar_url"].AsString(), "") << associated.body;
}

TEST_P(GameServerTest, AValueStoredWithAByteOrderMarkBeforeTheCheckIsAnsweredWithout) {
  const std::string owner = Token("device-one-0001");
  const std::string ownerId = Claims(owner)["uid"].AsString();
  server.reset();
  {
    // Writes straight to the store, past the checks of the HTTP call, which would refuse this
    // value. The server is closed before, and the braces close this store before the server starts
    // again.
    const std::unique_ptr<game_server::Store> store =
        game_server::OpenStore({.sqliteFile = DataFolder() / "store.db", .postgresql = database});
    ASSERT_TRUE(store->WriteObjects(ownerId,
                                    {{.collection = "state",
                                      .key = "profile",
                                      .value = "\xEF\xBB\xBF{\"name\":\"me\"}",
                                      .permissionRead = 2}},
                                    kStart));
  }
  StartServer();
  // The object was stored with read permission 2, so another account can fetch it. The three bytes
  // EF BB BF in front must be gone from the answer.
  EXPECT_EQ(Read(Token("device-two-0002"), "profile", ownerId)[0]["value"].AsString(), R"({"name":"me"})");
}

TEST_P(GameServerTest, TheAccountCallsChangeOnlyTheCallersAccount) {
  const std::string token = Token("device-one-0001");
  const HttpResponse associated =
      Call("PUT", "/v2/account/associate_halvex_id/analytics-7", "", Bearer(token));
  ASSERT_EQ(associated.status, 200) << associated.body;
  EXPECT_EQ(Json::Parse(associated.body)["halvex_ids"].Dump(), R"(["analytics-7"])");
  EXPECT_EQ(Json::Parse(associated.body)["account"]["user"]["id"].AsString(),
            Claims(token)["uid"].AsString());
  ExpectError(Call("PUT", "/v2/account/associate_halvex_id/analytics-7"), 401, 16);

  EXPECT_EQ(Call("PUT", "/v2/account", R"({"display_name":"Ada","avatar_url":"avatarFace3"})", Bearer(token))
                .status,
            200);
  // The race ranks the player under the account's name, which shows that the change above was
  // stored. Level 5 is the lowest at which a race is given.
  const HttpResponse race =
      Call("POST", "/v2/scheduled_race", R"({"current_level":5,"points":0,"race_id":0})", Bearer(token));
  const Json players = Json::Parse(race.body)["scheduled_race_data"]["ordered_players"];
  EXPECT_NE(players.Dump().find(R"("display_name":"Ada")"), std::string::npos);

  // No Apple sign-in is set up here, so every Apple call says so.
  ExpectError(Call("POST", "/v2/account/authenticate/apple?create=false", R"({"token":"x"})", Basic()), 400,
              9);
  ExpectError(Call("POST", "/v2/account/link/apple", R"({"token":"x"})", Bearer(token)), 400, 9);
  ExpectError(Call("POST", "/v2/account/unlink/apple", R"({"token":""})", Bearer(token)), 400, 9);
  // Without a session the answer is 401 and not the Apple error: the caller's identity is checked
  // first.
  ExpectError(Call("POST", "/v2/account/link/apple", R"({"token":"x"})"), 401, 16);
}

TEST_P(GameServerTest, AMergedAccountBringsItsDevicesAndWhatTheOtherLacks) {
  const std::string stays = Token("device-one-0001");
  const std::string goes = Token("device-two-0002");
  ASSERT_EQ(Write(stays, "player", R"({"coins":1})", "").status, 200);
  ASSERT_EQ(Write(goes, "player", R"({"coins":2})", "").status, 200);
  ASSERT_EQ(Write(goes, "city", R"({"level":3})", "").status, 200);

  // A token that does not verify is an authorization failure. The caller's own token in the next
  // call is valid, but an account cannot be merged into itself, so that one is a bad request.
  ExpectError(Call("POST", "/v2/account/merge",
                   Json::Object({{"from_account_session_token", "a.b.c"}}).Dump(), Bearer(stays)),
              401, 16);
  ExpectError(Call("POST", "/v2/account/merge", Json::Object({{"from_account_session_token", stays}}).Dump(),
                   Bearer(stays)),
              400, 3);
  const HttpResponse merged =
      Call("POST", "/v2/account/merge", Json::Object({{"from_account_session_token", goes}}).Dump(),
           Bearer(stays));
  ASSERT_EQ(merged.status, 200) << merged.body;
  EXPECT_EQ(Json::Parse(merged.body)["account"]["user"]["id"].AsString(), Claims(stays)["uid"].AsString());

  // Both accounts had a "player", and the one that stays keeps its own. Only the other had a
  // "city", so that object moves over.
  EXPECT_EQ(Read(stays, "player")[0]["value"].AsString(), R"({"coins":1})");
  EXPECT_EQ(Read(stays, "city")[0]["value"].AsString(), R"({"level":3})");
  // The merged account's session ends at once, although its token has not expired. Its device now
  // logs in to the account that stayed.
  ExpectError(Call("POST", "/v2/storage", R"({"object_ids":[]})", Bearer(goes)), 401, 16);
  EXPECT_EQ(Claims(Token("device-two-0002"))["uid"].AsString(), Claims(stays)["uid"].AsString());
}

// A race as the game plays it: each call answers the whole race.
class RaceTest : public GameServerTest {
 protected:
  // Posts the player's state and returns the parsed answer. It expects status 200 in any case,
  // because a race id that does not fit is reported in the body's request_status and not as an
  // HTTP error.
  Json Race(std::string_view path, int level, int points, int64_t raceId) {
    const Json body = Json::Object(
        {{"config",
          Json::Object({{"race_creation_enabled", true}, {"race_type", "COLLECT_STARS"}, {"team_size", 4}})},
         {"current_level", level},
         {"points", points},
         {"race_id", raceId}});
    const HttpResponse response = Call("POST", std::string(path), body.Dump(), Bearer(token));
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::Parse(response.body);
  }
  // With race id 0 the call claims no race, so its points are not taken over; it only starts a
  // race if one is due and reads the state.
  Json Sync(int level, int points = 0, int64_t raceId = 0) {
    return Race("/v2/scheduled_race", level, points, raceId);
  }
  Json End(int64_t raceId) { return Race("/v2/scheduled_race/end", 9, 0, raceId); }

  // Returns a reference into `answer`. Keep the answer in a variable when binding the result to a
  // reference; a temporary as in Data(Sync(5)) lives only until the end of its statement.
  static const Json& Data(const Json& answer) { return answer["scheduled_race_data"]; }
  // The highest score among the bots, or 0 if there is none.
  static int BestBot(const Json& answer) {
    int best = 0;
    for (const Json& player : Data(answer)["ordered_players"].Items()) {
      if (player["is_bot"].AsBool()) best = std::max(best, player["points"].AsInt());
    }
    return best;
  }

  // The login already makes HTTP calls here, which works because the base class's constructor has
  // started the server by then.
  std::string token = Token("device-one-0001");
};

TEST_P(RaceTest, NoRaceBelowTheUnlockLevelThenARunningGroup) {
  const Json locked = Sync(4);
  // Level 4 is one below unlock_level. The answer still has the full shape, with a position and
  // the rewards, so the game can show them before any race runs.
  EXPECT_EQ(Data(locked)["status"].AsString(), "NO_RACE");
  EXPECT_EQ(Data(locked)["player_progress"]["position_in_ranking"].AsInt(), 1);
  EXPECT_TRUE(Data(locked)["rewards"].Has("position_to_reward"));

  const Json running = Sync(5);
  EXPECT_EQ(running["request_status"].AsString(), "VALID");
  EXPECT_EQ(Data(running)["status"].AsString(), "RUNNING");
  EXPECT_EQ(Data(running)["race_type"].AsString(), "COLLECT_STARS");
  // The clock has not moved since the race began, so its full length remains.
  EXPECT_EQ(Data(running)["seconds_until_end"].AsInt(), 3600);
  const Json& players = Data(running)["ordered_players"];
  ASSERT_EQ(players.Size(), 4u);
  for (size_t i = 0; i < players.Size(); ++i) {
    // The list is ordered by rank, and positions count from 1 without gaps.
    EXPECT_EQ(players[i]["position_in_ranking"].AsInt(), int(i) + 1);
    if (players[i]["is_bot"].AsBool()) {
      EXPECT_TRUE(players[i]["avatar_id"].AsString().starts_with("avatarFace"));
      EXPECT_FALSE(players[i]["display_name"].AsString().empty());
    }
  }
  EXPECT_EQ(Data(running)["player_progress"]["max_win_streak"].AsInt(), 2);
  EXPECT_EQ(Data(running)["rewards"]["position_to_reward"]["1"]["reward_to_count"]["Coins"].AsInt(), 300);
}

TEST_P(RaceTest, OnlyTheRunningRacesIdSetsThePoints) {
  const int64_t raceId = Data(Sync(5))["race_id"].AsInt64();
  ASSERT_GT(raceId, 0);
  EXPECT_EQ(Data(Sync(5, 7, raceId))["player_progress"]["points"].AsInt(), 7);
  // Id 0 brings points of 0, and the 7 stays: points count only together with the running race's
  // id. A wrong id is refused, yet the answer still carries the true state for the game to take
  // over.
  EXPECT_EQ(Data(Sync(5, 0, 0))["player_progress"]["points"].AsInt(), 7);
  const Json wrong = Sync(5, 50, raceId + 100);
  EXPECT_EQ(wrong["request_status"].AsString(), "INVALID_LOCAL_STATE");
  EXPECT_EQ(Data(wrong)["player_progress"]["points"].AsInt(), 7);
}

TEST_P(RaceTest, BotsGainWithTimeAsTheRaceDecides) {
  const Json start = Sync(5);
  const int64_t raceId = Data(start)["race_id"].AsInt64();
  // Half of the 3600 seconds; the second half follows below, which puts the last call exactly at
  // the end. No bot may pass bot_max_points, which is 30.
  now += 1800;
  const Json half = Sync(5);
  now += 1800;
  const Json end = Sync(5, 0, raceId);
  EXPECT_EQ(BestBot(start), 0);
  EXPECT_GT(BestBot(half), 0);
  EXPECT_GE(BestBot(end), BestBot(half));
  EXPECT_LE(BestBot(end), 30);

  // The same race gives the same group, whoever asks and whenever.
  std::vector<std::string> names;
  for (const Json& player : Data(half)["ordered_players"].Items())
    names.push_back(player["display_name"].AsString());
  // Back to half time. The names are collected in ranking order, so the comparison also demands
  // that the same moment gives the same ranking again.
  now -= 1800;
  const Json earlier = Sync(5);
  std::vector<std::string> again;
  for (const Json& player : Data(earlier)["ordered_players"].Items())
    again.push_back(player["display_name"].AsString());
  EXPECT_EQ(names, again);
}

TEST_P(RaceTest, AWonRaceFreezesUntilItsEndStartsTheNext) {
  const int64_t first = Data(Sync(5))["race_id"].AsInt64();
  Sync(5, 31, first);  // more than any bot can reach
  now += 3600;
  // The race is over at this second, so the 99 comes too late and the 31 sent before the end
  // stands.
  const Json finished = Sync(5, 99, first);
  EXPECT_EQ(Data(finished)["status"].AsString(), "FINISHED");
  const Json& progress = Data(finished)["player_progress"];
  EXPECT_EQ(progress["points"].AsInt(), 31);
  EXPECT_EQ(progress["position_in_ranking"].AsInt(), 1);
  EXPECT_EQ(progress["win_streak"].AsInt(), 1);
  EXPECT_EQ(progress["places"].Dump(), "[1]");
  EXPECT_EQ(finished["feature_data"]["round_data"]["round_state"].AsString(), "ENDED");

  // A wrong id must end nothing, which the next call shows: ending the right race still works.
  EXPECT_EQ(End(first + 1)["request_status"].AsString(), "INVALID_LOCAL_STATE");
  const Json next = End(first);
  EXPECT_EQ(next["request_status"].AsString(), "VALID");
  EXPECT_EQ(Data(next)["status"].AsString(), "RUNNING");
  EXPECT_NE(Data(next)["race_id"].AsInt64(), first);
  EXPECT_EQ(Data(next)["player_progress"]["points"].AsInt(), 0);
  // The new race starts at 0 points, but the streak of one win is carried into it.
  EXPECT_EQ(Data(next)["player_progress"]["win_streak"].AsInt(), 1);
}

TEST_P(RaceTest, TheStreakStartsAgainAfterALossOrItsPrize) {
  // Two wins make the streak; its prize is due while the second race stands finished.
  int64_t race = Data(Sync(5))["race_id"].AsInt64();
  // Each round wins with 31 points, one more than a bot can have, lets the hour pass and ends the
  // race, which gives the next race's id. The streak reads 1 and then 2, which equals
  // max_win_streak.
  for (int win = 1; win <= 2; ++win) {
    Sync(5, 31, race);
    now += 3600;
    EXPECT_EQ(Data(Sync(5))["player_progress"]["win_streak"].AsInt(), win);
    race = Data(End(race))["race_id"].AsInt64();
  }
  // Ending the second won race closed the full streak, so the count and the list of places start
  // afresh.
  EXPECT_EQ(Data(Sync(5))["player_progress"]["win_streak"].AsInt(), 0);
  EXPECT_EQ(Data(Sync(5))["player_progress"]["places"].Dump(), "[]");

  // A win, then a loss with no points at all.
  Sync(5, 31, race);
  now += 3600;
  race = Data(End(race))["race_id"].AsInt64();
  // A whole race passes without points from the player. The three bots have at least
  // bot_min_points, 10 each, by its end, so the player comes fourth, and the win before it no
  // longer counts.
  now += 3600;
  const Json lost = Sync(5);
  EXPECT_EQ(Data(lost)["player_progress"]["position_in_ranking"].AsInt(), 4);
  EXPECT_EQ(Data(lost)["player_progress"]["win_streak"].AsInt(), 0);
  EXPECT_EQ(Data(lost)["player_progress"]["places"].Dump(), "[]");
}

TEST_P(RaceTest, TheDebugEndFinishesTheRunningRaceNow) {
  const int64_t race = Data(Sync(5))["race_id"].AsInt64();
  // Here an id that is not the running race gives a real 404, unlike the race calls above, which
  // answer 200 with INVALID_LOCAL_STATE.
  ExpectError(Call("POST", "/v2/scheduled_race/debug/end", Json::Object({{"race_id", race + 1}}).Dump(),
                   Bearer(token)),
              404, 5);
  // A 64-bit id may come as a string of digits.
  const HttpResponse ended = Call("POST", "/v2/scheduled_race/debug/end",
                                  Json::Object({{"race_id", std::to_string(race)}}).Dump(), Bearer(token));
  EXPECT_EQ(ended.status, 200);
  EXPECT_EQ(ended.body, "{}");
  // The clock was never moved in this test, so only the debug call can have finished the race.
  EXPECT_EQ(Data(Sync(5))["status"].AsString(), "FINISHED");
}

TEST_P(GameServerTest, TheServerTimeIsTheServersClock) {
  now = kStart + 42;
  // Sent without any authorization: the time is given to a caller who has not logged in.
  const HttpResponse response = Call("GET", "/v2/server_time");
  ASSERT_EQ(response.status, 200);
  EXPECT_EQ(Json::Parse(response.body)["epoch_seconds"].AsInt64(), kStart + 42);
  EXPECT_FALSE(response.Header("Date").empty());
}

// Parameterized tests belong to the fixture class they name, so each of the two classes needs its
// own line; without one, its tests would not run on any store.
INSTANTIATE_TEST_SUITE_P(Stores, GameServerTest, kBothStores, StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, RaceTest, kBothStores, StoreName);

}  // namespace

#include "server/game_server.h"

#include <atomic>
#include <fstream>

#include "engine/async/task.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/http.h"
#include "support/engine_test.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr const char* kSettings = R"({
  "server_key": "test-key",
  "race": {"unlock_level": 5, "seconds": 3600, "team_size": 4, "bot_min_points": 10, "bot_max_points": 30,
           "max_win_streak": 2, "bot_names": ["Ann", "Bo", "Cy"], "bot_avatars": ["avatarFace1", "avatarFace2"],
           "position_to_reward": {"1": {"reward_to_count": {"Coins": 300}}},
           "streak_reward": {"reward_to_count": {"Coins": 500}}}
})";

Task<> Fetch(HttpRequest request, std::optional<HttpResponse>* response) {
  *response = co_await http::Send(std::move(request));
}

// A server on a free loopback port, reached by the engine's own HTTP client.
class GameServerTest : public EngineTest {
 protected:
  GameServerTest() {
    options.virtualClock = true;  // each call's answer arrives on the next frame
    RestartEngine();
    std::ofstream(DataFolder() / "settings.json") << kSettings;
    StartServer();
  }

  void StartServer() {
    server = std::make_unique<game_server::GameServer>(
        game_server::ServerOptions{.database = DataFolder() / "store.db",
                                   .keyFile = DataFolder() / "token.key",
                                   .settings = DataFolder() / "settings.json",
                                   .clock = [this] { return now.load(); }});
    server->Start();
  }

  HttpResponse Call(std::string method, std::string path, std::string body = {},
                    std::string authorization = {}) {
    HttpRequest request{
        .url = server->BaseUrl() + path, .method = std::move(method), .body = std::move(body)};
    if (!authorization.empty()) request.headers.emplace_back("Authorization", std::move(authorization));
    std::optional<HttpResponse> response;
    Task<> task = Fetch(std::move(request), &response);
    RunUntil([&] { return response.has_value(); });
    EXPECT_TRUE(response) << "no answer to " << path;
    return response.value_or(HttpResponse{});
  }

  static std::string Basic(std::string_view key = "test-key") {
    return "Basic " + base64::Encode(std::string(key) + ":");
  }
  static std::string Bearer(std::string_view token) { return "Bearer " + std::string(token); }

  // A device's session, as the login answers it.
  Json Login(std::string_view device) {
    const HttpResponse response = Call("POST", "/v2/account/authenticate/device?create=true&username=",
                                       Json::Object({{"id", device}}).Dump(), Basic());
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::Parse(response.body);
  }
  std::string Token(std::string_view device) { return Login(device)["token"].AsString(); }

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
  Json Read(const std::string& token, std::string_view key, std::string_view userId = "") {
    const Json id = Json::Object({{"collection", "state"}, {"key", key}, {"user_id", userId}});
    const HttpResponse response =
        Call("POST", "/v2/storage", Json::Object({{"object_ids", Json::Array({id})}}).Dump(), Bearer(token));
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::Parse(response.body)["objects"];
  }

  static Json Claims(std::string_view token) {
    const size_t first = token.find('.'), last = token.rfind('.');
    std::string middle(token.substr(first + 1, last - first - 1));
    for (char& c : middle) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (middle.size() % 4) middle += '=';
    return Json::Parse(base64::Decode(middle));
  }

  static void ExpectError(const HttpResponse& response, int status, int code) {
    EXPECT_EQ(response.status, status) << response.body;
    const std::optional<Json> body = Json::TryParse(response.body);
    ASSERT_TRUE(body && body->IsObject()) << response.body;
    EXPECT_EQ((*body)["code"].AsInt(), code) << response.body;
  }

  std::atomic<int64_t> now = kStart;
  std::unique_ptr<game_server::GameServer> server;
};

TEST_F(GameServerTest, ADeviceLogsInToTheAccountItCreated) {
  const Json first = Login("device-one-0001");
  EXPECT_TRUE(first["created"].AsBool());
  const Json claims = Claims(first["token"].AsString());
  EXPECT_FALSE(claims["uid"].AsString().empty());
  EXPECT_FALSE(claims["usn"].AsString().empty());
  EXPECT_GT(claims["exp"].AsInt64(), kStart + 86400);

  const Json again = Login("device-one-0001");
  EXPECT_FALSE(again["created"].AsBool());
  EXPECT_EQ(Claims(again["token"].AsString())["uid"].AsString(), claims["uid"].AsString());
  EXPECT_NE(Claims(Login("device-two-0002")["token"].AsString())["uid"].AsString(), claims["uid"].AsString());

  // The store outlives the server.
  server.reset();
  StartServer();
  EXPECT_EQ(Claims(Token("device-one-0001"))["uid"].AsString(), claims["uid"].AsString());
}

TEST_F(GameServerTest, LoginsNeedTheServerKeyAndAProperDeviceId) {
  const std::string body = Json::Object({{"id", "device-one-0001"}}).Dump();
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true", body), 401, 16);
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true", body, Basic("other")), 401, 16);
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=true", R"({"id":"short"})", Basic()), 400,
              3);
  ExpectError(Call("POST", "/v2/account/authenticate/device?create=false", body, Basic()), 404, 5);
}

TEST_F(GameServerTest, OnlyAnUnexpiredSessionOfThisServerPasses) {
  const Json session = Login("device-one-0001");
  const std::string token = session["token"].AsString();
  std::string forged = token;
  forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
  // Another account's claims under this token's signature.
  const std::string otherToken = Token("device-two-0002");
  const std::string swapped = otherToken.substr(0, otherToken.rfind('.')) + token.substr(token.rfind('.'));
  for (const std::string& authorization : {std::string(), Bearer("a.b.c"), Bearer(forged), Bearer(swapped),
                                           Bearer(session["refresh_token"].AsString()), Basic()}) {
    ExpectError(Call("POST", "/v2/storage", R"({"object_ids":[]})", authorization), 401, 16);
  }
  EXPECT_EQ(Call("POST", "/v2/storage", R"({"object_ids":[]})", Bearer(token)).status, 200);
  now = Claims(token)["exp"].AsInt64();
  ExpectError(Call("POST", "/v2/storage", R"({"object_ids":[]})", Bearer(token)), 401, 16);
}

TEST_F(GameServerTest, ARefreshTokenBuysANewSession) {
  const Json session = Login("device-one-0001");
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

TEST_F(GameServerTest, AStaleVersionIsRefusedAndChangesNothing) {
  const std::string token = Token("device-one-0001");
  const HttpResponse created = Write(token, "player", R"({"coins":5})", "");
  ASSERT_EQ(created.status, 200) << created.body;
  const std::string first = Json::Parse(created.body)["acks"][0]["version"].AsString();
  const HttpResponse updated = Write(token, "player", R"({"coins":6})", first);
  ASSERT_EQ(updated.status, 200) << updated.body;
  const std::string second = Json::Parse(updated.body)["acks"][0]["version"].AsString();
  EXPECT_NE(first, second);

  ExpectError(Write(token, "player", R"({"coins":7})", first), 400, 3);
  ExpectError(Write(token, "absent", R"({"coins":7})", first), 400, 3);
  const Json objects = Read(token, "player");
  ASSERT_EQ(objects.Size(), 1u);
  EXPECT_EQ(objects[0]["value"].AsString(), R"({"coins":6})");
  EXPECT_EQ(objects[0]["version"].AsString(), second);
  EXPECT_TRUE(Read(token, "absent").Items().empty());

  // An empty version overwrites whatever is there.
  ASSERT_EQ(Write(token, "player", R"({"coins":1})", "").status, 200);
  EXPECT_EQ(Read(token, "player")[0]["value"].AsString(), R"({"coins":1})");
}

TEST_F(GameServerTest, AWriteOfSeveralObjectsIsAllOrNothing) {
  const std::string token = Token("device-one-0001");
  ASSERT_EQ(Write(token, "city", R"({"level":1})", "").status, 200);
  const std::string body = R"({"objects":[{"collection":"state","key":"player","value":"{}","version":""},
                                         {"collection":"state","key":"city","value":"{}","version":"stale"}]})";
  ExpectError(Call("PUT", "/v2/storage", body, Bearer(token)), 400, 3);
  EXPECT_TRUE(Read(token, "player").Items().empty());
}

TEST_F(GameServerTest, NobodyReadsOrWritesAnothersObjects) {
  const std::string mine = Token("device-one-0001");
  const std::string theirs = Token("device-two-0002");
  const std::string myId = Claims(mine)["uid"].AsString();
  ASSERT_EQ(Write(mine, "player", R"({"coins":5})", "").status, 200);

  EXPECT_TRUE(Read(theirs, "player").Items().empty());
  EXPECT_TRUE(Read(theirs, "player", myId).Items().empty());
  ASSERT_EQ(Write(theirs, "player", R"({"coins":999})", "").status, 200);
  EXPECT_EQ(Read(mine, "player")[0]["value"].AsString(), R"({"coins":5})");
  EXPECT_EQ(Read(mine, "player", myId)[0]["user_id"].AsString(), myId);

  // A public object is read by others, and still written only by its owner.
  ASSERT_EQ(Write(mine, "profile", R"({"name":"me"})", "", 2).status, 200);
  EXPECT_EQ(Read(theirs, "profile", myId)[0]["value"].AsString(), R"({"name":"me"})");
}

TEST_F(GameServerTest, AMalformedBodyGetsAClearErrorAndLosesNothing) {
  const std::string token = Token("device-one-0001");
  ASSERT_EQ(Write(token, "player", R"({"coins":5})", "").status, 200);
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  for (const std::string& body : std::vector<std::string>{
           "not json", "[1]", R"({"objects":{"collection":"state"}})",
           R"({"objects":[{"collection":"state","key":"player","value":"[1]","version":""}]})",
           R"({"objects":[{"collection":"state","key":"player","value":"{","version":""}]})",
           R"({"objects":[{"collection":7,"key":"player","value":"{}"}]})",
           R"({"objects":[{"collection":"state","key":"","value":"{}"}]})",
           R"({"objects":[{"collection":"state","key":"player","value":"{}","permission_read":5}]})",
           R"({"objects":[)" + deep + "]}"}) {
    ExpectError(Call("PUT", "/v2/storage", body, Bearer(token)), 400, 3);
  }
  ExpectError(Call("POST", "/v2/scheduled_race", R"({"race_id":"seven"})", Bearer(token)), 400, 3);
  ExpectError(Call("POST", "/v2/nowhere", "{}", Bearer(token)), 404, 5);
  EXPECT_EQ(Read(token, "player")[0]["value"].AsString(), R"({"coins":5})");
}

TEST_F(GameServerTest, TheServerTimeIsTheServersClock) {
  now = kStart + 42;
  const HttpResponse response = Call("GET", "/v2/server_time");
  ASSERT_EQ(response.status, 200);
  EXPECT_EQ(Json::Parse(response.body)["epoch_seconds"].AsInt64(), kStart + 42);
  EXPECT_FALSE(response.Header("Date").empty());
}

}  // namespace

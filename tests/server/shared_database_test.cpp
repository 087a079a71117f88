// Game servers that share one PostgreSQL database: any of them answers any call, and each call answers as
// it does from a server alone on its SQLite file.

#include <atomic>
#include <fstream>
#include <regex>

#include "engine/async/task.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/http.h"
#include "server/game_server.h"
#include "server/test_stores.h"
#include "support/engine_test.h"

namespace {

// Runs whole game servers over HTTP and checks that those on one PostgreSQL database act as one,
// and that SQLite and PostgreSQL give the same answers to one list of calls. The fixture writes a
// settings file per store; Start builds a server from one of them, and Call sends a request and
// drives the engine until the answer is in. The servers take their time from the fixture's now, so
// a test moves time by assigning to it. Tokens, versions and race ids from one answer feed later
// requests, so the order of calls in a test matters.
constexpr int64_t kStart = 1'800'000'000;
// SettingsOn puts the store's entry, with a trailing comma, right after the first brace, so this
// must stay an object with at least one member. The tests lean on the unlock level of 5 (they ask
// at levels 4 and 20) and on the 3600 seconds, which the 600 they let pass do not use up.
constexpr const char* kSettings = R"({
  "server_keys": ["test-key"],
  "race": {"unlock_level": 5, "seconds": 3600, "team_size": 4, "bot_min_points": 10, "bot_max_points": 30,
           "max_win_streak": 2, "bot_names": ["Ann", "Bo", "Cy"], "bot_avatars": ["avatarFace1", "avatarFace2"],
           "position_to_reward": {"1": {"reward_to_count": {"Coins": 300}}}}})";

// The request is taken by value so that the coroutine's frame owns it across the wait; the
// response is written through a pointer, which must stay valid until the task is done or
// destroyed.
Task<> Fetch(HttpRequest request, std::optional<HttpResponse>* response) {
  *response = co_await http::Send(std::move(request));
}

class SharedDatabaseTest : public EngineTest {
 protected:
  // The database is made once here and named in postgres.json, so servers started from that file
  // within one test meet in the same data, while sqlite.json names no store.
  SharedDatabaseTest() {
    options.virtualClock = true;
    RestartEngine();
    std::ofstream(DataFolder() / "sqlite.json") << kSettings;
    std::ofstream(DataFolder() / "postgres.json")
        << SettingsOn(kSettings, NewTestDatabase(StoreKind::kPostgres));
  }

  // Servers started with the default key file share token.key and so sign alike; another name
  // gives a server a key of its own. The clock holds a pointer to the fixture, so a server must
  // not outlive it. What the server throws on starting reaches the caller.
  std::unique_ptr<game_server::GameServer> Start(const char* settings, const char* keyFile = "token.key") {
    auto server = std::make_unique<game_server::GameServer>(
        game_server::ServerOptions{.database = DataFolder() / "store.db",
                                   .keyFile = DataFolder() / keyFile,
                                   .settings = DataFolder() / settings,
                                   .clock = [this] { return now.load(); }});
    server->Start();
    return server;
  }

  // Without an answer the expectation fails and a default response comes back, so the test goes on
  // to its later checks. An empty authorization sends no such header.
  HttpResponse Call(game_server::GameServer& server, std::string method, std::string path,
                    std::string body = {}, std::string authorization = {}) {
    HttpRequest request{.url = server.BaseUrl() + path, .method = std::move(method), .body = std::move(body)};
    if (!authorization.empty()) request.headers.emplace_back("Authorization", std::move(authorization));
    std::optional<HttpResponse> response;
    // Declared after the response it fills, so it is destroyed first and cannot write to a dead
    // local when the wait ends without an answer.
    Task<> task = Fetch(std::move(request), &response);
    RunUntil([&] { return response.has_value(); });
    EXPECT_TRUE(response) << "no answer to " << path;
    return response.value_or(HttpResponse{});
  }

  // The server key goes in as the user name with an empty password, hence the colon at the end; it
  // has to be one of the server_keys in kSettings.
  static std::string Basic() { return "Basic " + base64::Encode("test-key:"); }
  static std::string Bearer(std::string_view token) { return "Bearer " + std::string(token); }

  // Creates the account on a device's first login and finds it on later ones, which answer with
  // created as false.
  Json Login(game_server::GameServer& server, std::string_view device) {
    const HttpResponse response =
        Call(server, "POST",
             "/v2/account/authenticate/device?create=true&username=", Json::Object({{"id", device}}).Dump(),
             Basic());
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::Parse(response.body);
  }

  // Takes the part between the first and last dots: in "aa.bbbbbb.cc" the dots are at 2 and 9, so
  // six characters from index 3. Six is not a multiple of four, so two "=" are added before
  // decoding.
  static std::string UserId(std::string_view token) {
    const size_t first = token.find('.'), last = token.rfind('.');
    std::string middle(token.substr(first + 1, last - first - 1));
    // Token parts are written in the URL-safe base64 alphabet without padding; both are turned
    // back to the standard form here.
    for (char& c : middle) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (middle.size() % 4) middle += '=';
    return Json::Parse(base64::Decode(middle))["uid"].AsString();
  }

  // The value is itself JSON, but travels as a string inside the request. The tests send an empty
  // version with a first write and the version from an ack with a later one.
  static std::string Write(std::string_view key, std::string_view value, std::string_view version) {
    return Json::Object({{"objects", Json::Array({Json::Object({{"collection", "state"},
                                                                {"key", key},
                                                                {"value", value},
                                                                {"version", version},
                                                                {"permission_read", 0},
                                                                {"permission_write", 0}})})}})
        .Dump();
  }
  // Names no user, so the account of the bearer token decides whose object is read.
  static std::string Read(std::string_view key) {
    return Json::Object(
               {{"object_ids", Json::Array({Json::Object({{"collection", "state"}, {"key", key}})})}})
        .Dump();
  }
  // With a race id of 0 the request asks for the player's race without naming one. When a race is
  // already running, that race comes back, and the 0 points sent along do not replace those it
  // has.
  static std::string Race(int level, int points, int64_t raceId) {
    return Json::Object({{"config", Json::Object({{"race_creation_enabled", true},
                                                  {"race_type", "COLLECT_STARS"},
                                                  {"team_size", 4}})},
                         {"current_level", level},
                         {"points", points},
                         {"race_id", raceId}})
        .Dump();
  }

  // Atomic because servers read it through their clock, possibly on threads other than the test's.
  std::atomic<int64_t> now = kStart;
};

TEST_F(SharedDatabaseTest, AnyServerAnswersAnyCall) {
  const auto first = Start("postgres.json");
  const auto second = Start("postgres.json");
  const Json session = Login(*first, "device-one-0001");
  const std::string token = session["token"].AsString();
  EXPECT_FALSE(Login(*second, "device-one-0001")["created"].AsBool());

  // A write through one is read, and its version taken, through the other.
  const HttpResponse written =
      Call(*second, "PUT", "/v2/storage", Write("coins", R"({"n":1})", ""), Bearer(token));
  ASSERT_EQ(written.status, 200) << written.body;
  const std::string version = Json::Parse(written.body)["acks"][0]["version"].AsString();
  const HttpResponse read = Call(*first, "POST", "/v2/storage", Read("coins"), Bearer(token));
  EXPECT_EQ(Json::Parse(read.body)["objects"][0]["value"].AsString(), R"({"n":1})") << read.body;
  // This write replaces the version that both servers were told of, so the same version sent
  // through the second server just below is out of date and gets 400.
  EXPECT_EQ(Call(*first, "PUT", "/v2/storage", Write("coins", R"({"n":2})", version), Bearer(token)).status,
            200);
  EXPECT_EQ(Call(*second, "PUT", "/v2/storage", Write("coins", R"({"n":3})", version), Bearer(token)).status,
            400);

  // One race, whichever server is asked.
  const Json race =
      Json::Parse(Call(*first, "POST", "/v2/scheduled_race", Race(20, 0, 0), Bearer(token)).body);
  const int64_t raceId = race["scheduled_race_data"]["race_id"].AsInt64();
  // Stops here without an id, since a report with race id 0 would not be one for this race.
  ASSERT_GT(raceId, 0) << race.Dump();
  Call(*second, "POST", "/v2/scheduled_race", Race(20, 3, raceId), Bearer(token));
  const Json again =
      Json::Parse(Call(*first, "POST", "/v2/scheduled_race", Race(20, 0, 0), Bearer(token)).body);
  EXPECT_EQ(again["scheduled_race_data"]["player_progress"]["points"].AsInt(), 3) << again.Dump();
  // Compared by length and not by text, as points may have changed in between; going from 0 to 3
  // keeps one digit and so the length.
  EXPECT_EQ(again["scheduled_race_data"]["ordered_players"].Dump().size(),
            race["scheduled_race_data"]["ordered_players"].Dump().size());

  // Sessions made by one are refreshed and ended by the other.
  EXPECT_EQ(Call(*second, "POST", "/v2/account/session/refresh",
                 Json::Object({{"token", session["refresh_token"].AsString()}}).Dump(), Basic())
                .status,
            200);
  const std::string goes = Login(*second, "device-two-0002")["token"].AsString();
  EXPECT_EQ(Call(*first, "POST", "/v2/account/merge",
                 Json::Object({{"from_account_session_token", goes}}).Dump(), Bearer(token))
                .status,
            200);
  // The token still carries a good signature; it is refused because its account is gone, and by
  // the server that did not do the merge.
  EXPECT_EQ(Call(*second, "POST", "/v2/storage", Read("coins"), Bearer(goes)).status, 401);

  // A server with a key of its own would sign sessions the others refuse, so it does not start; nor does
  // one whose database cannot be reached. Neither leaves a key behind.
  EXPECT_THROW(Start("postgres.json", "another.key"), std::runtime_error);
  // Port 1 on the local machine stands for a database that does not answer. Both failed starts
  // name the same key file, so one check below covers the two.
  std::ofstream(DataFolder() / "unreachable.json")
      << SettingsOn(kSettings, "host=127.0.0.1 port=1 user=doubleton");
  EXPECT_THROW(Start("unreachable.json", "another.key"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "another.key"));
}

// The calls that the game makes, in the order it makes them, each with the status it answers.
TEST_F(SharedDatabaseTest, TheGamesCallsAnswerAlikeOnBothStores) {
  // Plays the list on one server and returns its answers with the parts that vary replaced, ready
  // to compare as text.
  const auto play = [this](game_server::GameServer& server) {
    std::vector<std::string> answers;
    std::vector<std::string> users;
    // Records status and body even when the body is not JSON; the empty object then returned lets
    // the list go on.
    const auto add = [&](const HttpResponse& response) {
      answers.push_back(std::to_string(response.status) + " " + response.body);
      return Json::TryParse(response.body).value_or(Json::Object({}));
    };
    const std::string login = "/v2/account/authenticate/device?create=true&username=";
    const Json session = add(Call(server, "POST", login, R"({"id":"device-one-0001"})", Basic()));
    const std::string token = Bearer(session["token"].AsString());
    add(Call(server, "POST", login, R"({"id":"device-one-0001"})", Basic()));
    add(Call(server, "POST", "/v2/account/session/refresh",
             Json::Object({{"token", session["refresh_token"].AsString()}}).Dump(), Basic()));
    add(Call(server, "PUT", "/v2/account/associate_halvex_id/analytics-1", "", token));
    add(Call(server, "PUT", "/v2/account", R"({"display_name":"Ann","avatar_url":"avatarFace1"})", token));
    const Json ack = add(Call(server, "PUT", "/v2/storage", Write("coins", R"({"Count":5})", ""), token));
    add(Call(server, "PUT", "/v2/storage", Write("coins", R"({"Count":6})", "stale"), token));
    // The version is from the ack before the refused write, so this succeeds only if that refusal
    // left the object as it was.
    add(Call(server, "PUT", "/v2/storage",
             Write("coins", R"({"Count":7})", ack["acks"][0]["version"].AsString()), token));
    add(Call(server, "POST", "/v2/storage", Read("coins"), token));
    add(Call(server, "POST", "/v2/storage", Read("absent"), token));
    add(Call(server, "POST", "/v2/scheduled_race", Race(4, 0, 0), token));
    const Json race = add(Call(server, "POST", "/v2/scheduled_race", Race(20, 0, 0), token));
    const int64_t raceId = race["scheduled_race_data"]["race_id"].AsInt64();
    now += 600;
    add(Call(server, "POST", "/v2/scheduled_race", Race(21, 2, raceId), token));
    // An id that is not the player's race, to compare how the two stores' servers answer a report
    // for it.
    add(Call(server, "POST", "/v2/scheduled_race", Race(21, 2, raceId + 7), token));
    add(Call(server, "POST", "/v2/scheduled_race/debug/end", Json::Object({{"race_id", raceId}}).Dump(),
             token));
    add(Call(server, "POST", "/v2/scheduled_race", Race(21, 0, 0), token));
    add(Call(server, "POST", "/v2/scheduled_race/end", Race(21, 0, raceId), token));
    const Json other = add(Call(server, "POST", login, R"({"id":"device-two-0002"})", Basic()));
    add(Call(server, "POST", "/v2/account/merge",
             Json::Object({{"from_account_session_token", other["token"].AsString()}}).Dump(), token));
    add(Call(server, "POST", "/v2/account/authenticate/apple", R"({"token":""})", Basic()));
    add(Call(server, "GET", "/v2/server_time"));
    // The next run must begin at the same second, or times in its answers would be 600 later than
    // in the first.
    now = kStart;

    // What differs by nature: the accounts' ids, the names made from them, and the tokens.
    std::vector<std::string> normal;
    for (std::string answer : answers) {
      for (const Json& given : {session, other}) {
        const std::string id = UserId(given["token"].AsString());
        // The whole id goes before its first eight characters. The other way round, the prefix
        // would be cut out of every full id and the rest would stay behind, different on each run.
        answer = std::regex_replace(answer, std::regex(id), given == session ? "<first>" : "<second>");
        answer = std::regex_replace(answer, std::regex(id.substr(0, 8)), "<name>");
      }
      // Turns "refresh_token":"abc" into "refresh_token":"<token>", keeping the member's name
      // through $1. It relies on JSON without a space after the colon. The raw string needs its
      // delimiter because the pattern itself holds a parenthesis followed by a quote.
      normal.push_back(
          std::regex_replace(answer, std::regex(R"re(("(refresh_)?token":)"[^"]*")re"), "$1\"<token>\""));
    }
    return normal;
  };
  // The server is a temporary, so it is gone at the end of the statement, before the next one
  // starts.
  const std::vector<std::string> alone = play(*Start("sqlite.json"));
  const std::vector<std::string> shared = play(*Start("postgres.json"));
  ASSERT_EQ(alone.size(), shared.size());
  // The number printed is the place in the list, from 0: call 6 is the write with the stale
  // version.
  for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(alone[i], shared[i]) << "call " << i;
}

}  // namespace

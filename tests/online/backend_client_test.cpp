/*
 * Runs the real Nakama client, login, race and storage code against a backend kept in memory, and
 * checks what goes over the wire and when. The fixture takes over the HTTP layer: a request is
 * recorded with its time, then answered with a failure, a queued answer or the default behaviour,
 * in that order. Tests start the server object, let frames or seconds pass so that coroutines and
 * timers advance, then look at the recorded requests, the stored objects and the preferences.
 * Nothing moves between those runs, so an expectation placed before one sees the state before any
 * answer.
 */
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/base/frame.h"
#include "engine/base/platform.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "engine/system/prefs.h"
#include "online/backend/accounts/nakama_auth_provider.h"
#include "online/backend/client/nakama_client.h"
#include "online/backend/nakama_server.h"
#include "online/backend/race/weekly_race_service.h"
#include "online/backend/storage/nakama_storage_service.h"
#include "online/network/web_request.h"
#include "support/engine_test.h"

namespace {

using Halvex::Nakama::Server::NakamaEnvironmentType;
using Halvex::Nakama::Server::NakamaServer;
using Halvex::Nakama::Server::NakamaStorageService;
using Halvex::Nakama::Server::StorableObjectHandler;
using Halvex::Nakama::Server::WeeklyRaceService;

// Unix seconds at which the engine's clock starts in these tests. Token expiries are given
// relative to it, so kNow + 3 * 86400 is a session with three days left.
constexpr int64_t kNow = 1'800'000'000;

// Tokens carry their parts in the URL-safe alphabet and without padding, so plain Base64 is
// adapted here: the single byte "a" encodes to "YQ==" and comes out as "YQ".
std::string Base64Url(std::string_view bytes) {
  std::string text = base64::Encode(bytes);
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

// Builds a token of three parts joined by dots. Only the middle one varies, with the user's id and
// the expiry in Unix seconds; the last is a constant, not computed from the others.
std::string Token(const std::string& userId, int64_t expiry) {
  return "eyJhbGciOiJIUzI1NiJ9." +
         Base64Url(Json::Object({{"uid", userId}, {"usn", "u"}, {"exp", expiry}}).Dump()) + ".c2lnbmF0dXJl";
}

HttpResponse Answer(int status, const Json& body) { return {.status = status, .body = body.Dump()}; }

// Searches for the first slash after "://", so the URL must have a path. Without a query, find
// returns npos, and npos - start is still longer than the rest, so substr stops at the end of the
// URL.
std::string PathOf(const HttpRequest& request) {
  const size_t start = request.url.find('/', request.url.find("://") + 3);
  return request.url.substr(start, request.url.find('?') - start);
}

// Compares names exactly, case included, and returns the first match. A missing header and an
// empty one both give an empty string.
std::string HeaderOf(const HttpRequest& request, std::string_view name) {
  for (const auto& [key, value] : request.headers) {
    if (key == name) return value;
  }
  return {};
}

// A backend in memory: one account, objects with versions, and answers that a test can replace.
class Backend : public EngineTest {
 protected:
  // The start time is set before the engine restarts, and the handler is installed after it. The
  // frame subscription tests the pointer because the server exists only once a test calls
  // StartServer.
  Backend() {
    options.startTime = kNow;
    RestartEngine();
    http::Use([this](const HttpRequest& request) { return Serve(request); });
    _ticks = frame::On(Phase::Frame, [this] {
      if (server) server->Tick();
    });
  }

  // Adds the Date header on top of whatever Answered returns, so queued answers and failures carry
  // the server's time as well. Without a serverClock no answer has one.
  HttpResponse Serve(const HttpRequest& request) {
    HttpResponse response = Answered(request);
    if (serverClock) response.headers.emplace_back("Date", HttpDate(serverClock()));
    return response;
  }

  // "Sat, 26 Dec 2026 13:40:05 GMT"
  static std::string HttpDate(int64_t unixSeconds) {
    const std::time_t time = unixSeconds;
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
  }

  // Stands in for the whole server. The order of the checks matters: recording comes first so that
  // refused requests count too, and the failing switch comes before the queues, so that an outage
  // uses up no queued answer.
  HttpResponse Answered(const HttpRequest& request) {
    requests.push_back(request);
    sentAt.push_back(frame::RealTime());
    if (failing) return Answer(500, Json::Object({{"code", 13}, {"message", "down"}}));
    const std::string path = PathOf(request);
    // Queues are found by path alone, without the method, so an answer queued for "/v2/storage"
    // goes to the next read or write, whichever comes first. An empty queue falls through to the
    // default behaviour.
    if (const auto special = answers.find(path); special != answers.end() && !special->second.empty()) {
      HttpResponse response = special->second.front();
      special->second.pop_front();
      return response;
    }
    const Json body = Json::TryParse(request.body).value_or(Json());
    if (path == "/v2/account/authenticate/device") {
      return Answer(200, Json::Object({{"token", Token("player-1", kNow + 3 * 86400)}, {"created", true}}));
    }
    if (path == "/v2/storage" && request.method == "PUT") {
      Json acks = Json::Array();
      for (const Json& object : body["objects"].Items()) {
        const std::string key = object["collection"].AsString() + "/" + object["key"].AsString();
        const std::string version = object["version"].AsString();
        // An empty version writes unconditionally; any other must equal the stored one. For an
        // object that does not exist, versions[key] is empty, so a write that names a version is
        // refused there too. Objects stored earlier in the same request stay stored.
        if (!version.empty() && version != versions[key]) {
          return Answer(400, Json::Object({{"code", 3}, {"message", "version check failed"}}));
        }
        values[key] = object["value"].AsString();
        // One counter serves all objects, so no two accepted writes get the same version: the
        // first gives "v1", the next "v2", whatever their keys.
        versions[key] = "v" + std::to_string(++writes);
        acks.Add(Json::Object(
            {{"collection", object["collection"]}, {"key", object["key"]}, {"version", versions[key]}}));
      }
      return Answer(200, Json::Object({{"acks", acks}}));
    }
    if (path == "/v2/storage" && request.method == "POST") {
      Json objects = Json::Array();
      for (const Json& id : body["object_ids"].Items()) {
        const std::string key = id["collection"].AsString() + "/" + id["key"].AsString();
        // A missing object is left out of the list instead of being returned empty; the client has
        // to notice its absence.
        if (!values.contains(key)) continue;
        objects.Add(Json::Object({{"collection", id["collection"]},
                                  {"key", id["key"]},
                                  {"value", values[key]},
                                  {"version", versions[key]}}));
      }
      return Answer(200, Json::Object({{"objects", objects}}));
    }
    // Calls without a rule of their own, such as account updates and the association of the
    // analytics id, succeed with an empty object.
    return Answer(200, Json::Object());
  }

  // The server goes first, while the handler can still answer it. Then the handler is replaced,
  // because the old one captured this fixture and a late request would reach a destroyed object.
  ~Backend() override {
    server.reset();
    http::Use([](const HttpRequest&) { return HttpResponse{.error = "the test is over"}; });
  }

  // Returns copies in the order of sending, reads and writes together, with the query ignored in
  // the comparison.
  std::vector<HttpRequest> Sent(std::string_view path) const {
    std::vector<HttpRequest> found;
    for (const HttpRequest& request : requests) {
      if (PathOf(request) == path) found.push_back(request);
    }
    return found;
  }

  // Can be called again in a test: it replaces the server object but leaves the engine and its
  // preferences alone, which is how a second launch of the game is played. The environments must
  // be in place before StartServer picks one.
  void StartServer() {
    server = std::make_unique<NakamaServer>();
    server->Environments() = {
        {.type = NakamaEnvironmentType::Prod, .host = "backend.test", .port = 7350, .serverKey = "game-key"}};
    server->StartServer("analytics-1", {}, NakamaEnvironmentType::Prod);
  }

  std::unique_ptr<NakamaServer> server;
  // Grows in step with sentAt, so the same index gives a request and its time.
  std::vector<HttpRequest> requests;
  std::vector<double> sentAt;  // The real time of each request.
  bool failing = false;        // Every request is then answered with a failure of the server's own.
  // Answers by path, each used once and in order; after the last one the default behaviour
  // returns.
  std::map<std::string, std::deque<HttpResponse>> answers;
  // Objects by "collection/key". A test can fill this together with versions to play a copy
  // written by another device.
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> versions;
  int writes = 0;
  // The server's clock, which its answers then carry.
  std::function<int64_t()> serverClock;

 private:
  Subscription _ticks;
};

// ---- The wire

TEST_F(Backend, TheDeviceLoginCarriesTheServerKeyAndOnlyTheDeviceId) {
  StartServer();
  // A few frames let the login's answer arrive and the calls that wait for it go out.
  RunFrames(3);
  ASSERT_TRUE(server->IsUserAuthenticated());
  const HttpRequest login = Sent("/v2/account/authenticate/device").at(0);
  EXPECT_EQ(login.method, "POST");
  EXPECT_EQ(login.url.substr(login.url.find('?')), "?create=true&username=");
  // Basic credentials are a name and a password joined by a colon; here the server key is the name
  // and the password is empty.
  EXPECT_EQ(HeaderOf(login, "Authorization"), "Basic " + base64::Encode("game-key:"));
  EXPECT_EQ(HeaderOf(login, "Accept"), "application/json");
  const Json body = Json::Parse(login.body);
  EXPECT_EQ(body.Size(), 1u);
  EXPECT_EQ(body["id"].AsString().size(), 36u);
  EXPECT_EQ(server->UserId(), "player-1");

  // The session then travels as Bearer, and the analytics id is associated.
  const HttpRequest associate = Sent("/v2/account/associate_halvex_id/analytics-1").at(0);
  EXPECT_EQ(associate.method, "PUT");
  EXPECT_EQ(HeaderOf(associate, "Authorization"), "Bearer " + server->CurrentSession()->AuthToken());
}

TEST_F(Backend, RaceRequestsSpellEnumsAsNamesAndIdsAsBareNumbers) {
  StartServer();
  RunFrames(3);
  WeeklyRaceService race;
  race.SetNakama(server.get());
  // The answer mixes spellings on purpose: numbers and booleans both bare and as strings, even
  // within one array, and a nested field that the client does not know and has to skip.
  answers["/v2/scheduled_race"].push_back(Answer(
      200, Json::Parse(
               R"({"request_status":"INVALID_LOCAL_STATE","scheduled_race_data":{"race_id":"9007199254740993",
        "status":"RUNNING","seconds_until_end":"3600","ordered_players":[{"display_name":"Mira","is_bot":"true",
        "points":"12","position_in_ranking":1}],"player_progress":{"places":[1,"2"],"max_win_streak":1},
        "unknown":{"deep":[1,2,3]}}})")));
  Task<std::optional<Nakama::ApiScheduledRaceSyncResp>> sync = race.SyncEventState(12, 0, 5, 0);
  RunFrames(3);
  ASSERT_TRUE(sync.IsDone());
  // The arguments 12, 0, 5, 0 travel as current level, points, team size and race id. A race id of
  // 0 is written out, not left away.
  EXPECT_EQ(Json::Parse(Sent("/v2/scheduled_race").at(0).body),
            Json::Parse(R"({"config":{"race_creation_enabled":true,"race_type":"COLLECT_STARS","team_size":5},
                           "current_level":12,"points":0,"race_id":0})"));
  const auto answer = sync.Result();
  ASSERT_TRUE(answer && answer->scheduledRaceData);
  EXPECT_EQ(answer->requestStatus, Nakama::ApiRequestStatus::INVALID_LOCAL_STATE);
  const Nakama::ApiScheduledRaceData& data = *answer->scheduledRaceData;
  // This is 2^53 + 1, which a double cannot hold: parsed through one, it would come out as
  // 9007199254740992.
  EXPECT_EQ(data.raceId, 9007199254740993);
  EXPECT_EQ(data.status, Nakama::ApiScheduledRaceStatus::RUNNING);
  EXPECT_EQ(data.secondsUntilEnd, 3600);
  ASSERT_EQ(data.orderedPlayers.size(), 1u);
  EXPECT_TRUE(data.orderedPlayers[0].isBot);
  EXPECT_EQ(data.orderedPlayers[0].points, 12);
  EXPECT_EQ(data.playerProgress->places, (std::vector<int>{1, 2}));

  Task<std::optional<Nakama::ApiScheduledRaceSyncResp>> big =
      race.SyncEventState(12, 40, 5, 9007199254740993);
  RunFrames(3);
  // Searches the raw text, since only that shows that the id has neither quotes nor a rounded last
  // digit.
  EXPECT_NE(Sent("/v2/scheduled_race").at(1).body.find("\"race_id\":9007199254740993"), std::string::npos);

  // A refused call ends in an empty result and a log line; the exception does not reach the caller
  // of EndRace.
  answers["/v2/scheduled_race/end"].push_back(Answer(503, Json()));
  Task<std::optional<Nakama::ApiScheduledRaceData>> end = race.EndRace(12, 5, 7);
  RunFrames(3);
  EXPECT_FALSE(end.Result());
  EXPECT_TRUE(Logged("[Nakama] Failed to End WeeklyRace data: "));
}

// Without a session a race call would go out with the game's key: it waits for the login instead.
TEST_F(Backend, ARaceCallWaitsForASession) {
  answers["/v2/account/authenticate/device"].push_back(Answer(500, Json()));
  StartServer();
  WeeklyRaceService race;
  race.SetNakama(server.get());
  Task<std::optional<Nakama::ApiScheduledRaceSyncResp>> sync = race.SyncEventState(12, 0, 5, 0);
  RunFrames(3);
  EXPECT_TRUE(Sent("/v2/scheduled_race").empty());
  // A first failed login is tried again after 4 seconds. The extra half second leaves room for
  // that login and for the race call that waited for it.
  RunSeconds(4.5);
  ASSERT_EQ(Sent("/v2/scheduled_race").size(), 1u);
  EXPECT_EQ(HeaderOf(Sent("/v2/scheduled_race").at(0), "Authorization"),
            "Bearer " + server->CurrentSession()->AuthToken());
  EXPECT_TRUE(sync.IsDone());
}

TEST_F(Backend, RaceRewardsSkipPositionsThatAreNoNumbers) {
  Nakama::ApiScheduledRaceRewards rewards;
  // "x" cannot be read as a position, so its entry is dropped, while the entry "1" yields one
  // RewardDefinition for each of its two rewards.
  rewards.positionToReward = {{"1", {.rewardToCount = {{"Coins", 100}, {"Hammer", 1}}}}, {"x", {}}};
  std::map<int, std::vector<RewardDefinition>> byPosition;
  WeeklyRaceService::ExtractRaceRewards(byPosition, rewards);
  // The sizes are asserted before indexing, because operator[] on the map would insert an empty
  // entry for a missing position.
  ASSERT_EQ(byPosition.size(), 1u);
  ASSERT_EQ(byPosition[1].size(), 2u);
  EXPECT_EQ(byPosition[1][0].Amount, 100);
  EXPECT_EQ(byPosition[1][1].Amount, 1);
}

// ---- Sessions

TEST_F(Backend, ARefusedSessionLogsInAgainButARefusedLoginWaitsForItsRetry) {
  StartServer();
  RunFrames(3);
  // A 401 without a code to a call that carries the session.
  answers["/v2/storage"].push_back(Answer(401, Json::Object({{"message", "expired"}})));
  std::optional<int> refused;
  // The lambda takes everything as parameters and captures nothing. The closure is a temporary
  // that is gone after this statement, while the coroutine's frame keeps its parameters until it
  // ends; the client and the status it refers to outlive it.
  Task<> read = [](Nakama::IClient& client, Nakama::SessionPtr session,
                   std::optional<int>& status) -> Task<> {
    try {
      co_await client.ReadStorageObjectsAsync(session, {{.collection = "PlayerData", .key = "PlayerCoins"}});
    } catch (const Nakama::ApiResponseException& error) {
      status = error.StatusCode();
    }
  }(*server->Client(), server->CurrentSession(), refused);
  RunFrames(5);
  // The caller still gets its 401, even though the client also starts a new login: two logins, the
  // first and the one this refusal caused.
  EXPECT_EQ(refused, 401);
  EXPECT_EQ(Sent("/v2/account/authenticate/device").size(), 2u);
  EXPECT_TRUE(server->IsUserAuthenticated());

  // The login itself refused: no second login at once.
  answers["/v2/account/authenticate/device"].push_back(Answer(401, Json::Object({{"code", 16}})));
  server->ReAuthenticate();
  RunFrames(5);
  EXPECT_EQ(Sent("/v2/account/authenticate/device").size(), 3u);
  EXPECT_FALSE(server->IsUserAuthenticated());
  // Just past the first wait of 4 seconds, so the fourth login is the retry and it succeeds by
  // default.
  RunSeconds(4.2);
  EXPECT_EQ(Sent("/v2/account/authenticate/device").size(), 4u);
}

// A server that refuses the very sessions it gives: each refusal asks for a login, and without a wait between
// them they would follow one another as fast as the answers come.
TEST_F(Backend, AServerThatRefusesTheSessionsItGivesIsLoggedInToAsAFailedLoginWouldBe) {
  // More refusals than a minute of reads can use up, so that no read succeeds and ends the series
  // early.
  for (int i = 0; i < 2000; ++i) answers["/v2/storage"].push_back(Answer(401, Json::Object({{"code", 16}})));
  StartServer();
  NakamaStorageService storage;
  StorableObjectHandler coins{"PlayerData", "PlayerCoins", storage};
  storage.SetNakama(server.get());
  storage.OnNakamaStarted();
  // As the game does, every login reads the objects, several at once.
  std::vector<Task<bool>> inFlight;
  const Subscription reads = server->OnUserAuthenticated().Subscribe([&] {
    for (int i = 0; i < 3; ++i) inFlight.push_back(coins.Read());
  });
  RunSeconds(60);
  // At once, then after 4, 8, 16 and 32 s.
  EXPECT_LE(Sent("/v2/account/authenticate/device").size(), 6u);
  // Counted from the first login, the further ones fall at about 0, 4, 12, 28 and 60 seconds. The
  // lower bound shows that the client keeps trying instead of giving up.
  EXPECT_GE(Sent("/v2/account/authenticate/device").size(), 4u);
  // The storage service is a local and dies before the fixture's server, so it has to let go of
  // the server here.
  storage.OnNakamaShutDown();
}

// The device's clock is four days ahead of the server's, and a session lasts three: by the device's clock
// every session would be over when it comes, and every call would refresh it first.
TEST_F(Backend, ASessionsAgeIsJudgedByTheServersClock) {
  // In numbers: a token good for three days from kServerNow ends at kNow - 86400, a day ago by the
  // device's clock.
  constexpr int64_t kServerNow = kNow - 4 * 86400;
  // Moves with the frame time, so the gap between the two clocks stays four days while the test
  // runs.
  serverClock = [] { return kServerNow + int64_t(frame::RealTime()); };
  // Enough equal answers for a client that logs in over and over, so that such a loop shows in the
  // counts below.
  for (int i = 0; i < 50; ++i) {
    answers["/v2/account/authenticate/device"].push_back(
        Answer(200, Json::Object({{"token", Token("player-1", kServerNow + 3 * 86400)},
                                  {"refresh_token", Token("player-1", kServerNow + 30 * 86400)}})));
  }
  StartServer();
  RunFrames(3);
  ASSERT_TRUE(server->IsUserAuthenticated());
  for (int i = 0; i < 10; ++i) {
    Task<> update = server->Client()->UpdateAccountAsync(server->CurrentSession(), {});
    RunSeconds(10);
  }
  EXPECT_EQ(Sent("/v2/account/authenticate/device").size(), 1u);
  EXPECT_TRUE(Sent("/v2/account/session/refresh").empty());
  EXPECT_EQ(Sent("/v2/account").size(), 10u);
  // The next login is planned for the session's end by the server's clock: 259200 seconds at
  // first, less the 100 seconds that the ten calls took.
  EXPECT_NEAR(*server->Timer().DueTime(NakamaServer::kReAuthenticate) - frame::RealTime(), 3 * 86400 - 100,
              5);
}

// A refresh that fails fails its call, and the calls after it go with the session as it is, without one
// refresh each, until the wait of a failed login has passed.
TEST_F(Backend, AFailingRefreshIsTriedAgainOnlyAfterAWait) {
  StartServer();
  RunFrames(3);
  for (int i = 0; i < 100; ++i) answers["/v2/account/session/refresh"].push_back(Answer(401, Json()));
  // One hour is left, little enough for a refresh before the call, and the refresh token itself is
  // still valid.
  const auto session = std::make_shared<Nakama::Session>(Token("player-1", kNow + 3600),
                                                         Token("player-1", kNow + 30 * 86400), false);
  // Twenty calls, half a second apart, cover 10 seconds. After the refreshes at 0 and 4 seconds
  // the next wait is 8, which ends only after the loop.
  for (int i = 0; i < 20; ++i) {
    Task<> update = [](Nakama::IClient& client, Nakama::SessionPtr session) -> Task<> {
      try {
        co_await client.UpdateAccountAsync(session, {});
      } catch (const Nakama::ApiResponseException&) {
      }
    }(*server->Client(), session);
    RunSeconds(0.5);
  }
  // At once, then 4 s after.
  EXPECT_EQ(Sent("/v2/account/session/refresh").size(), 2u);
  // The two calls that tried a refresh failed with it and were never sent, so 20 - 2 = 18 arrive.
  EXPECT_EQ(Sent("/v2/account").size(), 18u);
  // A refused refresh does not set off a login, unlike a refused session.
  EXPECT_EQ(Sent("/v2/account/authenticate/device").size(), 1u);
}

// However often the game has something to ask, a server that fails is asked one request at a time, with
// waits that grow to four minutes; once it answers again, the game's calls go at once.
TEST_F(Backend, AFailingServerIsAskedLessAndLessOftenDownToOnceInFourMinutes) {
  StartServer();
  RunFrames(3);
  // Plays a game that asks regardless of the answers. Failures are swallowed, since many of these
  // calls are held back by the client and only the requests that arrive, with their times, are
  // judged.
  const auto askEveryHalfSecond = [&](double seconds) {
    for (double passed = 0; passed < seconds; passed += 0.5) {
      Task<> update = [](Nakama::IClient& client, Nakama::SessionPtr session) -> Task<> {
        try {
          co_await client.UpdateAccountAsync(session, {});
        } catch (const std::exception&) {
        }
      }(*server->Client(), server->CurrentSession());
      RunSeconds(0.5);
    }
  };
  failing = true;
  // The index of the first request of the outage; the gaps are measured from there.
  const size_t first = sentAt.size();
  askEveryHalfSecond(30 * 60);
  // The asks come every half second, so a request goes up to that long after the server's rest.
  const std::vector<double> rests = {0, 2, 4, 8, 16, 32, 64, 128};
  // Makes sure that the loop below sees the eight listed gaps and at least three of the longest.
  // The listed ones add up to 254 seconds, which leaves most of the 30 minutes for gaps of 240.
  ASSERT_GT(sentAt.size(), first + rests.size() + 3);
  for (size_t i = first + 1; i < sentAt.size(); ++i) {
    // The gap after the first failed request has index 0 and no rest; from the ninth gap on the
    // rest stays at 240 seconds.
    const double rest = i - first - 1 < rests.size() ? rests[i - first - 1] : 240;
    EXPECT_GE(sentAt[i] - sentAt[i - 1], rest) << i - first;
    EXPECT_LE(sentAt[i] - sentAt[i - 1], rest + 0.6) << i - first;
  }

  failing = false;
  // The client may have just begun its longest rest, so a full 240 seconds must pass before a
  // request can find the server healthy.
  askEveryHalfSecond(240);
  const size_t healed = sentAt.size();
  askEveryHalfSecond(5);
  // Five seconds at two calls a second: each call is one request again.
  EXPECT_EQ(sentAt.size() - healed, 10u);
}

TEST_F(Backend, FailedLoginsWaitLongerEachTimeUpToTwoMinutesAndOfflineOnlyTwoSeconds) {
  for (int i = 0; i < 12; ++i) answers["/v2/account/authenticate/device"].push_back(Answer(500, Json()));
  StartServer();
  std::vector<double> waits;
  for (int attempt = 1; attempt <= 7; ++attempt) {
    RunFrames(3);
    const std::optional<double> due = server->Timer().DueTime(NakamaServer::kReAuthenticate);
    ASSERT_TRUE(due);
    // Rounding removes the few frames that passed between the failure and this reading.
    waits.push_back(std::round(*due - frame::RealTime()));
    // Runs just past the due time, so that the next login has started when the loop comes round.
    RunSeconds(*due - frame::RealTime() + 0.05);
  }
  // The wait doubles with each failure: 4, 8, 16, 32, 64. The next would be 128 and is cut to 120,
  // where it stays.
  EXPECT_EQ(waits, (std::vector<double>{4, 8, 16, 32, 64, 120, 120}));

  struct Offline : Halvex::Network::Connection {
    bool IsReachable() const override { return false; }
  };
  Halvex::Network::Connection::Install(std::make_unique<Offline>());
  RunSeconds(*server->Timer().DueTime(NakamaServer::kReAuthenticate) - frame::RealTime() + 0.05);
  RunFrames(3);
  // Being offline does not count as a failed attempt: the count is back at zero, and the wait is a
  // flat 2 seconds instead of the 120 reached before.
  EXPECT_EQ(server->AuthenticationAttempts(), 0);
  EXPECT_NEAR(*server->Timer().DueTime(NakamaServer::kReAuthenticate) - frame::RealTime(), 2, 0.1);
  // The connection is installed globally and not by the fixture, so the usual one is put back for
  // the tests that follow.
  Halvex::Network::Connection::Install(std::make_unique<Halvex::Network::Connection>());
}

TEST_F(Backend, SessionsThatAreOverWhenTheyComeAreRenewedAtOnceOnlyTheFirstTime) {
  // Before any clock that this test has: the trusted clock here has not been started.
  for (int i = 0; i < 50; ++i) {
    answers["/v2/account/authenticate/device"].push_back(
        Answer(200, Json::Object({{"token", Token("player-1", -3600)}})));
  }
  StartServer();
  RunFrames(10);
  // The first login and one renewal at once. Ten frames would be enough for several more if the
  // renewals did not wait.
  EXPECT_EQ(Sent("/v2/account/authenticate/device").size(), 2u);
  RunSeconds(60);
  EXPECT_LE(Sent("/v2/account/authenticate/device").size(), 8u);
}

TEST_F(Backend, AnUnexpiredStoredSessionIsUsedWithoutALoginAndNeitherCredentialIsInThePreferences) {
  StartServer();
  RunFrames(3);
  const std::string token = server->CurrentSession()->AuthToken();
  server->StopServer();
  // Writes the preferences out, so that the file read next holds what this run left in them.
  prefs::Save();
  const std::string preferences = files::TryRead(files::DataPath("preferences.json")).value_or("");
  EXPECT_EQ(preferences.find(token), std::string::npos);
  EXPECT_EQ(preferences.find("_deviceID"), std::string::npos);

  // Forgets the first launch, so that the counts below belong to the second alone.
  requests.clear();
  StartServer();
  // Checked before any frame has run: the stored session is taken up within StartServer itself,
  // without a request. The analytics id is still associated anew.
  EXPECT_TRUE(server->IsUserAuthenticated());
  RunFrames(3);
  EXPECT_TRUE(Sent("/v2/account/authenticate/device").empty());
  EXPECT_EQ(Sent("/v2/account/associate_halvex_id/analytics-1").size(), 1u);
  EXPECT_FALSE(Logged(token));
}

TEST_F(Backend, AnOldGamesPlainCredentialsMoveIntoTheProtectedStore) {
  prefs::SetString(NakamaServer::PlayerPrefsLoginStateKey, R"({"_deviceID":"0123456789-old-device"})");
  StartServer();
  RunFrames(3);
  // The old entry is removed once its content has moved. The login below still names the old id,
  // so the player keeps the account instead of getting a new one.
  EXPECT_FALSE(prefs::HasKey(NakamaServer::PlayerPrefsLoginStateKey));
  EXPECT_EQ(Json::Parse(Sent("/v2/account/authenticate/device").at(0).body)["id"].AsString(),
            "0123456789-old-device");
}

TEST_F(Backend, ASessionCloseToItsEndIsRefreshedBeforeTheCall) {
  StartServer();
  RunFrames(3);
  // Pairs of hours left and refreshes expected. The limit lies between them: with 25 hours the
  // session goes as it is, with 23 it is renewed first.
  for (const auto& [hours, refreshes] : std::vector<std::pair<int, size_t>>{{25, 0}, {23, 1}}) {
    requests.clear();
    const auto session = std::make_shared<Nakama::Session>(Token("player-1", kNow + hours * 3600),
                                                           Token("player-1", kNow + 30 * 86400), false);
    answers["/v2/account/session/refresh"].push_back(
        Answer(200, Json::Object({{"token", Token("player-1", kNow + 3 * 86400)}})));
    Task<> update = server->Client()->UpdateAccountAsync(session, {});
    RunFrames(4);
    EXPECT_EQ(Sent("/v2/account/session/refresh").size(), refreshes) << hours;
    EXPECT_EQ(Sent("/v2/account").at(0).body, "{}");
    // The refresh changes the session object that the caller holds, so its other holders see the
    // new expiry without being told.
    EXPECT_EQ(session->ExpireTime(), refreshes ? kNow + 3 * 86400 : kNow + hours * 3600);
    // With 25 hours left the queued answer was not used; left there, it would be carried into the
    // next round.
    answers["/v2/account/session/refresh"].clear();
  }
}

// ---- Storage

class Storage : public Backend {
 protected:
  Storage() {
    StartServer();
    storage.SetNakama(server.get());
    storage.OnNakamaStarted();
    RunFrames(3);
  }
  // Runs before the members and the base are destroyed, so the service is shut down while the
  // server still exists.
  ~Storage() override { storage.OnNakamaShutDown(); }

  // Lists the first object of each write in the order of sending, including writes that were
  // refused or got no answer. Reads use the same path and are told apart by the method.
  std::vector<std::string> WrittenValues() const {
    std::vector<std::string> written;
    for (const HttpRequest& request : Sent("/v2/storage")) {
      if (request.method == "PUT")
        written.push_back(Json::Parse(request.body)["objects"][0]["value"].AsString());
    }
    return written;
  }

  // Declared before coins, which is built on it: members are made in this order and destroyed in
  // the reverse one.
  NakamaStorageService storage;
  StorableObjectHandler coins{"PlayerData", "PlayerCoins", storage};
  // Payloads that a test's merge action received.
  std::vector<std::string> merged;
};

TEST_F(Storage, OfThreeWritesInAFrameTheSecondIsNeverSentAndTheThirdCarriesTheNewVersion) {
  coins.Save(R"({"Count":1})");
  coins.Save(R"({"Count":2})");
  coins.Save(R"({"Count":3})");
  RunFrames(6);
  EXPECT_EQ(WrittenValues(), (std::vector<std::string>{R"({"Count":1})", R"({"Count":3})"}));
  // The third write has to wait for the first one's acknowledgement, because it needs the version
  // "v1" from there. The second was replaced while waiting.
  EXPECT_EQ(Json::Parse(Sent("/v2/storage").at(1).body)["objects"][0]["version"].AsString(), "v1");
  EXPECT_EQ(coins.StoredVersion(), "v2");
  EXPECT_FALSE(storage.IsPending(coins.CompoundKey()));
}

TEST_F(Storage, WritesWhileLoggedOutWaitAndTheNewestGoesOnceAtTheLogin) {
  answers["/v2/account/authenticate/device"].push_back(Answer(500, Json()));
  server->ReAuthenticate();
  RunFrames(3);
  ASSERT_FALSE(server->IsUserAuthenticated());
  coins.Save(R"({"Count":5})");
  coins.Save(R"({"Count":6})");
  RunFrames(3);
  EXPECT_TRUE(WrittenValues().empty());
  // Past the 4 seconds that the retry of the failed login takes; the held value goes out once that
  // login succeeds.
  RunSeconds(4.5);
  EXPECT_EQ(WrittenValues(), (std::vector<std::string>{R"({"Count":6})"}));
}

TEST_F(Storage, AStaleWriteHandsTheServersCopyToTheOwnerWithTheServersVersion) {
  values["PlayerData/PlayerCoins"] = R"({"Count":500})";
  versions["PlayerData/PlayerCoins"] = "server-7";
  // The last known version is kept in the preferences under the compound key. "old" differs from
  // "server-7", so the backend refuses the write.
  prefs::SetString(coins.CompoundKey(), "old");
  coins.SetMergeAction([this](const std::string& payload) { merged.push_back(payload); });
  coins.Save(R"({"Count":300})");
  RunFrames(6);
  EXPECT_EQ(merged, (std::vector<std::string>{R"({"Count":500})"}));
  EXPECT_EQ(coins.StoredVersion(), "server-7");
  // The merge action here only records, so nothing is saved afterwards and the server's copy stays
  // as it was. A real owner would save its merged state with the version just learned.
  EXPECT_EQ(values["PlayerData/PlayerCoins"], R"({"Count":500})");
}

// The server's copy is merged only when someone else wrote it since this device last wrote or read it;
// otherwise the owner's own state stands.
TEST_F(Storage, OnlyACopyThatSomeoneElseWroteIsMerged) {
  values["PlayerData/PlayerCoins"] = R"({"Count":500})";
  versions["PlayerData/PlayerCoins"] = "server-7";
  const std::string key = coins.CompoundKey();
  // Each case prepares what the device remembers of the copy before it reads. Either the version
  // or the value is enough to recognise a copy as its own: the first case matches by version
  // though its payload is "{}", the second by value without knowing any version.
  const struct {
    const char* known;
    std::function<void(ServerCopiesData&)> learn;
    bool merged;
  } cases[] = {
      {"the copy read before", [&](ServerCopiesData& copies) { copies.Seen(key, "{}", "server-7"); }, false},
      {"a value sent without an answer, say before a kill",
       [&](ServerCopiesData& copies) { copies.NoteSent(key, R"({"Count":500})"); }, false},
      {"an older copy", [&](ServerCopiesData& copies) { copies.Seen(key, "{}", "server-6"); }, true},
      {"nothing, as after lost saves", [](ServerCopiesData&) {}, true},
  };
  for (const auto& known : cases) {
    SCOPED_TRACE(known.known);
    ServerCopiesData copies;
    known.learn(copies);
    coins.KeepCopiesIn([&copies] { return &copies; });
    int kept = 0;
    merged.clear();
    coins.SetKeepAction([&kept] { ++kept; });
    coins.SetMergeAction([this](const std::string& payload) { merged.push_back(payload); });
    Task<bool> read = coins.Read();
    RunFrames(3);
    EXPECT_EQ(merged.size(), known.merged ? 1u : 0u);
    EXPECT_EQ(kept, known.merged ? 0 : 1);
    // Either way the copy is the device's from now on.
    EXPECT_TRUE(copies.IsOwnCopy(key, "{}", "server-7"));
  }
}

// What the server took is known as the device's own, and so is what it sent when no answer came.
TEST_F(Storage, AnUploadMakesTheServersCopyTheDevicesOwn) {
  ServerCopiesData copies;
  coins.KeepCopiesIn([&copies] { return &copies; });
  const std::string key = coins.CompoundKey();
  // Noted before the save, so that the value is already remembered if the answer never arrives.
  coins.NoteSent(R"({"Count":1})");
  coins.Save(R"({"Count":1})");
  RunFrames(4);
  // The empty payload rules out a match by value: the acknowledged version must have been
  // recorded.
  EXPECT_TRUE(copies.IsOwnCopy(key, "", versions["PlayerData/PlayerCoins"]));
  answers["/v2/storage"].push_back({.status = 0, .error = "Operation timed out"});
  coins.NoteSent(R"({"Count":2})");
  coins.Save(R"({"Count":2})");
  RunFrames(4);
  // The version is one the device never saw, as when the server took the write but its answer was
  // lost. The value alone identifies it; the next line has neither and is foreign.
  EXPECT_TRUE(copies.IsOwnCopy(key, R"({"Count":2})", "taken-after-all"));
  EXPECT_FALSE(copies.IsOwnCopy(key, R"({"Count":3})", "written-elsewhere"));
}

// The server lost the object: the write that it refused as stale makes it again at once, without the version.
TEST_F(Storage, AnObjectTheServerLostIsMadeAgainByTheWriteItRefusedAsStale) {
  // A version for an object the backend does not have: the write is refused, the read that follows
  // finds nothing, and the value goes out again without a version.
  prefs::SetString(coins.CompoundKey(), "from-a-deleted-object");
  coins.SetMergeAction([this](const std::string& payload) { merged.push_back(payload); });
  coins.Save(R"({"Count":300})");
  RunFrames(8);
  EXPECT_TRUE(merged.empty());
  EXPECT_EQ(values["PlayerData/PlayerCoins"], R"({"Count":300})");
  EXPECT_EQ(coins.StoredVersion(), versions["PlayerData/PlayerCoins"]);
  // The outbox keeps values until the server takes them; "{}" means that none is left.
  EXPECT_EQ(prefs::GetString(NakamaStorageService::kOutboxKey), "{}");

  // A write without a version is never stale: a server that says so is not asked again and again.
  StorableObjectHandler level{"PlayerData", "PlayerLevel", storage};
  answers["/v2/storage"].push_back(
      Answer(400, Json::Object({{"code", 3}, {"message", "version check failed"}})));
  level.Save(R"({"Level":4})");
  RunFrames(8);
  // The first value appears twice, refused and then made again. The level appears once: it carried
  // no version to drop, so repeating it would only bring the same refusal.
  EXPECT_EQ(WrittenValues(),
            (std::vector<std::string>{R"({"Count":300})", R"({"Count":300})", R"({"Level":4})"}));
}

TEST_F(Storage, AWriteWithoutAcknowledgementFreesTheObjectForTheWriteBehindIt) {
  // A success whose list of acknowledgements is empty. The queued answer bypasses the storing
  // code, so the first value is not kept by the backend either.
  answers["/v2/storage"].push_back(Answer(200, Json::Object({{"acks", Json::Array()}})));
  coins.Save(R"({"Count":1})");
  coins.Save(R"({"Count":2})");
  RunFrames(6);
  EXPECT_EQ(WrittenValues(), (std::vector<std::string>{R"({"Count":1})", R"({"Count":2})"}));
  EXPECT_EQ(values["PlayerData/PlayerCoins"], R"({"Count":2})");
  EXPECT_FALSE(storage.IsPending(coins.CompoundKey()));
  EXPECT_TRUE(Logged("was not acknowledged"));
}

TEST_F(Storage, AFailedWriteDropsTheWriteWaitingBehindIt) {
  answers["/v2/storage"].push_back({.status = 0, .error = "Couldn't connect to server"});
  coins.Save(R"({"Count":1})");
  coins.Save(R"({"Count":2})");
  RunFrames(6);
  // Unlike a write that was merely not acknowledged, a failed one takes the waiting write down
  // with it, and the object is free again.
  EXPECT_EQ(WrittenValues(), (std::vector<std::string>{R"({"Count":1})"}));
  EXPECT_FALSE(storage.IsPending(coins.CompoundKey()));
  EXPECT_TRUE(Logged("[Nakama] Failed to write. Couldn't connect to server"));
  // A connection error says nothing about the session, so the login stands.
  EXPECT_TRUE(server->IsUserAuthenticated());
}

TEST_F(Storage, AValueTheServerDidNotTakeGoesOutAtTheNextStart) {
  answers["/v2/storage"].push_back({.status = 0, .error = "Couldn't connect to server"});
  coins.Save(R"({"Count":7})");
  RunFrames(4);
  ASSERT_TRUE(values.empty());

  // Plays the next launch: a new service that shares only the preferences with the old one, so it
  // can know the value from the outbox alone.
  NakamaStorageService restarted;
  StorableObjectHandler sameCoins{"PlayerData", "PlayerCoins", restarted};
  restarted.SetNakama(server.get());
  restarted.OnNakamaStarted();
  RunFrames(4);
  EXPECT_EQ(values["PlayerData/PlayerCoins"], R"({"Count":7})");
  EXPECT_EQ(prefs::GetString(NakamaStorageService::kOutboxKey), "{}");
  restarted.OnNakamaShutDown();
}

TEST_F(Storage, WhatAServerOutOfReachMissedIsOfferedAgainOnceItAnswers) {
  answers["/v2/storage"].push_back({.status = 0, .error = "Couldn't connect to server"});
  coins.Save(R"({"Count":8})");
  RunFrames(4);
  ASSERT_TRUE(values.empty());
  storage.ResendOutbox();
  RunFrames(4);
  EXPECT_EQ(values["PlayerData/PlayerCoins"], R"({"Count":8})");
  storage.ResendOutbox();  // Taken: nothing more goes.
  RunFrames(4);
  // Two writes in all, the failed one and the first resend; the second resend found the outbox
  // empty.
  EXPECT_EQ(WrittenValues().size(), 2u);
}

// A missing object merges nothing. One that this device wrote or read before, the server has lost: the
// device's own state makes it again.
TEST_F(Storage, ReadingAMissingObjectMergesNothingAndSendsWhatTheServerLost) {
  for (const bool known : {false, true}) {
    SCOPED_TRACE(known ? "known" : "never seen");
    ServerCopiesData copies;
    // Confirm plays an earlier write or read, so that the absence now means a loss and not an
    // object that never was.
    if (known) copies.Confirm(coins.CompoundKey(), R"({"Count":3})", "v-lost");
    prefs::SetString(coins.CompoundKey(), known ? "v-lost" : "");
    coins.KeepCopiesIn([&copies] { return &copies; });
    int kept = 0;
    merged.clear();
    coins.SetKeepAction([&kept] { ++kept; });
    coins.SetMergeAction([this](const std::string& payload) { merged.push_back(payload); });
    Task<bool> read = coins.Read();
    RunFrames(3);
    // A missing object is a successful read, not a failure.
    EXPECT_TRUE(read.Result());
    EXPECT_TRUE(merged.empty());
    EXPECT_EQ(kept, known ? 1 : 0);
    // The lost version must be forgotten: a write that still named "v-lost" would be refused,
    // while one without a version can make the object again.
    EXPECT_EQ(coins.StoredVersion(), "");
  }
}

}  // namespace

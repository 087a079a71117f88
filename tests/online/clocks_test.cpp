/*
 * Checks three clocks against a device clock that starts at a known second: one that follows the
 * device, one set from a JSON body and one set from a date header. Until a usable answer comes,
 * the last two read device time.
 */
#include "core/utils/game_time.h"
#include "engine/system/http.h"
#include "online/time/trusted_time.h"
#include "publisher/boot/net_time.h"
#include "support/engine_test.h"

namespace {

using Halvex::Nakama::Time::GameTime;
using Halvex::Utils::TrustedTime;

constexpr int64_t kDeviceTime = 1800000000;

class Clocks : public EngineTest {
 protected:
  Clocks() {
    options.startTime = kDeviceTime;
    RestartEngine();
  }
};

TEST_F(Clocks, TheGameClockCountsRealTimeWhilePaused) {
  GameTime::ResetToDevice();
  frame::SetTimeScale(0);
  // The half second is dropped: the timestamp counts whole seconds.
  GetEngine().Step(3600.5);
  EXPECT_EQ(GameTime::CurrentGameTimeTimestamp(), kDeviceTime + 3600);
}

TEST_F(Clocks, OnlyAServerTimeIsTrusted) {
  const struct {
    int status;
    const char* body;
    bool trusted;
  } cases[] = {{200, R"({"epoch_seconds":1900000000})", true},
               {200, "{}", false},
               {200, "<html>", false},
               {503, "", false}};
  for (const auto& answer : cases) {
    // Trust gained in one case must not carry into the next.
    RestartEngine();
    http::Use([&](const HttpRequest&) { return HttpResponse{.status = answer.status, .body = answer.body}; });
    Node::Create("TrustedTime").Add<TrustedTime>();
    RunFrames(5);
    EXPECT_EQ(TrustedTime::Trusted(), answer.trusted) << answer.body;
    EXPECT_EQ(TrustedTime::Timestamp(), answer.trusted ? 1900000000 : kDeviceTime);
  }
  EXPECT_TRUE(Logged("ERROR in Trusted Time."));
}

TEST_F(Clocks, NetworkTimeAsksUntilOneSourceAnswersAndKeepsThatAnswer) {
  // Each request uses up one entry; the first four hold no readable date.
  std::deque<std::string> dates = {
      "", "yesterday", "", "", "Tue, 02 Mar 2027 10:00:00 GMT", "Wed, 03 Mar 2027 10:00:00 GMT"};
  http::Use([&](const HttpRequest&) {
    HttpResponse response{.status = 200, .headers = {{"date", dates.at(0)}}};
    dates.pop_front();
    return response;
  });
  Node::Create("NetTime").Add<NetTime>();
  RunSeconds(5.5);
  EXPECT_FALSE(NetTime::TryGetTimeNow());
  EXPECT_EQ(int64_t(NetTime::GetTimeNow().seconds), kDeviceTime + 5);

  RunSeconds(10);
  // The fifth answer came about 6 seconds in, so 15.5 seconds read as 10:00:09; taking the sixth
  // would show 3 March.
  EXPECT_EQ(NetTime::GetTimeNow().ToString(), "2027-03-02 10:00:09");
}

}  // namespace

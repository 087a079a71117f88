/*
 * Keeps a clock that starts from the device's time and is corrected by a server. The time is a
 * whole-second base plus the game time counted since the last rebase; OnFrame advances the count
 * and regularly asks the server for a new base. Trusted turns true only when a usable answer
 * arrives.
 */
#include "online/time/trusted_time.h"

#include "engine/base/platform.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "online/network/web_request.h"

namespace Halvex::Utils {
namespace {

struct Clock {
  double _localSecs = 0;  // Game time since the last rebase.
  int64_t _epochSecs = 0;
  bool Trusted = false;
  bool DebugUsed = false;
};

void LogFailure(std::string_view reason) { logging::Error("ERROR in Trusted Time. {}", reason); }

void TakeServerTime(const HttpResponse& response) {
  const Json answer = Json::TryParse(response.body).value_or(Json());
  // A bad answer changes nothing, so the clock runs on from its old base and keeps its Trusted
  // state.
  if (!answer["epoch_seconds"].IsInteger()) return LogFailure("The answer has no epoch_seconds.");
  Global<Clock>()._epochSecs = answer["epoch_seconds"].AsInt64();
  Global<Clock>().Trusted = true;
}

}  // namespace

int64_t TrustedTime::Timestamp() { return Global<Clock>()._epochSecs + int64_t(Global<Clock>()._localSecs); }
int64_t TrustedTime::TimestampFromNow(int64_t seconds) { return Timestamp() + seconds; }
int64_t TrustedTime::TimestampFromNow(TimeSpan span) { return TimestampFromNow(int64_t(span.count())); }
// The moment itself is not yet expired: a timestamp of 100 expires when the clock reads 101.
bool TrustedTime::IsExpired(int64_t futureTimestamp) { return futureTimestamp < Timestamp(); }
bool TrustedTime::Trusted() { return Global<Clock>().Trusted; }
bool TrustedTime::DebugUsed() { return Global<Clock>().DebugUsed; }

std::string TrustedTime::ToString(int64_t timestamp, std::string_view format) {
  return DateTime{double(timestamp)}.ToString(format);
}

std::string TrustedTime::GetRemainingTimeFormatted(int64_t futureTime, std::string_view format) {
  return ToString(std::max<int64_t>(0, futureTime - Timestamp()), format);
}

void TrustedTime::ResetTime() {
  Clock& clock = Global<Clock>();
  clock.Trusted = false;
  // The two parts still add up to the device's time, but the count already stands at the limit, so
  // the next frame that adds time asks the server.
  clock._epochSecs = int64_t(DateTime::UtcNow().seconds) - int64_t(ServerRefreshInSec);
  clock._localSecs = ServerRefreshInSec;
}

void TrustedTime::DEBUG_addTime(TimeSpan span) {
  Global<Clock>().DebugUsed = true;
  Global<Clock>()._epochSecs += int64_t(span.count());
}

void TrustedTime::DEBUG_addHours(int hours) { DEBUG_addTime(std::chrono::hours(hours)); }

void TrustedTime::DEBUG_resetTime() {
  ResetTime();
  Global<Clock>().DebugUsed = true;
}

void TrustedTime::OnCreated() {
  scenes::KeepAcrossScenes(GetNode());
  ServerEndpoint =
      fmt::format("https://{}:7350/v2/server_time", platform::Setting("time_host", "time.invalid"));
  ResetTime();
}

void TrustedTime::OnFrame() {
  Clock& clock = Global<Clock>();
  clock._localSecs += frame::Delta();
  if (clock._localSecs <= ServerRefreshInSec) return;

  Start(Network::WebRequest::Get(ServerEndpoint, TakeServerTime,
                                 [](const HttpResponse& response) { LogFailure(response.error); }));
  clock._epochSecs += int64_t(clock._localSecs);
  // Restarted whether or not the request succeeds, so a failure is retried after another full
  // interval, not on the next frame.
  clock._localSecs = 0;
}

}  // namespace Halvex::Utils

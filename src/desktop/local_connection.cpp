/*
 * Answers requests to placeholder hosts with the machine's own UTC time and passes other requests
 * to the real connection.
 */
#include "desktop/local_connection.h"

#include "core/utils/date_time.h"
#include "engine/async/waits.h"
#include "engine/base/platform.h"
#include "engine/data/json.h"

namespace desktop {
namespace {

// Hosts that no setting has named lie in the reserved domain ".invalid".
bool HasPlaceholderHost(std::string_view url) {
  // The host ends at the first ':' or '/'; with neither, find_first_of gives npos and substr keeps
  // the whole rest.
  url.remove_prefix(url.find("//") + 2);
  return url.substr(0, url.find_first_of(":/")).ends_with(".invalid");
}

std::string HttpDate(DateTime utc) {
  // HTTP dates use English names whatever the locale. Sunday encodes as 0 and indexes kDays
  // directly; January is 1, so the month index is one less.
  constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto date = utc.Calendar();
  return fmt::format("{}, {} {} {} GMT", kDays[std::chrono::weekday(date).c_encoding()], utc.ToString("dd"),
                     kMonths[unsigned(date.month()) - 1], utc.ToString("yyyy HH:mm:ss"));
}

Task<HttpResponse> AnswerWithTheTime(bool isReachable) {
  // Waiting a frame means the caller never gets its answer within the call itself.
  co_await NextFrame();
  if (!isReachable) co_return HttpResponse{.error = "the network is switched off"};
  const DateTime now = DateTime::UtcNow();
  co_return HttpResponse{.status = 200,
                         .body = Json::Object({{"epoch_seconds", int64_t(now.seconds)}}).Dump(),
                         .headers = {{"Date", HttpDate(now)}}};
}

}  // namespace

bool LocalConnection::IsReachable() const { return platform::Setting("network") != "off"; }

Task<HttpResponse> LocalConnection::Send(HttpRequest request) {
  // Reachability is read when the request is made, not a frame later when the answer is given.
  return HasPlaceholderHost(request.url) ? AnswerWithTheTime(IsReachable())
                                         : Connection::Send(std::move(request));
}

}  // namespace desktop

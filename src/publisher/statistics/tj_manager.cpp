/*
 * Turns each statistics method into a named SDK call. Event attributes are handed over as a
 * StringMap, while the parameter setters first write theirs as JSON text. No result is read from
 * any call.
 */
#include "publisher/statistics/tj_manager.h"

#include "core/logging/log.h"
#include "engine/data/json.h"

namespace Kx {
namespace {

// Every value is stored as a JSON string, so a number given as "12" stays text.
std::string ToJsonText(const StringMap& map) {
  Json object = Json::Object();
  for (const auto& [key, value] : map) object.Set(key, value);
  return object.Dump();
}

}  // namespace

void TjManager::TJCustomEvent(const std::string& eventId) { Call("TJCustomEvent", {eventId}); }

void TjManager::TJCustomEvent(const std::string& eventId, const std::string& label) {
  Call("TJCustomEvent", {eventId, label});
}

void TjManager::TJCustomEvent(const std::string& eventId, const StringMap& attributes) {
  Call("TJCustomEvent", {eventId, attributes});
}

void TjManager::TJEventValue(const std::string& eventId, const StringMap& attributes, int duration) {
  Call("TJEventValue", {eventId, attributes, duration});
}

void TjManager::StartLevel(const std::string& level) { Call("startLevel", {level}); }
void TjManager::FinishLevel(const std::string& level, const std::string& score) {
  Call("finishLevel", {level, score});
}
void TjManager::FailLevel(const std::string& level, const std::string& score) {
  Call("failLevel", {level, score});
}

void TjManager::TJPay(double money, double coin, int source) { Call("TJPay", {money, coin, source}); }

void TjManager::TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {
  Call("TJPayAndBuy", {money, item, number, price, source});
}

void TjManager::TJChargeResult(const std::string& tradeId) { Call("TJChargeResult", {tradeId}); }
// Another name for TJChargeResult; both end in the same SDK call.
void TjManager::TjPayOnAccount(const std::string& tradeId) { TJChargeResult(tradeId); }

void TjManager::TjPayCharge(const std::string& orderId, int payStatus, int isReplenish) {
  Call("TJPayCharge", {orderId, payStatus, isReplenish});
}

void TjManager::onPageStart(const std::string& sid) { Call("onPageStart", {sid}); }
void TjManager::onPageEnd(const std::string& sid) { Call("onPageEnd", {sid}); }

void TjManager::SetTjLevelId(const std::string& levelId) {
  // Shares its SDK method with SetTjActivityProgress; the top-level key, "level_id" or
  // "activities", tells the two apart.
  Call("setTjParameter", {ToJsonText({{"level_id", levelId}})});
}

void TjManager::SetTjActivityProgress(const std::string& json) {
  // The argument is inserted as it stands, neither quoted nor escaped, so it must already be a
  // complete JSON value: [1,2] gives {"activities":[1,2]}, while an empty text would leave the
  // object malformed.
  Call("setTjParameter", {"{\"activities\":" + json + "}"});
}

void TjManager::SetTjArtifact(const StringMap& attributes) {
  const std::string json = ToJsonText(attributes);
  // The log shows the very text that is sent, since both use the one string built above.
  FDebug::debug::Log("SetTjArtifact = " + json);
  Call("setTrackArtifact", {json});
}

void TjManager::SetCommonParameter(const StringMap& dic) { Call("setCommonParameter", {ToJsonText(dic)}); }
void TjManager::SetTjExtraData(const StringMap& data) {
  FDebug::debug::Log("SetTjExtraData = " + ToJsonText(data));
}

}  // namespace Kx

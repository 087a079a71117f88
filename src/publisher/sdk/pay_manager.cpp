/*
 * Sends an order to the SDK and turns its text reply into one handler call. OrderPay stores the
 * handler before the call goes out, so a reply that arrives during the call finds it. Replies
 * enter through OnMessage and go to the waiting order's handler or, without one, to the inventory
 * handler.
 */
#include "publisher/sdk/pay_manager.h"

#include "engine/async/event.h"
#include "publisher/utils/text.h"

namespace Kx {
namespace {

PayStatus ToPayStatus(std::string_view text) {
  if (text == "Paysuccess") return PayStatus::PaySuccess;
  if (text == "Paycancel") return PayStatus::PayCancel;
  if (text == "PayNetError") return PayStatus::PayNetError;
  // A status text outside the three above, an empty one included, counts as a failed payment.
  return PayStatus::PayFail;
}

}  // namespace

void PayManager::OrderPay(const std::string& payParam, Handler callFun) {
  if (const auto manager = Instance()) manager->_orderHandler = std::move(callFun);
  Call("orderPay", {payParam});
}

void PayManager::SetInventoryCallBack(Handler callFun) {
  if (const auto manager = Instance()) manager->_inventoryHandler = std::move(callFun);
}

bool PayManager::IsSupportExit() { return Call("isSupportExit").AsBool(); }
void PayManager::OpenExitGame() { Call("openExitGame"); }
bool PayManager::IsMoreGameBtn() { return Call("isMoreGameBtn").AsBool(); }
void PayManager::OpenMoreGame() { Call("openMoreGame"); }

void PayManager::OnMessage(std::string_view method, std::string_view text) {
  if (method == "PayCheckCallBack") PayCheckCallBack(std::string(text));
}

// "payId#status#userData#tradeId"; the trade id may be absent.
void PayManager::PayCheckCallBack(const std::string& text) {
  logging::Info("PayManager PayCheckCallBack {}", text);
  auto fields = Split(text, '#', 4);
  if ((!_orderHandler && !_inventoryHandler) || fields.size() < 3) return;
  // Gives a three-field reply an empty trade id: "7#Paysuccess#u" becomes 7, PaySuccess, "u" and
  // "".
  fields.resize(4);

  const std::string& tradeId = fields[3];
  if (!tradeId.empty() && tradeId == _lastTradeId) return logging::Error("同一订单多次回调");
  _lastTradeId = tradeId;

  // Emptying the slot before the call lets the handler place another order without losing that
  // order's handler.
  const Handler handler = _orderHandler ? std::exchange(_orderHandler, nullptr) : _inventoryHandler;
  handler(ToPayStatus(fields[1]), ParseNumber<int>(fields[0]).value_or(0), fields[2], tradeId);
  if (!tradeId.empty()) Call("ClearTradeInfoList", {tradeId});
}

}  // namespace Kx

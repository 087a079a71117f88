#pragma once

#include <functional>
#include <string>

#include "publisher/sdk/component_singleton.h"

namespace Kx {

enum class PayStatus { PayCancel = -1, PayFail = 0, PaySuccess = 1, PayNetError = 2 };

// The SDK's orders, its exit dialog and its more-games page.
class PayManager : public Extend::ComponentSingleton<PayManager> {
 public:
  static constexpr const char* kName = "PayManager";

  using Handler =
      std::function<void(PayStatus, int payId, const std::string& userData, const std::string& tradeId)>;

  // `payParam` is the pay record as JSON.
  static void OrderPay(const std::string& payParam, Handler callFun);
  // Hears of orders that are delivered again while no order of this run is waiting.
  static void SetInventoryCallBack(Handler callFun);

  static bool IsSupportExit();
  static void OpenExitGame();
  static bool IsMoreGameBtn();
  static void OpenMoreGame();

  void OnMessage(std::string_view method, std::string_view text) override;

 private:
  void PayCheckCallBack(const std::string& text);

  Handler _orderHandler;
  Handler _inventoryHandler;
  std::string _lastTradeId;
};

}  // namespace Kx

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "core/utils/singletons.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "publisher/sdk/core_manager.h"
#include "publisher/sdk/pay_manager.h"

namespace Kx {

// The pay record sent with an order.
struct PayParam {
  using ExtraValue = std::variant<std::string, int, double, bool>;

  PayParam() = default;
  // With price, description and code: the record is complete.
  PayParam(int payId, int price, std::string payDesc, std::string payCode, std::string giftId,
           std::string giftType, int giftNum, int giftPrice, std::string levelId, std::string tokenType,
           std::string custom, std::string payPush, std::string userId);
  // Without them: the platform takes them from its configuration.
  PayParam(int payId, std::string giftId, std::string giftType, int giftNum, int giftPrice,
           std::string levelId, std::string tokenType, std::string custom, std::string payPush,
           std::string userId);

  // The text sent to the platform; its strings are not escaped.
  std::string ToJson() const;
  // The same members as texts, with the extra entries whose keys are free; an extra that is no text is none.
  std::map<std::string, std::optional<std::string>> ToDic() const;

  int payId = 0;
  int price = 0;
  std::string payDesc;
  std::string payCode;
  std::string userData;
  std::string giftId;
  std::string giftType;
  int giftPrice = 0;
  int giftNum = 1;
  std::string levelId;
  std::string tokenType;
  std::string custom;
  std::string payPush = "1";
  std::string userId;
  std::map<std::string, ExtraValue> extraParam;
  bool isUseConfig = false;
};

}  // namespace Kx

enum PayTypeDef {
  PAY_TYPE_Free = -1,
  PAY_TYPE_NOFEE = 0,
  PAY_TYPE_QPAY = 1,
  PAY_TYPE_MM = 2,
  PAY_TYPE_CMGAME = 3,
  PAY_TYPE_UNI = 4,
  PAY_TYPE_UNIWo = 5,
  PAY_TYPE_CTEStore = 6,
  PAY_TYPE_Egame = 7,
  PAY_TYPE_Telecom = 9,
  PAY_TYPE_AliPay = 10,
  PAY_TYPE_WXPay = 11,
  PAY_TYPE_NetPay = 13,
  PAY_TYPE_Amigo = 100,
  PAY_TYPE_Duoku = 101,
  PAY_TYPE_Kugou = 102,
  PAY_TYPE_360 = 103,
  PAY_TYPE_OPPO = 104,
  PAY_TYPE_Anzhi = 105,
  PAY_TYPE_Mi = 106,
  PAY_TYPE_Vivo = 107,
  PAY_TYPE_MiWeChat = 108,
  PAY_TYPE_Meizu = 109,
  PAY_TYPE_UC = 110,
  PAY_TYPE_Midas = 111,
  PAY_TYPE_GooglePlay = 112,
  PAY_TYPE_Huawei = 113,
  PAY_TYPE_YSDK = 114,
  PAY_TYPE_COOLPAD = 115,
  PAY_TYPE_AliGame = 116,
};

// What a store product id looks up.
struct MySavePayParam {
  std::string IapProductIds;
  std::string gameShow;
  int iapType = 0;
  std::string paycode;
  int payid = 0;
};

// The fee table of the channel, shipped with the app, and its lookups from store product ids.
class FeeTable {
 public:
  // Every product of a row with several ids ("a|b") gets the row's pay id plus its place.
  explicit FeeTable(bool splitsProductIds, bool readsGiftType)
      : _splitsProductIds(splitsProductIds), _readsGiftType(readsGiftType) {}

  // The routine that reads the channel's table, or the fallback table when that cannot be had.
  Task<> GetPayConfig();
  // Adds the rows of a table's text; a row whose numbers do not parse ends the reading.
  void AddRows(const std::string& xml);

  std::optional<Kx::PayParam> GetPayParam(const std::string& iapProductIds) const;
  std::string GetPayMoneyDes(const std::string& iapProductIds) const;
  int GetPayIAPType(const std::string& iapProductIds) const;
  std::string GetPayIAPStr(int payId) const;

  // "feedata_" + channel + ".xml", by the SDK's channel name.
  static std::string FileForChannel(const std::string& channel);

 private:
  bool _splitsProductIds;
  bool _readsGiftType;
  std::map<std::string, Kx::PayParam> _payParams;
  std::map<std::string, MySavePayParam> _savePayParams;
};

// The publisher's payments: orders for store products, re-delivery of orders paid but not delivered.
// Nothing in this edition starts an order: its products are paid with videos.
class KxPayManager : public EngineSingleton<KxPayManager> {
 public:
  void OnFrame() override;

  Task<> GetPayConfig() { return _table.GetPayConfig(); }
  const FeeTable& Table() const { return _table; }
  FeeTable& Table() { return _table; }

  // Pays the product of that store id; `succ` hears whether it was paid.
  void PayStart(const std::string& payId, std::function<void(bool)> succ);
  // Asks the SDK for the orders to deliver again.
  void BuDan();
  void StartBuDan(int payId, const std::string& traceId);

  bool isSkipPay = false;
  bool isBuDanIng = false;
  // Confirms the pending re-delivery, once its product is delivered.
  std::function<void()> BuDanAction;

 private:
  FeeTable _table{true, true};
};

// The older twin of the payments, with redeem codes and one product id a row.
class PayEngineManager : public Component {
 public:
  // The one created last.
  static Ref<PayEngineManager> Instance();

  void OnCreated() override;

  Task<> GetPayConfig() { return _table.GetPayConfig(); }
  const FeeTable& Table() const { return _table; }
  FeeTable& Table() { return _table; }

  void OrderPay(const Kx::PayParam& payParam, Kx::PayManager::Handler callFun);
  // `callFun` hears nothing when the SDK knows no redeem codes.
  void UseCDKey(const std::string& dhm, Kx::CoreManager::CDKeyHandler callFun);

 private:
  FeeTable _table{false, false};
};

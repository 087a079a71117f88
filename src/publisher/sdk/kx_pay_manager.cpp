#include "publisher/sdk/kx_pay_manager.h"

#include "core/logging/log.h"
#include "engine/async/waits.h"
#include "engine/base/global.h"
#include "engine/data/json.h"
#include "engine/data/xml.h"
#include "engine/input/input.h"
#include "engine/system/files.h"
#include "publisher/boot/net_serve.h"
#include "publisher/statistics/tj_manager.h"
#include "publisher/utils/text.h"

namespace Kx {
namespace {

// A JSON string: a quote or a backslash in a text must not end it early, or a description or a login id
// could add members of its own to an order.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      quoted += fmt::format("\\u{:04x}", c);
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string ExtraText(const PayParam::ExtraValue& value) {
  return std::visit(
      []<class T>(const T& held) -> std::string {
        if constexpr (std::is_same_v<T, std::string>)
          return Quoted(held);
        else if constexpr (std::is_same_v<T, bool>)
          return held ? "true" : "false";
        else
          return fmt::format("{}", held);
      },
      value);
}

}  // namespace

PayParam::PayParam(int payId, int price, std::string payDesc, std::string payCode, std::string giftId,
                   std::string giftType, int giftNum, int giftPrice, std::string levelId,
                   std::string tokenType, std::string custom, std::string payPush, std::string userId)
    : payId(payId),
      price(price),
      payDesc(std::move(payDesc)),
      payCode(std::move(payCode)),
      userData(custom),
      giftId(std::move(giftId)),
      giftType(std::move(giftType)),
      giftPrice(giftPrice),
      giftNum(giftNum),
      levelId(std::move(levelId)),
      tokenType(std::move(tokenType)),
      custom(std::move(custom)),
      payPush(std::move(payPush)),
      userId(std::move(userId)),
      isUseConfig(false) {}

PayParam::PayParam(int payId, std::string giftId, std::string giftType, int giftNum, int giftPrice,
                   std::string levelId, std::string tokenType, std::string custom, std::string payPush,
                   std::string userId)
    : PayParam(payId, 0, "", "", std::move(giftId), std::move(giftType), giftNum, giftPrice,
               std::move(levelId), std::move(tokenType), std::move(custom), std::move(payPush),
               std::move(userId)) {
  isUseConfig = true;
}

std::string PayParam::ToJson() const {
  std::string json = fmt::format(
      R"({{"id":{},"price":{},"payDesc":{},"payCode":{},"userdata":{},"giftId":{},"giftType":{},"giftNum":{},)"
      R"("giftPrice":{},"levelId":{},"tokenType":{},"custom":{},"payPush":{},"userId":{},"isUseConfig":"{}")",
      payId, price, Quoted(payDesc), Quoted(payCode), Quoted(userData), Quoted(giftId), Quoted(giftType),
      giftNum, giftPrice, Quoted(levelId), Quoted(tokenType), Quoted(custom), Quoted(payPush), Quoted(userId),
      isUseConfig ? "1" : "0");
  if (!extraParam.empty()) {
    std::string extras;
    for (const auto& [key, value] : extraParam) {
      extras += fmt::format("{}{}:{}", extras.empty() ? "" : ",", Quoted(key), ExtraText(value));
    }
    json += R"(,"extParams":{)" + extras + "}";
  }
  return json + "}";
}

std::map<std::string, std::optional<std::string>> PayParam::ToDic() const {
  std::map<std::string, std::optional<std::string>> dic = {{"id", std::to_string(payId)},
                                                           {"price", std::to_string(price)},
                                                           {"payDesc", payDesc},
                                                           {"payCode", payCode},
                                                           {"userdata", userData},
                                                           {"giftId", giftId},
                                                           {"giftType", giftType},
                                                           {"giftNum", std::to_string(giftNum)},
                                                           {"giftPrice", std::to_string(giftPrice)},
                                                           {"levelId", levelId},
                                                           {"tokenType", tokenType},
                                                           {"custom", custom},
                                                           {"payPush", payPush},
                                                           {"userId", userId},
                                                           {"isUseConfig", isUseConfig ? "1" : "0"}};
  for (const auto& [key, value] : extraParam) {
    const auto found = dic.find(key);
    if (found != dic.end() && found->second && !found->second->empty()) continue;
    const std::string* text = std::get_if<std::string>(&value);
    dic[key] = text ? std::optional(*text) : std::nullopt;
  }
  return dic;
}

}  // namespace Kx

namespace {

using FDebug::debug::LogError;

constexpr const char* kFallbackFeeTable = "/feedata_wx.xml";
constexpr const char* kReDeliveryTestProduct = "va.vevavore.ded";

// The rows: every element that the path matches, however deep.
constexpr std::string_view kRowPath = "//feeinfo";

void CollectRows(const XmlElement& element, std::vector<const XmlElement*>& rows) {
  if (element.name == kRowPath.substr(2)) rows.push_back(&element);
  for (const XmlElement& child : element.children) CollectRows(child, rows);
}

std::string ChildText(const XmlElement& row, std::string_view name) {
  const XmlElement* child = row.Child(name);
  return child ? child->text : std::string();
}

std::optional<int> ChildNumber(const XmlElement& row, std::string_view name) {
  const std::string text = ChildText(row, name);
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  return Kx::ParseNumber<int>(
      std::string_view(text).substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin));
}

// An order's record for the log: the user id is the player's login, which no log may hold.
std::string ForLog(Kx::PayParam record) {
  if (!record.userId.empty()) record.userId = "***";
  return record.ToJson();
}

const char* NameOf(Kx::CDKeyState state) {
  switch (state) {
    case Kx::CDKeyState::Success: return "Success";
    case Kx::CDKeyState::ParamError: return "ParamError";
    case Kx::CDKeyState::UnOperate: return "UnOperate";
    case Kx::CDKeyState::Invalid: return "Invalid";
    case Kx::CDKeyState::NetError: return "NetError";
    case Kx::CDKeyState::Used: return "Used";
    case Kx::CDKeyState::UnUse: return "UnUse";
    case Kx::CDKeyState::Repeat: return "Repeat";
    case Kx::CDKeyState::UnExist: return "UnExist";
    case Kx::CDKeyState::Busy: return "Busy";
  }
  return "Unknown";
}

void LogPayResult(Kx::PayStatus status) {
  if (status == Kx::PayStatus::PaySuccess) return LogError("支付成功");
  if (status == Kx::PayStatus::PayFail) return LogError("支付失败或没安装客户端");
  LogError("支付取消");
}

}  // namespace

std::string FeeTable::FileForChannel(const std::string& channel) {
  static constexpr std::pair<std::string_view, const char*> kFiles[] = {{"oppo", "/feedata_oppo.xml"},
                                                                        {"xiaomimj", "/feedata_xiaomimj.xml"},
                                                                        {"xiaomi", "/feedata_xiaomi.xml"},
                                                                        {"huawei", "/feedata_huawei.xml"},
                                                                        {"vivo", "/feedata_vivo.xml"}};
  for (const auto& [name, file] : kFiles) {
    if (channel == name) return file;
  }
  return "/feedata_ali.xml";
}

Task<> FeeTable::GetPayConfig() {
  const std::string file = FileForChannel(Kx::CoreManager::GetChannel());
  const std::string url = "jar:file://" + files::DataPath().string() + "!/assets" + file;
  LogError("加载文件xml路径：" + url);
  co_await NextFrame();
  std::optional<std::string> text = files::ReadAsset(NetServe::kStreamingAssetsFolder + file);
  if (!text) {
    LogError("加载文件失败：no such file状态：404");
    text = files::ReadAsset(NetServe::kStreamingAssetsFolder + std::string(kFallbackFeeTable)).value_or("");
  } else {
    LogError("加载文件内容：" + *text);
    LogError("加载文件成功：");
  }
  LogError("加载文件支付数据：" + *text);
  AddRows(*text);
}

void FeeTable::AddRows(const std::string& xml) {
  if (xml.empty()) return;
  std::vector<const XmlElement*> rows;
  XmlElement root;
  try {
    root = XmlElement::Parse(xml);
  } catch (const DataError& error) {
    return LogError(std::string("加载文件支付数据失败：") + error.what());
  }
  CollectRows(root, rows);
  for (const XmlElement* row : rows) {
    const std::optional<int> payId = ChildNumber(*row, "payId");
    const std::optional<int> price = ChildNumber(*row, "price");
    const std::optional<int> iapType = ChildNumber(*row, "iapType");
    if (!payId || !price || !iapType) return LogError("加载文件支付数据失败：" + ChildText(*row, "payId"));
    const std::string productIds = ChildText(*row, "IapProductIds");
    const std::vector<std::string> ids = _splitsProductIds && productIds.find('|') != std::string::npos
                                             ? Kx::Split(productIds, '|')
                                             : std::vector{productIds};
    for (size_t i = 0; i < ids.size(); ++i) {
      const std::string& id = ids[i];
      const int rowPayId = *payId + int(i);
      const Kx::PayParam record(rowPayId, *price, ChildText(*row, "desc"), ChildText(*row, "paycode"),
                                std::to_string(*payId), _readsGiftType ? ChildText(*row, "giftType") : "", 1,
                                *price, "1", "", "", "1", NetServe::GetState().loginId);
      if (_payParams.contains(id)) {
        LogError("怎么出现相同的key了" + id);
        continue;
      }
      _payParams.emplace(id, record);
      _savePayParams.emplace(id, MySavePayParam{.IapProductIds = id,
                                                .gameShow = ChildText(*row, "GameShow"),
                                                .iapType = *iapType,
                                                .paycode = ChildText(*row, "paycode"),
                                                .payid = rowPayId});
    }
  }
}

std::optional<Kx::PayParam> FeeTable::GetPayParam(const std::string& iapProductIds) const {
  const auto found = _payParams.find(iapProductIds);
  return found == _payParams.end() ? std::nullopt : std::optional(found->second);
}

std::string FeeTable::GetPayMoneyDes(const std::string& iapProductIds) const {
  const auto found = _savePayParams.find(iapProductIds);
  return found == _savePayParams.end() ? "" : found->second.gameShow;
}

int FeeTable::GetPayIAPType(const std::string& iapProductIds) const {
  const auto found = _savePayParams.find(iapProductIds);
  if (found != _savePayParams.end()) return found->second.iapType;
  LogError("获取失败" + iapProductIds);
  return -1;
}

std::string FeeTable::GetPayIAPStr(int payId) const {
  for (const auto& [id, saved] : _savePayParams) {
    if (saved.payid == payId) return id;
  }
  LogError("获取iap失败；payId=" + std::to_string(payId));
  return {};
}

void KxPayManager::OnFrame() {
  if (!input::KeyPressed(KeyCode::Z)) return;
  if (const auto record = _table.GetPayParam(kReDeliveryTestProduct)) {
    StartBuDan(record->payId, kReDeliveryTestProduct);
  }
}

void KxPayManager::PayStart(const std::string& payId, std::function<void(bool)> succ) {
  if (isSkipPay) {
    LogError("跳过支付");
    return succ(true);
  }
  const std::optional<Kx::PayParam> record = _table.GetPayParam(payId);
  if (!record) {
    LogError("购买失败:parInfo == null");
    return succ(false);
  }
  LogError("parInfo=>" + ForLog(*record));
  if (NetServe::GetState().isCommonChanel) return succ(true);
  Kx::PayManager::OrderPay(
      record->ToJson(),
      [succ = std::move(succ)](Kx::PayStatus status, int, const std::string&, const std::string& tradeId) {
        succ(status == Kx::PayStatus::PaySuccess);
        LogPayResult(status);
        if (status == Kx::PayStatus::PaySuccess) Kx::TjManager::TjPayOnAccount(tradeId);
      });
}

void KxPayManager::BuDan() {
  Kx::PayManager::SetInventoryCallBack([self = Ref(this)](Kx::PayStatus status, int payId,
                                                          const std::string& userData,
                                                          const std::string& traceId) {
    LogError(fmt::format("pay 补单回调 status = {0}, payId = {1}, userData = {2}, traceId = {3}", int(status),
                         payId, userData, traceId));
    if (self) self->StartBuDan(payId, traceId);
  });
  LogError("补单请求======================>>>>>>");
}

void KxPayManager::StartBuDan(int payId, const std::string& traceId) {
  if (_table.GetPayIAPStr(payId).empty())
    return LogError("Error: StartBuDan: payId:" + std::to_string(payId));
  isBuDanIng = true;
  BuDanAction = [self = Ref(this), traceId] {
    LogError("调用销单=" + traceId);
    if (self) self->isBuDanIng = false;
    Kx::TjManager::TjPayOnAccount(traceId);
  };
}

namespace {
struct PayEngineSlot {
  Ref<PayEngineManager> instance;
};
}  // namespace

Ref<PayEngineManager> PayEngineManager::Instance() { return Global<PayEngineSlot>().instance; }

void PayEngineManager::OnCreated() {
  scenes::KeepAcrossScenes(GetNode());
  Global<PayEngineSlot>().instance = Ref(this);
}

void PayEngineManager::OrderPay(const Kx::PayParam& payParam, Kx::PayManager::Handler callFun) {
  Kx::PayManager::OrderPay(payParam.ToJson(), [callFun = std::move(callFun)](Kx::PayStatus status, int payId,
                                                                             const std::string& userData,
                                                                             const std::string& tradeId) {
    if (callFun) callFun(status, payId, userData, tradeId);
    LogPayResult(status);
  });
}

void PayEngineManager::UseCDKey(const std::string& dhm, Kx::CoreManager::CDKeyHandler callFun) {
  if (!Kx::CoreManager::CDKeyIsSupport()) return LogError("不支持兑换码功能！！！");
  Kx::CoreManager::UseCDKey(dhm, [callFun = std::move(callFun)](
                                     Kx::CDKeyState state, const std::string& payid, const std::string& msg) {
    if (callFun) callFun(state, payid, msg);
    if (state == Kx::CDKeyState::UnExist) return LogError(std::string("兑换码不存在：") + NameOf(state));
    if (state == Kx::CDKeyState::Repeat) return LogError(std::string("兑换码已使用：") + NameOf(state));
    if (state == Kx::CDKeyState::Success) {
      return LogError(fmt::format("兑换码成功：{0},金额：{1}，消息：{2}", NameOf(state), payid, msg));
    }
    LogError(std::string("兑换失败：") + NameOf(state));
  });
}

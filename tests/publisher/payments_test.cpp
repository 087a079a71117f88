/*
 * Drives the payment manager, and the older redeem-code manager, on an SDK scripted by the test. A
 * test fills the fee table from XML first, because orders and re-deliveries look their product up
 * there by product id or payId. It then calls the manager, reads the SDK calls that were recorded,
 * and plays the SDK's reply as a '#'-separated message to a named node. Results show in callbacks,
 * in flags and in the log.
 */
#include "engine/data/json.h"
#include "publisher/boot/net_serve.h"
#include "publisher/publisher_test.h"
#include "publisher/sdk/kx_pay_manager.h"

namespace {

class Payments : public PublisherTest {
 protected:
  Payments() { Boot(); }

  KxPayManager& Manager() { return KxPayManager::This(); }
  void Answer(const std::string& text) { scenes::SendMessage("PayManager", "PayCheckCallBack", text); }
};

// The second row repeats product "two" under another payId, and the third has a payId that is no
// number, placed before a good row to show where reading stops.
constexpr const char* kTable = R"(<feedata>
  <feeinfo><payId>30</payId><price>600</price><desc>a "quoted" gift</desc><paycode>c30</paycode>
    <IapProductIds>one|two|three</IapProductIds><GameShow>¥6</GameShow><iapType>10</iapType><giftType>g</giftType></feeinfo>
  <feeinfo><payId>40</payId><price>900</price><desc>again</desc><paycode>c40</paycode>
    <IapProductIds>two</IapProductIds><GameShow>¥9</GameShow><iapType>11</iapType></feeinfo>
  <feeinfo><payId>x</payId><price>1</price><IapProductIds>broken</IapProductIds><iapType>1</iapType></feeinfo>
  <feeinfo><payId>50</payId><price>1</price><IapProductIds>after</IapProductIds><iapType>1</iapType></feeinfo>
</feedata>)";

TEST_F(Payments, ARowOfSeveralProductsNumbersThemAndTheFirstRowOfAnIdStays) {
  Manager().Table().AddRows(kTable);
  // A product's payId is its row's payId plus its place in the list: 30, 31, 32. The giftId stays
  // the row's own 30. That "two" keeps 31 and not 40 shows that the later duplicate replaced
  // nothing.
  for (const auto& [id, payId] : {std::pair{"one", 30}, {"two", 31}, {"three", 32}}) {
    ASSERT_TRUE(Manager().Table().GetPayParam(id)) << id;
    EXPECT_EQ(Manager().Table().GetPayParam(id)->payId, payId);
    EXPECT_EQ(Manager().Table().GetPayParam(id)->giftId, "30");
  }
  EXPECT_TRUE(Logged("怎么出现相同的key了two"));
  EXPECT_EQ(Manager().Table().GetPayMoneyDes("two"), "¥6");
  EXPECT_EQ(Manager().Table().GetPayIAPType("missing"), -1);
  EXPECT_EQ(Manager().Table().GetPayIAPStr(32), "three");
  // A number that does not parse ends the reading there.
  EXPECT_FALSE(Manager().Table().GetPayParam("after"));

  // The record as the SDK gets it: a quote in a text stays inside its string.
  const Json order = Json::Parse(Manager().Table().GetPayParam("one")->ToJson());
  EXPECT_EQ(order["payDesc"].AsString(), R"(a "quoted" gift)");
  EXPECT_EQ(order["id"].AsInt(), 30);
  EXPECT_EQ(order["isUseConfig"].AsString(), "0");
}

TEST_F(Payments, TheShippedTableOfTheChannelIsRead) {
  answers["getChannel"] = "desktop";
  // The table is read by a coroutine, so its task is kept in a variable while the frames run that
  // let it finish.
  const Task<> reading = Manager().GetPayConfig();
  RunFrames(2);
  EXPECT_EQ(Manager().Table().GetPayParam("com.tindoral.noadsboosted")->payId, 31);
  EXPECT_EQ(FeeTable::FileForChannel("huawei"), "/feedata_huawei.xml");
}

TEST_F(Payments, AnOrderIsPaidOnlyWhenTheSdkSaysSo) {
  NetServe::GetState().loginId = "guest-s3cret";  // as the table is read
  Manager().Table().AddRows(kTable);
  std::vector<bool> outcomes;
  const auto note = [&](bool paid) { outcomes.push_back(paid); };

  Manager().PayStart("one", note);
  ASSERT_EQ(Calls("orderPay").size(), 1u);
  EXPECT_EQ(Json::Parse(Calls("orderPay")[0].at(0).AsText())["userId"].AsString(), "guest-s3cret");
  // The first field is the payId and the second the result. Only Paysuccess turns into true; a
  // cancelled and a failed payment both give false.
  Answer("30#Paysuccess#u#trade-1");
  Manager().PayStart("one", note);
  Answer("30#Paycancel#u#trade-2");
  Manager().PayStart("one", note);
  Answer("30#Payfail#u#trade-3");
  // An unknown product still answers the callback, with false, so that a caller is not left
  // waiting.
  Manager().PayStart("unknown", note);
  EXPECT_EQ(outcomes, (std::vector{true, false, false, false}));
  EXPECT_TRUE(Logged("支付取消"));
  EXPECT_TRUE(Logged("购买失败:parInfo == null"));
  // The login id must travel in the order, as checked above, but must not show up in the log.
  EXPECT_FALSE(Logged("guest-s3cret"));

  // The common channel and a skipped payment need no order.
  NetServe::GetState().isCommonChanel = true;
  Manager().PayStart("one", note);
  // The count stays at the three orders for "one": neither the unknown product nor this payment
  // reached orderPay.
  EXPECT_EQ(Calls("orderPay").size(), 3u);
  EXPECT_TRUE(outcomes.back());
}

TEST_F(Payments, AReDeliveryWaitsForItsProductToBeDelivered) {
  Manager().Table().AddRows(kTable);
  Manager().BuDan();
  // No row gives payId 99, so no re-delivery begins. The 31 below is "two" from the first row, and
  // it stays pending until BuDanAction closes it under its trace id.
  Answer("99#Paysuccess#u#trace-1");
  EXPECT_FALSE(Manager().isBuDanIng);
  EXPECT_TRUE(Logged("Error: StartBuDan: payId:99"));
  Answer("31#Paysuccess#u#trace-2");
  ASSERT_TRUE(Manager().isBuDanIng);
  Manager().BuDanAction();
  EXPECT_FALSE(Manager().isBuDanIng);
  EXPECT_TRUE(Logged("调用销单=trace-2"));
}

TEST_F(Payments, ARedeemCodeIsToldByItsState) {
  PayEngineManager& older = Node::Create("PayEngineManager").Add<PayEngineManager>();
  EXPECT_EQ(PayEngineManager::Instance().Get(), &older);
  std::vector<Kx::CDKeyState> states;
  // CDKeyIsSupport has no scripted answer yet, so this call only logs. Its callback stays silent,
  // as the single state expected at the end proves.
  older.UseCDKey(
      "CODE", [&](Kx::CDKeyState state, const std::string&, const std::string&) { states.push_back(state); });
  EXPECT_TRUE(Logged("不支持兑换码功能！！！"));
  answers["CDKeyIsSupport"] = true;
  older.UseCDKey(
      "CODE", [&](Kx::CDKeyState state, const std::string&, const std::string&) { states.push_back(state); });
  scenes::SendMessage("CoreManager", "CDKeyCallBack", "7#2#used");
  EXPECT_EQ(states, std::vector{Kx::CDKeyState::Repeat});
  EXPECT_TRUE(Logged("兑换码已使用：Repeat"));
}

}  // namespace

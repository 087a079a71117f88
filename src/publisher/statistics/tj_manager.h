/*
 * Declares the static calls through which events, level progress, payments, page visits and common
 * parameters reach the SDK. Callers need no instance, and since every method returns void, they
 * cannot learn from a return value whether anything was recorded.
 */
#pragma once

#include <string>

#include "publisher/sdk/component_singleton.h"

namespace Kx {

// Hands statistics to the publisher's SDK. Nothing is reported back.
class TjManager : public Extend::ComponentSingleton<TjManager> {
 public:
  static constexpr const char* kName = "TjManager";

  static void TJCustomEvent(const std::string& eventId);
  // The type of the second argument chooses the form: a string is sent as a label, a StringMap as
  // attributes.
  static void TJCustomEvent(const std::string& eventId, const std::string& label);
  static void TJCustomEvent(const std::string& eventId, const StringMap& attributes);
  static void TJEventValue(const std::string& eventId, const StringMap& attributes, int duration);

  // Levels and scores travel as text; MD passes decimal numbers, with the stars as the score and
  // "0" for a lost level.
  static void StartLevel(const std::string& level);
  static void FinishLevel(const std::string& level, const std::string& score);
  static void FailLevel(const std::string& level, const std::string& score);

  static void TJPay(double money, double coin, int source);
  static void TJPayAndBuy(double money, const std::string& item, int number, double price, int source);
  static void TJChargeResult(const std::string& tradeId);
  static void TjPayOnAccount(const std::string& tradeId);
  static void TjPayCharge(const std::string& orderId, int payStatus, int isReplenish);

  static void onPageStart(const std::string& sid);
  static void onPageEnd(const std::string& sid);

  static void SetTjLevelId(const std::string& levelId);
  // Takes finished JSON, unlike its neighbours, which build theirs from plain strings.
  static void SetTjActivityProgress(const std::string& json);
  static void SetTjArtifact(const StringMap& attributes);
  static void SetCommonParameter(const StringMap& dic);
  // Only logged: this platform's SDK has no such call.
  static void SetTjExtraData(const StringMap& data);
};

}  // namespace Kx

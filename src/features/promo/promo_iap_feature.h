/*
 * Declares the promotion feature: its saved state, the rules that pick an offer, the home-screen
 * command that starts one, the tracking events and the debug page. PromoIAPFeature owns the
 * controllers and hands them references to itself, so they reach the saved data and the current
 * offer through it. The rules controller writes a new offer into that data, and the UI reads it
 * back to decide what to show. Debug buttons go from the panel class to its companion, and from
 * there to the feature, its data or the purchase history.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/persistence/persistent_data.h"
#include "core/transactions/transaction_types.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/products/product_package_definition.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class GameTrackingSystem;
class PromoIAPFeature;
class PromoIAPUiController;
class PromotionsSystem;
class RemoteSettingsSystem;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_PromoIAP;
struct RCM_PromoIAPPackage;
}  // namespace Halvex::Data::Remote::Config::Model

using PromoPackage = Halvex::Data::Remote::Config::Model::RCM_PromoIAPPackage;

// The running promotion and the gap before the next, in game-clock seconds.
class PromoIAPData : public JsonComposedPersistentData {
 public:
  class Part : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;

    // True until a promotion has been started, a forced one included; from then on the chain
    // decides.
    bool _firstPromotion = true;
    // Kept after the offer ends or is bought, because the next step along the chain starts from
    // it.
    std::string _currentPromoId;
    std::string _lastPromoPurchasedId;
    int64_t _expiracyTime = -1;  // 0 once bought.
    // End of the gap, counted from the expiry for a missed offer and from the moment of purchase
    // for a bought one. At -1 it lies in the past, as does the expiry, so neither holds back a
    // fresh player.
    int64_t _betweenPromosTime = -1;

   private:
    friend class PromoIAPData;
    void InternalReset() override;
  };

  static constexpr char kKey[] = "PromoIAP";

  PromoIAPData();

  bool FirstPromotion() const { return _part._firstPromotion; }
  const std::string& CurrentPromoId() const { return _part._currentPromoId; }
  const std::string& LastPromoPurchasedId() const { return _part._lastPromoPurchasedId; }
  int64_t ExpiracyTime() const { return _part._expiracyTime; }
  int64_t BetweenPromosTime() const { return _part._betweenPromosTime; }

  void OnPromoStart(const std::string& promoId, int expirationSeconds, int missedGapSeconds);
  void OnPromoPurchased(int purchasedGapSeconds);
  bool Expired() const;
  bool BetweenPromosExpired() const;
  int64_t GetRemainingTime() const;
  int64_t GetRemainingTimeBetweenPromos() const;
  void DEBUG_PassHours(int64_t seconds);
  void DEBUG_EndPromo();
  void DEBUG_EndTimeBetweenPromos();

  void Fields(Archive& archive) override;

 private:
  Part _part;
};

// The two events of a promotion.
class PromoIAPTracking {
 public:
  PromoIAPTracking();

  void PromoOfferPopupShow(const std::string& promoId, int timeLeft,
                           Tracking::TransactionSubPlacement placement);
  void PromoOfferIconShow(const std::string& promoId, int timeLeft,
                          Tracking::TransactionSubPlacement placement);

 private:
  void PromoTrackEvent(const std::string& eventName, const std::string& promoId, int timeLeft,
                       Tracking::TransactionSubPlacement placement);

  Ref<GameTrackingSystem> _gameTrackingSystem;
};

// Which promotion runs: the first by what the player has paid before, then along the chain.
class PromoIAPRulesController {
 public:
  PromoIAPRulesController(PromoIAPFeature& feature, const RemoteSettingsSystem& remoteSettings,
                          const PromotionsSystem& promotions);

  void SetupPromotion();
  void SetupPromotionInProgress();
  const PromoPackage* CurrentPromoPackage();
  // Changes only the pointer in memory; the saved id and deadlines stay, unlike with StartPromo.
  void SetCurrentPromoPackage(const PromoPackage* package) { _currentPromoPackage = package; }
  const PromoPackage* GetPromoPackageById(const std::string& id) const;
  const PromoPackage* GetPromoPackage(float price) const;
  const PromoPackage* GetHighestPromoByMinPrice(float price) const;
  const PromoPackage* GetPromoFromLastPossiblePurchase(const PromoPackage& package) const;
  ProductPtr GetPurchaseDoneWithTierPrice() const;
  void StartPromo(const PromoPackage& package);
  void DEBUG_ForcePromo(const std::string& promoId);

 private:
  ProductPtr StorePackage(const PromoPackage& package) const;
  void StartFirstSuitable(float price);

  // Null when the remote settings hold no promotion model; the searches then return null and no
  // promotion starts.
  const Halvex::Data::Remote::Config::Model::RCM_PromoIAP* _settings = nullptr;
  const PromotionsSystem& _promotionsSystem;
  // Belongs to the feature, so this controller must not be used after the feature's data has gone.
  PromoIAPData& _data;
  // Points at an entry of the remote settings' list and isn't owned. Once set, CurrentPromoPackage
  // doesn't look it up again, so a changed id needs a new assignment here.
  const PromoPackage* _currentPromoPackage = nullptr;
};

// Starts a due promotion from the home screen's queue, and stays queued for the next.
class PromoIAPCommand : public MainScreenCommand {
 public:
  explicit PromoIAPCommand(PromoIAPFeature& feature);

  bool CanExecute() override;
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override;

  Ref<PromoIAPFeature> _feature;
};

// One store package at a time on sale for a while, each followed by the next of its chain.
class PromoIAPFeature : public Feature {
 public:
  static constexpr char PromoIAPId[] = "PromoIAP";

  PromoIAPFeature();
  ~PromoIAPFeature() override;

  // Dereferences without a test, so the data must exist; IsPromoActive tests for it and can be
  // asked earlier.
  PromoIAPData& Data() const { return *GetData<PromoIAPData>(); }
  bool HasRequiredLevel() const;
  bool IsPromoActive() const;
  const PromoPackage* CurrentPromoPackage() const;
  // The store package on sale; null while no promotion runs.
  ProductPtr CurrentProduct() const;
  void StartNewPromotion(Tracking::TransactionSubPlacement placement, Action iapCallback);
  // Null before Enable and after Disable, so callbacks that arrive late have to test it.
  PromoIAPUiController* UiController() const { return _uiController.get(); }
  PromoIAPRulesController* RulesController() const { return _rulesController.get(); }
  void DEBUG_ForcePromo(const std::string& promoId);

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void OnProductGranted(const ProductPtr& package);

  // Declared before the UI controller, which is given a reference to it, so that it is destroyed
  // after it.
  std::unique_ptr<PromoIAPTracking> _tracking;
  std::unique_ptr<PromoIAPUiController> _uiController;
  std::unique_ptr<PromoIAPRulesController> _rulesController;
  std::shared_ptr<PromoIAPCommand> _mainCommand;
};

// The promotions' page of the debug panel.
class PromoIAPDebug;

class SRPromoIAPDebug : public SRDebugerPanel::SRDebugFeature {
 public:
  explicit SRPromoIAPDebug(PromoIAPFeature& feature);

  int Hours = 6;
  std::string PromoId;

 protected:
  std::string Category() const override { return "PromoIAP促销"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  PromoIAPDebug& Debug() const;
};

// Defined after the panel class because GetDebugPanel constructs one and needs its full
// definition.
class PromoIAPDebug : public FeatureDebug {
 public:
  explicit PromoIAPDebug(PromoIAPFeature& feature) : FeatureDebug(feature), _promo(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override {
    return std::make_shared<SRPromoIAPDebug>(*_promo);
  }
  // Widened before multiplying: 6 hours become 21600 seconds, while a 32-bit product would
  // overflow above 596523 hours.
  void PassHours(int hours) { _promo->Data().DEBUG_PassHours(int64_t(hours) * 3600); }
  void EndPromo() { _promo->Data().DEBUG_EndPromo(); }
  void EndTimeBetweenPromos() { _promo->Data().DEBUG_EndTimeBetweenPromos(); }
  void ForcePromo(const std::string& promoId) { _promo->DEBUG_ForcePromo(promoId); }
  void ResetPurchases();

 private:
  Ref<PromoIAPFeature> _promo;
};

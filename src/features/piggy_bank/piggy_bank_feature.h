#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/player/level_labeling_type.h"
#include "economy/products/product_package_definition.h"
#include "engine/async/reactive.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class PiggyBankData;
class PiggyBankFeatureDebug;
class PiggyBankLevelWonScreen;
class PiggyBankUiController;
namespace GlobalGameMessages::GameplayMessages {
struct LevelWonMessage;
}
namespace Halvex::Data::Remote::Config::Model {
struct RCM_PiggyBank;
}

// Saves coins for each star of a won level, up to a cap; the player may buy it open once it holds the floor,
// and a new pig comes after a wait. Its numbers live in the player's profile.
class PiggyBankFeature : public Feature {
 public:
  enum class PiggyBankState {
    NotAvailable = 0,
    NotShown = 1,
    AlmostEmpty = 2,
    Loaded = 3,
    Full = 4,
    WaitingNext = 5
  };

  PiggyBankFeature();
  ~PiggyBankFeature() override;

  bool CanBeShown() const;
  bool IsWaitingNext() const { return _state == PiggyBankState::WaitingNext; }
  bool IsFullState() const { return _state == PiggyBankState::Full; }
  PiggyBankState State() const { return _state; }
  bool IsPiggyBankAvailable() const { return IsEnabled() && IsRightLevel(); }
  int Coins() const;
  std::string CoinsStr() const;
  int CoinsCap() const;
  int CoinsPiggyFloor() const;
  bool ShowBadgeIfNeeded() const;
  const Property<bool>& HasEnoughCoinsToBreak() const { return _hasEnoughCoinsToBreak; }
  int64_t RVWaitNextSecs() const { return _rvWaitNextSecs; }
  void SetRVWaitNextSecs(int64_t seconds) { _rvWaitNextSecs = seconds; }
  PiggyBankData& Data() const;
  const ProductPtr& Product() const { return _piggyProduct; }
  PiggyBankUiController* UiController() const { return _uiController.get(); }

  void UpdateState();
  // Up to the cap; what does not fit counts as lost.
  void AddCoins(int coins);
  void AddCoinsLost(int coins);
  int CoinsEarnedInLevel(int starIndex, DifficultyLevelLabeling::LevelLabelingType labeling) const;
  // The coins of the won level's stars up to `stars` that it has not paid yet: at the win for the stars of
  // the score, and for the star of a video on the won screen, with the video's reward. The won screen only
  // shows them.
  void PayStarsOfWonLevel(int stars);
  // What the pig held before the won level paid it; its coins now for another level.
  int CoinsBeforeLevelPaid(int levelNumber) const;
  void EnableFeature();
  // The shop's report that the pig's product was bought.
  void OnPurchasePurchased(const ProductPtr& package);
  void SetShowBadgeIfNeeded(bool value);
  void ShowPresentationScreen(Action closeScreen);
  void InitWinScreen(PiggyBankLevelWonScreen& levelWonScreen);
  void OnLevelStarted();

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void OnProductGranted(const ProductPtr& package);
  void OnLevelWon(const GlobalGameMessages::GameplayMessages::LevelWonMessage& won);

  // The level whose won screen shows the pig, and what the pig had of it.
  struct WonLevelPay {
    int levelNumber = 0;
    int coinsBefore = 0;
    int starsPaid = 0;
  };

  const Halvex::Data::Remote::Config::Model::RCM_PiggyBank* _piggyBankSettings = nullptr;
  ProductPtr _piggyProduct;
  std::unique_ptr<PiggyBankUiController> _uiController;
  PiggyBankState _state = PiggyBankState::NotAvailable;
  int64_t _rvWaitNextSecs = 0;
  Property<bool> _hasEnoughCoinsToBreak{false};
  // What the pig held when its purchase was granted, for the report that follows the popups.
  int _balanceAtPurchase = 0;
  std::optional<WonLevelPay> _wonLevelPay;
};

namespace SRDebugerPanel {
class SRDebugFeaturePiggyBank : public SRDebugFeature {
 public:
  explicit SRDebugFeaturePiggyBank(Feature& feature) : SRDebugFeature(feature) {}

 protected:
  std::string Category() const override { return "PiggyBank存钱罐"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  PiggyBankFeatureDebug& Debug() const { return Companion<PiggyBankFeatureDebug>(); }
};
}  // namespace SRDebugerPanel

// What the debug tools can do to the piggy bank.
class PiggyBankFeatureDebug : public FeatureDebug {
 public:
  explicit PiggyBankFeatureDebug(PiggyBankFeature& feature) : FeatureDebug(feature), _piggy(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override {
    return std::make_shared<SRDebugerPanel::SRDebugFeaturePiggyBank>(*_piggy);
  }
  PiggyBankData& Data() const { return _piggy->Data(); }
  int64_t RVWaitNextSecs() const { return _piggy->RVWaitNextSecs(); }
  void SetRVWaitNextSecs(int64_t seconds) { _piggy->SetRVWaitNextSecs(seconds); }
  void SetCoins(int value);
  void PresentNextPiggyNow();

 private:
  Ref<PiggyBankFeature> _piggy;
};

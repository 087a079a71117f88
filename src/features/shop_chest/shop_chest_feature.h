#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/transactions/transaction_info.h"
#include "economy/chests/chest_settings.h"
#include "economy/products/product_package_definition.h"
#include "engine/async/reactive.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class ChestShopShelf;
class ShopChestData;
class ShopChestSelectionScreen;
class ShopChestTooltipComponent;
class ShopScreen;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_ShopChest;
}
namespace UiPackage {
class UiScreen;
}

// The two chests of the shop: a free one for a video, ready again after a cooldown, and one for coins.
class ShopChestFeature : public Feature {
 public:
  static constexpr char kBadgeKey[] = "chest";

  ShopChestData& Data() const;
  bool IsShopChestAvailable() const { return IsEnabled() && IsRightLevel(); }
  const Property<bool>& IsChestReadyToOpen() const { return _isChestReady; }
  // Works out whether the free chest is ready, and keeps the answer in IsChestReadyToOpen.
  bool IsChestReady();
  float FreeChestTimeToBeReady() const;
  std::string FreeChestTimeToBeReadyFormatted() const;
  // Counts an opening; a free one sets the time of the next.
  void ShopChestOpened(ChestSettings::ChestType chestType);

  void OnOpenChestSelection();
  // The tooltip's tap: the shop, then the chests once it has come in.
  void OpenSelectionScreenFromTooltip();
  void OnBuyFreeChest();
  void OnBuyPremiumChest();
  void OnCloseChestSelectionScreen();
  void ApplyRvCoinsMultiplier(int multiplier);
  // The free chest is ready now.
  void DEBUG_ReadyToBeOpened();

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  bool UsesGameClock() const;
  int64_t Now() const;
  void SetupChestReadyCheck();
  void IsFreeChestReady(bool isReady);
  void UpdateBadge();
  void OnShopOpen(const Ref<ShopScreen>& shop);
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);
  void UpdateSelectionScreen();
  void OpenChest(ChestSettings::ChestType type, const std::vector<RewardDefinition>& rewards, Action onClose,
                 std::function<void(int)> multiplier);
  void OnCloseFreeChestScreen();
  void CloseChest();
  void OnGoToShop();
  void ShowShopCanvas();
  TransactionInfo ChestTransaction(TransactionLocation location,
                                   Tracking::TransactionPlacement placement) const;
  void AddRewardsToPlayerState(const std::vector<RewardDefinition>& rewards,
                               const TransactionInfo& transaction);

  const Halvex::Data::Remote::Config::Model::RCM_ShopChest* _rcmShopChestSettings = nullptr;
  ProductPtr _premiumChestProduct;
  std::optional<ChestSettings> _freeChestSettings;
  std::optional<ChestSettings> _premiumChestSettings;
  std::vector<RewardDefinition> _freeRewards;
  std::vector<RewardDefinition> _premiumRewards;
  Property<bool> _isChestReady{false};
  Subscription _chestDisposable;
  std::vector<Ref<ChestShopShelf>> _shopShelfList;
  Ref<ShopScreen> _shopScreen;
  Ref<ShopChestSelectionScreen> _shopChestSelectionScreen;
  Ref<ShopChestTooltipComponent> _tooltip;  // On the main screen's shop button.
};

// What the debug tools can do to the shop chests.
class ShopFeatureDebug : public FeatureDebug {
 public:
  explicit ShopFeatureDebug(ShopChestFeature& feature) : FeatureDebug(feature), _feature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
  void ReadyToBeOpened() { _feature->DEBUG_ReadyToBeOpened(); }

 private:
  Ref<ShopChestFeature> _feature;
};

namespace SRDebugerPanel {
class SRDebugFeatureShopChest : public SRDebugFeature {
 public:
  explicit SRDebugFeatureShopChest(Feature& feature) : SRDebugFeature(feature) {}

 protected:
  std::string Category() const override { return "ShopChest商店宝箱"; }
  void DescribeFeature(DebugOptions& options) override {
    options.Button("ShopChestReadyToBeOpened商店箱子准备打开", [this] { Debug().ReadyToBeOpened(); });
  }

 private:
  ShopFeatureDebug& Debug() const { return Companion<ShopFeatureDebug>(); }
};
}  // namespace SRDebugerPanel

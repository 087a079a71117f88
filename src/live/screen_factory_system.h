#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/services/system.h"
#include "core/transactions/transaction_types.h"
#include "engine/async/event.h"
#include "live/delegate_storage.h"

class GoalDefinition;
class LevelWonScreen;
class ProductPackageDefinition;
class ShopPurchaseLoading;
class ShopPurchaseSuccessPopup;

// Shows the three screens that features may replace. Each request goes to the creators of its kind, highest
// priority first, until one gives a screen; the defaults, of priority 0, always do.
class ScreenFactorySystem : public AssetSystem {
 public:
  using Goals = std::vector<std::shared_ptr<GoalDefinition>>;
  using LevelWonScreenCreator = std::function<Ref<::LevelWonScreen>(const Goals& goals, int levelNumber,
                                                                    int starsCount, Action closeCallback)>;
  using ShopPurchaseSuccessPopupCreator = std::function<Ref<::ShopPurchaseSuccessPopup>(
      TransactionLocation location, std::shared_ptr<ProductPackageDefinition> product, Action onRemoved)>;
  using ShopPurchaseLoadingCreator = std::function<Ref<ShopPurchaseLoading>(TransactionLocation location)>;

  // T is one of the three kinds of creator above.
  template <class T>
  void AddDelegate(std::type_identity_t<T> customDelegate, std::string id, int priority) {
    _delegateStorage.AddDelegate<T>(std::move(customDelegate), std::move(id), priority);
  }
  template <class T>
  void RemoveDelegate(const std::string& id) {
    _delegateStorage.RemoveDelegate<T>(id);
  }

  Ref<::LevelWonScreen> LevelWonScreen(const Goals& goals, int levelNumber, int starsCount,
                                       const Action& closeCallback) const;
  Ref<::ShopPurchaseSuccessPopup> ShopPurchaseSuccessPopup(
      TransactionLocation location, const std::shared_ptr<ProductPackageDefinition>& product,
      const Action& onRemoved) const;
  Ref<ShopPurchaseLoading> ShopPurchaseLoadingScreen(TransactionLocation location) const;

  void Init(std::function<void()> onSystemInit) override;

 private:
  template <class Creator, class... Args>
  typename Creator::result_type FirstScreen(const Args&... args) const;

  DelegateStorage _delegateStorage;
};

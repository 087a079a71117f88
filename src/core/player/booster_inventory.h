#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/player/booster_types.h"
#include "core/player/inventory_tracker.h"
#include "core/transactions/transaction_info.h"
#include "engine/async/reactive.h"
#include "engine/base/object.h"

// How many of each in-level booster the player owns. A kind without an entry counts as 0 and locked.
class BoosterInventory : public PersistentBaseData {
 public:
  explicit BoosterInventory(Ref<InventoryTracker> tracker) : _tracker(tracker) {}

  // One kind of booster.
  struct Data {
    Boosters::BoosterTypes type = Boosters::BoosterTypes::INVALID;
    Property<int> quantity;  // Never below 0.
    bool unlocked = false;   // The quantity has been above 0.

    void Fields(Archive& archive);
  };
  // Entries stay where they are as the list grows, so that their subscribers stay too.
  using Entries = std::vector<std::unique_ptr<Data>>;

  // Fires on every change of the inventory.
  static Event<bool>& OnBoostersChanged();

  const Entries& BoosterInventoryData() const { return _boosterInventory; }
  void SetBoosterInventoryData(Entries entries);
  // Null if the player never had that kind.
  Data* GetBoosterDataOfType(Boosters::BoosterTypes type) const;
  int GetBoosterQuantity(Boosters::BoosterTypes type) const;
  int GetBoosterAmountOfType(Boosters::BoosterTypes type) const { return GetBoosterQuantity(type); }
  bool HasEnoughBoosters(Boosters::BoosterTypes type) const { return GetBoosterQuantity(type) > 0; }
  bool NeverHadBoosters(Boosters::BoosterTypes type) const { return !GetBoosterDataOfType(type); }
  bool HasUnlockedBoosters(Boosters::BoosterTypes type) const;
  std::vector<Boosters::BoosterTypes> GetUnlockedBoosters() const;
  void GetInventory(std::map<Boosters::BoosterTypes, int>& inventory) const;

  // These three report to analytics.
  void AddBooster(Boosters::BoosterTypes type, int quantity, const TransactionInfo& info);
  void SetBooster(Boosters::BoosterTypes type, int quantity, int quantityAdded, const TransactionInfo& info);
  void ConsumeBooster(Boosters::BoosterTypes type, int amount);

  void SetQuantity(Data& entry, int quantity);
  void SetInventory(const std::map<Boosters::BoosterTypes, int>& inventory);
  // Tells the observer the quantity now and at every change. Gives the kind an entry if it has none.
  Subscription Subscribe(Boosters::BoosterTypes type, std::function<void(int)> observer);

  void Fields(Archive& archive) override;
  void Loaded() override;

 private:
  void InternalReset() override { _boosterInventory.clear(); }
  Data& GetOrAddEntry(Boosters::BoosterTypes type);
  void SetInternalDirty();
  void ReportTransaction(Boosters::BoosterTypes type,
                         Halvex::Tavik::Internal::Analytics::TransactionType direction, int amount,
                         int balance, const TransactionInfo& info) const;

  Entries _boosterInventory;
  Ref<InventoryTracker> _tracker;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/player/inventory_tracker.h"
#include "core/player/pre_level_booster_type.h"
#include "core/transactions/transaction_info.h"
#include "engine/async/event.h"
#include "engine/base/object.h"

// The boosters that the player can take into a level: for each kind a count and perhaps an infinite window.
// Wherever `isInfinite` is true, the amount is that window's duration in seconds.
class PreLevelBoostersInventory : public ComposedPersistenceDataBase {
 public:
  using BoosterType = PreLevelBoosterType;

  // One kind of booster.
  class PreLevelBooster : public PersistentBaseData {
   public:
    explicit PreLevelBooster(BoosterType type = BoosterType::None) : _type(type) {}

    BoosterType Type() const { return _type; }
    int Amount() const { return _amount; }
    bool IsInfinite() const { return _isInfinite; }
    int64_t EndOfInfinitePreboosterTimeStampSeconds() const {
      return _endOfInfinitePreboosterTimeStampSeconds;
    }

    void AddAmount(int amount, bool isInfinite);
    void SetAmount(int amount, bool isInfinite);
    // Extends a running window, or opens one at `nowTime`.
    void EnableInfinitePreBooster(int64_t durationSeconds, int64_t nowTime);
    // Ends the infinite window.
    void DisableInfiniteLives();

    void Fields(Archive& archive) override;

   private:
    void InternalReset() override;

    BoosterType _type;
    int _amount = 0;
    bool _isInfinite = false;
    int64_t _endOfInfinitePreboosterTimeStampSeconds = 0;
  };
  using Entries = std::vector<std::unique_ptr<PreLevelBooster>>;
  // What a new player starts with of one kind.
  struct StartingAmount {
    BoosterType type = BoosterType::None;
    int amount = 0;
  };
  // Asked each time the inventory is reset; the tuning lists them in display order.
  using StartingAmounts = std::function<std::vector<StartingAmount>()>;

  // Without the analytics service nothing is reported.
  PreLevelBoostersInventory(StartingAmounts startingAmounts, Ref<InventoryTracker> tracker);

  // Fires whenever an entry changes.
  static Event<bool>& OnBoostersChanged();

  const Entries& PreLevelBoosters() const { return _boosterInventory; }
  void SetPreLevelBoosters(Entries entries);
  // Null if the kind has no entry.
  PreLevelBooster* GetPreLevelBoosterByType(BoosterType type) const;
  // Makes the entry if need be.
  PreLevelBooster& GetBoosterData(BoosterType type);
  int GetBoosterAmountOfType(BoosterType type) const;
  // What is left of the kind's window; 0 without one.
  int GetInfinitePreBoosterDurationSeconds(BoosterType type) const;

  // These two report nothing to analytics; the two after them do. None of them checks the amount.
  void AddBooster(BoosterType type, int amount, bool isInfinite);
  void SetBooster(BoosterType type, int amount, bool isInfinite);
  void AddPreLevelBooster(BoosterType type, int amount, bool isInfinite, const TransactionInfo& info);
  void ConsumePreLevelBooster(BoosterType type, int amount, bool isInfinite, const TransactionInfo& info);

  // Adds what a new player starts with.
  void SetInitialInventory();
  // Ends the windows that have run out.
  void DisableInfiniteBoosters();

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;
  void ReplaceEntries(Entries entries);
  PreLevelBooster& AddEntry(std::unique_ptr<PreLevelBooster> entry);
  void SetInternalDirty();
  void ReportTransaction(BoosterType type, Halvex::Tavik::Internal::Analytics::ItemType itemType,
                         Halvex::Tavik::Internal::Analytics::TransactionType direction, int amount,
                         const TransactionInfo& info) const;

  Entries _boosterInventory;
  StartingAmounts _startingAmounts;
  Ref<InventoryTracker> _tracker;
};

/*
 * Keeps one heap entry per booster kind, created on first need, and funnels quantity changes
 * through SetQuantity, which bounds the number, unlocks the kind, fires the shared event and marks
 * the data dirty. The gain and consume calls sit on top of it and add the analytics reports.
 * Reading a file goes around SetQuantity, so Fields and Loaded apply the same bounds and unlocking
 * themselves.
 */
#include "core/player/booster_inventory.h"

#include "core/player/player_limits.h"
#include "core/transactions/tracking_converters.h"
#include "engine/base/global.h"
#include "engine/data/archive.h"

using Boosters::BoosterTypes;
using namespace Halvex::Tavik::Internal::Analytics;

namespace {

// A type of its own, because Global is told apart by type alone.
struct BoostersChanged : Event<bool> {};

}  // namespace

Event<bool>& BoosterInventory::OnBoostersChanged() { return Global<BoostersChanged>(); }

void BoosterInventory::SetBoosterInventoryData(Entries entries) {
  _boosterInventory = std::move(entries);
  SetInternalDirty();
}

BoosterInventory::Data* BoosterInventory::GetBoosterDataOfType(BoosterTypes type) const {
  const auto found = std::ranges::find(_boosterInventory, type, &Data::type);
  return found == _boosterInventory.end() ? nullptr : found->get();
}

BoosterInventory::Data& BoosterInventory::GetOrAddEntry(BoosterTypes type) {
  if (Data* entry = GetBoosterDataOfType(type)) return *entry;
  Data& entry = *_boosterInventory.emplace_back(std::make_unique<Data>());
  entry.type = type;
  return entry;
}

int BoosterInventory::GetBoosterQuantity(BoosterTypes type) const {
  const Data* entry = GetBoosterDataOfType(type);
  return entry ? entry->quantity.Value() : 0;
}

bool BoosterInventory::HasUnlockedBoosters(BoosterTypes type) const {
  const Data* entry = GetBoosterDataOfType(type);
  return entry && entry->unlocked;
}

std::vector<BoosterTypes> BoosterInventory::GetUnlockedBoosters() const {
  std::vector<BoosterTypes> unlocked;
  for (const auto& entry : _boosterInventory) {
    if (entry->unlocked) unlocked.push_back(entry->type);
  }
  return unlocked;
}

// A kind that the caller's map already holds keeps its number there, since emplace does not
// overwrite: HAMMER at 2 stays 2 even if 5 are owned.
void BoosterInventory::GetInventory(std::map<BoosterTypes, int>& inventory) const {
  for (const auto& entry : _boosterInventory) inventory.emplace(entry->type, entry->quantity.Value());
}

// Holding 3 and given 2, this passes on 5 as the new balance and 2 as the gain to report.
void BoosterInventory::AddBooster(BoosterTypes type, int quantity, const TransactionInfo& info) {
  SetBooster(type,
             player_limits::BoundedSum(GetBoosterQuantity(type), quantity, 0, player_limits::kMaxBoosters),
             quantity, info);
}

void BoosterInventory::SetBooster(BoosterTypes type, int quantity, int quantityAdded,
                                  const TransactionInfo& info) {
  using enum TransactionLocation;
  quantity = std::max(quantity, 0);
  SetQuantity(GetOrAddEntry(type), quantity);
  // The two reports leave out different sources: a Store gain skips this one but is still an item
  // transaction, while a Cheat gain is the reverse.
  if (info.location != Setup && info.location != Store) {
    _tracker->TrackBoosterGiven(quantityAdded, type, ToString(info.location));
  }
  if (info.location != Cheat && info.location != SyncFb) {
    ReportTransaction(type, TransactionType::In, quantityAdded, quantity, info);
  }
}

void BoosterInventory::ConsumeBooster(BoosterTypes type, int amount) {
  Data* entry = GetBoosterDataOfType(type);
  // A negative amount would otherwise add boosters, so it is turned away along with zero and kinds
  // without an entry, and nothing is reported.
  if (amount <= 0 || !entry) return;
  const int balance = entry->quantity.Value() - amount;
  SetQuantity(*entry, balance);
  ReportTransaction(
      type, TransactionType::Out, amount, balance,
      {Tracking::TransactionPlacement::gameplay, Tracking::TransactionSubPlacement::from_level});
}

void BoosterInventory::ReportTransaction(BoosterTypes type, TransactionType direction, int amount,
                                         int balance, const TransactionInfo& info) const {
  const ItemTransactionInfo item{Tracking::TrackingConverters::Convert(type), ItemType::consumable};
  _tracker->OnItemTransaction(info.GetItemTransactionParameters(item, direction, amount, balance));
}

void BoosterInventory::SetQuantity(Data& entry, int quantity) {
  // Set before the quantity, so that an observer told of the new number already finds the kind
  // unlocked. Spending the last booster does not lock it again.
  if (quantity > 0) entry.unlocked = true;
  entry.quantity.SetValue(player_limits::Bounded(quantity, 0, player_limits::kMaxBoosters));
  SetInternalDirty();
}

// Kinds missing from the map keep their quantities, and nothing goes to analytics.
void BoosterInventory::SetInventory(const std::map<BoosterTypes, int>& inventory) {
  for (const auto& [type, quantity] : inventory) SetQuantity(GetOrAddEntry(type), quantity);
}

// A kind not owned yet gets an entry at 0 and locked, so the observer is already attached when the
// first booster arrives.
Subscription BoosterInventory::Subscribe(BoosterTypes type, std::function<void(int)> observer) {
  return GetOrAddEntry(type).quantity.Subscribe(std::move(observer));
}

void BoosterInventory::SetInternalDirty() {
  OnBoostersChanged().Fire(true);
  SetDirty();
}

// Repairs an entry read with, say, quantity 3 and unlocked false.
void BoosterInventory::Loaded() {
  for (const auto& entry : _boosterInventory) {
    if (entry->quantity.Value() > 0) entry->unlocked = true;
  }
}

void BoosterInventory::Fields(Archive& archive) {
  archive("_boosterInventory", _boosterInventory);
  // The lookups and loops here dereference entries unchecked, so a null one must not stay in the
  // list.
  std::erase(_boosterInventory, nullptr);
}

void BoosterInventory::Data::Fields(Archive& archive) {
  archive("type", type);
  archive("quantity", quantity);
  archive("unlocked", unlocked);
  // A saved -4 becomes 0 here, before Loaded decides from the quantity whether the kind is
  // unlocked.
  if (archive.IsReading())
    quantity.SetValue(player_limits::Bounded(quantity.Value(), 0, player_limits::kMaxBoosters));
}

/*
 * Keeps one entry per kind of pre-level booster, each with a counted amount and an infinite period
 * that ends at a game-clock time. AddBooster and SetBooster only change the entry, while
 * AddPreLevelBooster and ConsumePreLevelBooster also report to the tracker. Entries join through
 * AddEntry, which hooks their dirty delegate, so a change in one reaches SetInternalDirty, which
 * fires OnBoostersChanged and marks the inventory. DisableInfiniteBoosters has to be called
 * regularly, since a period's flag does not clear itself.
 */
#include "core/player/pre_level_boosters_inventory.h"

#include "core/player/player_limits.h"
#include "core/transactions/tracking_converters.h"
#include "core/utils/game_time.h"
#include "engine/base/global.h"
#include "engine/data/archive.h"

using namespace Halvex::Tavik::Internal::Analytics;
using Halvex::Nakama::Time::GameTime;
using PreLevelBooster = PreLevelBoostersInventory::PreLevelBooster;

namespace {

// A type of its own, by which Global finds this event.
struct PreLevelBoostersChanged : Event<bool> {};

}  // namespace

void PreLevelBooster::AddAmount(int amount, bool isInfinite) {
  // A counted amount is summed within its range: 9990 plus 20 gives 9999, and 2 minus 5 gives 0.
  // An infinite amount is a number of seconds and goes on unsummed, because
  // EnableInfinitePreBooster adds it to a running period itself.
  SetAmount(isInfinite ? amount : player_limits::BoundedSum(_amount, amount, 0, player_limits::kMaxBoosters),
            isInfinite);
}

void PreLevelBooster::SetAmount(int amount, bool isInfinite) {
  if (isInfinite) {
    // Even when set, not added, the seconds extend a period that is already running.
    EnableInfinitePreBooster(player_limits::Bounded(amount, 0, player_limits::kMaxInfiniteBoosterSeconds),
                             GameTime::CurrentGameTimeTimestamp());
  } else {
    Store(_amount, player_limits::Bounded(amount, 0, player_limits::kMaxBoosters));
  }
}

void PreLevelBooster::EnableInfinitePreBooster(int64_t durationSeconds, int64_t nowTime) {
  // With a period ending at 5000, 600 more seconds at time 4000 end at 5600; without one, at 4600.
  const int64_t start = _isInfinite ? _endOfInfinitePreboosterTimeStampSeconds : nowTime;
  // The flag goes before Store, so that whoever hears of the change finds flag and end in
  // agreement.
  _isInfinite = true;
  Store(_endOfInfinitePreboosterTimeStampSeconds, start + durationSeconds);
}

// Ends the infinite period and leaves the counted amount as it is.
void PreLevelBooster::DisableInfiniteLives() {
  _isInfinite = false;
  Store(_endOfInfinitePreboosterTimeStampSeconds, 0);
}

void PreLevelBooster::InternalReset() {
  _type = BoosterType::None;
  _amount = 0;
  DisableInfiniteLives();
}

void PreLevelBooster::Fields(Archive& archive) {
  archive("_type", _type);
  archive("_amount", _amount);
  archive("_isInfinite", _isInfinite);
  archive("_endOfInfinitePreboosterTimeStampSeconds", _endOfInfinitePreboosterTimeStampSeconds);
  if (!archive.IsReading()) return;
  // Edited or damaged numbers are brought into range here. The infinite flag is taken as read: if
  // its end has passed, the next DisableInfiniteBoosters clears it.
  _amount = player_limits::Bounded(_amount, 0, player_limits::kMaxBoosters);
  // Far past any real end, and short of where a further period added to it would overflow.
  constexpr int64_t kLatestEnd = int64_t(1) << 40;
  _endOfInfinitePreboosterTimeStampSeconds =
      std::clamp<int64_t>(_endOfInfinitePreboosterTimeStampSeconds, 0, kLatestEnd);
}

PreLevelBoostersInventory::PreLevelBoostersInventory(StartingAmounts startingAmounts,
                                                     Ref<InventoryTracker> tracker)
    : _startingAmounts(std::move(startingAmounts)), _tracker(tracker) {}

Event<bool>& PreLevelBoostersInventory::OnBoostersChanged() { return Global<PreLevelBoostersChanged>(); }

void PreLevelBoostersInventory::SetPreLevelBoosters(Entries entries) {
  ReplaceEntries(std::move(entries));
  SetDirty();
}

// Null if the type has no entry. The inventory owns the entry, so the pointer holds until the
// entries are replaced; adding others does not move it, as each lives in its own allocation.
PreLevelBooster* PreLevelBoostersInventory::GetPreLevelBoosterByType(BoosterType type) const {
  const auto found = std::ranges::find(_boosterInventory, type, &PreLevelBooster::Type);
  return found == _boosterInventory.end() ? nullptr : found->get();
}

// Makes the entry on first use, so callers can change a booster the player has not had before.
PreLevelBooster& PreLevelBoostersInventory::GetBoosterData(BoosterType type) {
  PreLevelBooster* entry = GetPreLevelBoosterByType(type);
  return entry ? *entry : AddEntry(std::make_unique<PreLevelBooster>(type));
}

// The counted amount alone; a running infinite period does not show in it.
int PreLevelBoostersInventory::GetBoosterAmountOfType(BoosterType type) const {
  const PreLevelBooster* entry = GetPreLevelBoosterByType(type);
  return entry ? entry->Amount() : 0;
}

int PreLevelBoostersInventory::GetInfinitePreBoosterDurationSeconds(BoosterType type) const {
  const PreLevelBooster* entry = GetPreLevelBoosterByType(type);
  if (!entry || !entry->IsInfinite()) return 0;
  const int64_t left =
      entry->EndOfInfinitePreboosterTimeStampSeconds() - GameTime::CurrentGameTimeTimestamp();
  // An end of 5000 at time 4400 leaves 600. A period that is over but still flagged gives 0, and
  // the upper bound is needed because a saved end may lie further off than an int can count.
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void PreLevelBoostersInventory::AddBooster(BoosterType type, int amount, bool isInfinite) {
  GetBoosterData(type).AddAmount(amount, isInfinite);
}

void PreLevelBoostersInventory::SetBooster(BoosterType type, int amount, bool isInfinite) {
  GetBoosterData(type).SetAmount(amount, isInfinite);
}

void PreLevelBoostersInventory::AddPreLevelBooster(BoosterType type, int amount, bool isInfinite,
                                                   const TransactionInfo& info) {
  // The entry changes before the report, which reads the new amount back from it.
  AddBooster(type, amount, isInfinite);
  const bool isGift =
      info.location != TransactionLocation::Store && info.location != TransactionLocation::Setup;
  // Bought boosters and a new player's first ones are not gifts. The tracker may be missing.
  if (isGift && amount > 0 && _tracker) {
    _tracker->TrackPreLevelBoosterGiven(amount, type, ToString(info.location));
  }
  ReportTransaction(type, isInfinite ? ItemType::persistent : ItemType::consumable, TransactionType::In,
                    amount, info);
}

void PreLevelBoostersInventory::ConsumePreLevelBooster(BoosterType type, int amount, bool isInfinite,
                                                       const TransactionInfo& info) {
  // For an infinite booster the negative amount is bounded to 0 seconds, so a running period keeps
  // its end.
  AddBooster(type, -amount, isInfinite);
  ReportTransaction(type, ItemType::consumable, TransactionType::Out, amount, info);
}

void PreLevelBoostersInventory::ReportTransaction(BoosterType type, ItemType itemType,
                                                  TransactionType direction, int amount,
                                                  const TransactionInfo& info) const {
  if (!_tracker) return;
  // Cheats and synced amounts are kept out of the item tracking.
  if (info.location == TransactionLocation::Cheat || info.location == TransactionLocation::SyncFb) return;
  const ItemTransactionInfo item{Tracking::TrackingConverters::Convert(type), itemType};
  _tracker->OnItemTransaction(
      info.GetItemTransactionParameters(item, direction, amount, GetBoosterAmountOfType(type)));
}

void PreLevelBoostersInventory::SetInitialInventory() {
  if (!_startingAmounts) return;
  const TransactionInfo seeding(TransactionLocation::Setup, Tracking::TransactionPlacement::initial_seeding,
                                Tracking::TransactionSubPlacement::from_meta);
  // The Setup location has these reported as transactions but not as gifts.
  for (const auto& [type, amount] : _startingAmounts()) AddPreLevelBooster(type, amount, false, seeding);
}

void PreLevelBoostersInventory::DisableInfiniteBoosters() {
  const int64_t now = GameTime::CurrentGameTimeTimestamp();
  // By index: whoever hears of the change may add an entry.
  for (size_t i = 0; i < _boosterInventory.size(); ++i) {
    PreLevelBooster& entry = *_boosterInventory[i];
    if (entry.IsInfinite() && entry.EndOfInfinitePreboosterTimeStampSeconds() <= now)
      entry.DisableInfiniteLives();
  }
}

void PreLevelBoostersInventory::InternalReset() {
  ReplaceEntries({});
  SetInitialInventory();
}

void PreLevelBoostersInventory::ReplaceEntries(Entries entries) {
  // The member is emptied first, and the old entries live on in the loop's temporary until each
  // has been taken off the base, which would otherwise be left referring to destroyed ones.
  for (const auto& entry : std::exchange(_boosterInventory, {})) RemoveData(*entry);
  for (auto& entry : entries) {
    // A null entry is dropped, since lookups dereference each one.
    if (entry) AddEntry(std::move(entry));
  }
}

PreLevelBooster& PreLevelBoostersInventory::AddEntry(std::unique_ptr<PreLevelBooster> entry) {
  AddData(*entry);
  entry->SetOnDirtyDelegate([this] { SetInternalDirty(); });
  return *_boosterInventory.emplace_back(std::move(entry));
}

void PreLevelBoostersInventory::SetInternalDirty() {
  OnBoostersChanged().Fire(true);
  SetDirty();
}

void PreLevelBoostersInventory::Fields(Archive& archive) {
  // Reading straight into the member would go past AddEntry and leave the entries without
  // registration or delegate, so their later changes would go unheard.
  if (!archive.IsReading()) return archive("_boosterInventory", _boosterInventory);
  // The entries are adopted here, not in Loaded, which does not run when a later part of the file is broken.
  Entries entries;
  archive("_boosterInventory", entries);
  ReplaceEntries(std::move(entries));
}

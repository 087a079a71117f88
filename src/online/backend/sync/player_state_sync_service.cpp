#include "online/backend/sync/player_state_sync_service.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "city/stash/building_stash.h"
#include "city/state/city_settings.h"
#include "core/persistence/persistence_data_system.h"
#include "core/persistence/persistent_data.h"
#include "core/player/ads_data.h"
#include "core/player/booster_inventory.h"
#include "core/player/coins_data.h"
#include "core/player/piggy_bank_data.h"
#include "core/player/player_data.h"
#include "core/player/player_data_system.h"
#include "core/player/player_limits.h"
#include "core/player/player_progression_data.h"
#include "core/player/pre_level_boosters_inventory.h"
#include "core/player/tutorials_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/transaction_info.h"
#include "engine/async/waits.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/data/json.h"
#include "engine/render/render.h"
#include "live/features_system.h"
#include "online/backend/client/lenient_json.h"
#include "online/tavik/halvex_tavik.h"

using Halvex::Nakama::Server::NakamaConstants;
using Halvex::Nakama::Server::NakamaStorageService;
namespace lenient = Nakama::lenient;

namespace {

// Collections and keys of the objects that the merge screens do not look at.
constexpr char kProgressCollection[] = "PlayerProgress";

PlayerData& Player() { return PlayerData::Current(); }

SyncedSeasonPass* SeasonPass() { return FindSyncedSeasonPass(); }

BuildingStashData* StashData() {
  const Ref<FeaturesSystem> features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  if (!features) return nullptr;
  const Ref<BuildingStash> stash = features->GetFeature<BuildingStash>();
  return stash ? stash->GetData<BuildingStashData>() : nullptr;
}

// What the device knows of the server's copies lies in the record that holds the values they mirror.
ServerCopiesData* PlayerCopies() { return &Player().ServerCopies(); }
ServerCopiesData* SeasonPassCopies() {
  SyncedSeasonPass* pass = SeasonPass();
  return pass ? &pass->ServerCopies() : nullptr;
}
ServerCopiesData* StashCopies() {
  BuildingStashData* stash = StashData();
  return stash ? &stash->ServerCopies() : nullptr;
}

// The server's value as an object, or nothing when it is absent or no JSON object.
std::optional<Json> Remote(const std::string& payload) {
  std::optional<Json> json = Json::TryParse(payload);
  if (!json || !json->IsObject()) return std::nullopt;
  return json;
}

bool HasList(const Json& remote, std::string_view key) { return remote[key].IsArray(); }

// The kinds of pre-level boosters, numbered from 0; and room enough in a list of inventory entries for a few
// repeated or unknown ones besides the kinds that the game has.
constexpr size_t kPreLevelBoosterKinds = size_t(PreLevelBoostersInventory::BoosterType::SuperStar) + 1;
constexpr size_t kMaxInventoryEntries = 64;
// Seasons come one a few weeks; and a date past any season's end that nothing added to it overflows.
constexpr int kMaxSeasons = 99'999;
constexpr size_t kMaxSeasonNameLength = 128;
constexpr int64_t kLatestTime = int64_t(1) << 40;

// A count of the server's copy within what a player could hold: present only if the copy has one.
std::optional<int> Count(const std::optional<Json>& remote, std::string_view key, int low, int high) {
  if (!remote || !remote->Has(key)) return std::nullopt;
  return player_limits::Bounded(lenient::Int64(*remote, key, low), low, high);
}

// The items of a list of the server's copy, up to what a player could hold; the log tells of a longer one.
std::vector<Json> Items(const Json& remote, std::string_view key, size_t limit) {
  const std::vector<Json>& items = lenient::Items(remote, key);
  std::vector<Json> kept(items.begin(), items.begin() + std::ptrdiff_t(std::min(items.size(), limit)));
  if (items.size() > limit) {
    logging::Warning("The server's {} lists {} entries, more than a player can hold; the first {} are kept",
                     key, items.size(), limit);
  }
  return kept;
}

Json BoolArray(const std::vector<bool>& values) {
  Json array = Json::Array();
  for (const bool value : values) array.Add(value);
  return array;
}

std::vector<bool> ReadBools(const Json& json, std::string_view key) {
  std::vector<bool> values;
  for (const Json& item : Items(json, key, player_limits::kMaxSeasonMilestones))
    values.push_back(item.IsBool() && item.AsBool());
  return values;
}

}  // namespace

void SetSyncedSeasonPass(std::function<SyncedSeasonPass*()> find) {
  Global<std::function<SyncedSeasonPass*()>>() = std::move(find);
}

SyncedSeasonPass* FindSyncedSeasonPass() {
  const std::function<SyncedSeasonPass*()>& find = Global<std::function<SyncedSeasonPass*()>>();
  return find ? find() : nullptr;
}

PlayerStateSyncService::PlayerStateSyncService(NakamaStorageService& storage)
    : coinsHandler(NakamaConstants::PlayerDataCollectionKey, NakamaConstants::CoinsStorageKey, storage),
      progressionHandler(NakamaConstants::PlayerDataCollectionKey, NakamaConstants::LevelStorageKey, storage),
      seasonPassHandler(kProgressCollection, "SeasonPass", storage),
      piggyBankHandler(kProgressCollection, "PiggyBank", storage),
      adsDataHandler(kProgressCollection, "NoAds", storage),
      boostersHandler(kProgressCollection, "Boosters", storage),
      preLevelBoostersHandler(kProgressCollection, "PreLevelBoosters", storage),
      tutorialsHandler(kProgressCollection, "Tutorials", storage),
      buildingStashHandler(kProgressCollection, "BuildingStash", storage) {
  for (Handler* handler : Handlers()) {
    handler->KeepCopiesIn(PlayerCopies);
    // The server holds what this device last wrote or read: what changed here since stands, spent coins
    // too, and goes up now. Set from the start, so that the storage leaves the part's upload to it.
    handler->SetKeepAction([this, handler] {
      if (!_writers.contains(handler)) return;
      SaveMergesTogether();
      Merged(*handler);
      _held.erase(handler);
      _writers.at(handler)();
    });
  }
  seasonPassHandler.KeepCopiesIn(SeasonPassCopies);
  buildingStashHandler.KeepCopiesIn(StashCopies);
}

PlayerStateSyncService::~PlayerStateSyncService() = default;

void PlayerStateSyncService::OnNakamaStarted() {
  _disposable.clear();
  if (!_nakama) return;
  Start([](PlayerStateSyncService& self) -> Task<> {
    co_await NextFrame();
    self.StartStateUpdates();
  }(*this));
}

void PlayerStateSyncService::OnNakamaShutDown() {
  _disposable.clear();
  StopTasks();
  _waitingForTurn.clear();
  _takingTurns = false;
}

void PlayerStateSyncService::StartStateUpdates() {
  // A level that the profile's file lost is merged from the server's copy, even one that this device wrote,
  // rather than sent over it.
  if (Player().GetPlayerProgressionData().LevelWasLost())
    Player().ServerCopies().Forget(progressionHandler.CompoundKey());
  const auto merge = [this](Handler& handler, void (PlayerStateSyncService::*rule)(const std::string&)) {
    handler.SetMergeAction([this, &handler, rule](const std::string& payload) {
      SaveMergesTogether();
      Merged(handler);
      (this->*rule)(payload);
    });
  };
  merge(coinsHandler, &PlayerStateSyncService::MergeCoins);
  merge(progressionHandler, &PlayerStateSyncService::MergeLevel);
  merge(seasonPassHandler, &PlayerStateSyncService::MergeSeasonPass);
  merge(piggyBankHandler, &PlayerStateSyncService::MergePiggyBank);
  merge(adsDataHandler, &PlayerStateSyncService::MergeAdsData);
  merge(boostersHandler, &PlayerStateSyncService::MergeBoosters);
  merge(preLevelBoostersHandler, &PlayerStateSyncService::MergePreLevelBoosters);
  merge(tutorialsHandler, &PlayerStateSyncService::MergeTutorials);
  merge(buildingStashHandler, &PlayerStateSyncService::MergeBuildingStash);
  _writers = {
      {&coinsHandler, [this] { WriteCoins(Player().GetCoinsData().Coins()); }},
      {&progressionHandler, [this] { WriteLevel(Player().GetPlayerProgressionData().CurrentLevel()); }},
      {&seasonPassHandler, [this] { WriteSeasonPass(); }},
      {&piggyBankHandler, [this] { WritePiggyBank(Player().GetPiggyBankData().Coins()); }},
      {&adsDataHandler, [this] { WriteAdsData(); }},
      {&boostersHandler, [this] { WriteBoosters(); }},
      {&preLevelBoostersHandler, [this] { WritePreLevelBoosters(); }},
      {&tutorialsHandler, [this] { WriteTutorials(); }},
      {&buildingStashHandler, [this] { WriteBuildingStash(); }}};
  _unmerged.clear();
  _held.clear();
  for (const Handler* handler : Handlers()) _unmerged.insert(handler);
  onStartStateUpdates.Fire();

  _disposable.clear();
  PlayerData& player = Player();
  _disposable.push_back(TutorialsData::OnTutorialsChanged().Subscribe([this] { WriteTutorials(); }));
  // Every change counts, the first one too: a spent booster must not come back with the next merge.
  _disposable.push_back(BoosterInventory::OnBoostersChanged().Subscribe([this] { WriteBoosters(); }));
  _disposable.push_back(
      PreLevelBoostersInventory::OnBoostersChanged().Subscribe([this] { WritePreLevelBoosters(); }));
  _disposable.push_back(
      player.GetCoinsData().CoinsReactive().SubscribeToChanges([this](int coins) { WriteCoins(coins); }));
  _disposable.push_back(player.GetPlayerProgressionData().CurrentLevelReactive().SubscribeToChanges(
      [this](int level) { WriteLevel(level); }));
  if (SyncedSeasonPass* pass = SeasonPass()) {
    _disposable.push_back(pass->StarsEarnedReactive().SubscribeToChanges([this] { WriteSeasonPass(); }));
  }
  _disposable.push_back(
      player.GetAdsData().NoAdsBoughtReactive().SubscribeToChanges([this] { WriteAdsData(); }));
  _disposable.push_back(player.GetPiggyBankData().CoinsReactive().SubscribeToChanges(
      [this](int coins) { WritePiggyBank(coins); }));
  _disposable.push_back(
      BuildingStashData::OnBuildingsPendingChanged().Subscribe([this] { WriteBuildingStash(); }));

  _disposable.push_back(_nakama->OnUserAuthenticated().Subscribe([this] { FetchState(); }));
  // A login that came before the updates started is not missed.
  if (_nakama->IsUserAuthenticated()) FetchState();
}

void PlayerStateSyncService::FetchState() {
  for (Handler* handler : Handlers()) Start(Fetch(*handler));
  onFecthState.Fire();
}

void PlayerStateSyncService::RefetchUnmerged() {
  if (!_nakama || !_nakama->IsUserAuthenticated() || _writers.empty()) return;
  for (Handler* handler : Handlers()) {
    if (_unmerged.contains(handler)) Start(Fetch(*handler));
  }
}

void PlayerStateSyncService::SaveMergesTogether() {
  if (std::exchange(_mergesGroupedInFrame, frame::Count()) == frame::Count()) return;
  // The group ends with the task, should the service stop first.
  Start([]([[maybe_unused]] SaveGroup merges) -> Task<> {
    co_await EndOfFrame();
  }(PersistenceDataSystem::SaveTogether()));
}

Task<> PlayerStateSyncService::Fetch(Handler& handler) {
  if (!co_await handler.Read()) co_return;
  Merged(handler);
  // What changed before the merge goes now, on top of the merged state.
  if (_held.erase(&handler)) _writers.at (&handler)();
}

void PlayerStateSyncService::Save(Handler& handler, JsonComposedPersistentData& record,
                                  const std::string& value) {
  if (&handler == _muted) return;
  if (_unmerged.contains(&handler)) {
    _held.insert(&handler);
    return;
  }
  // Such as this device's own state after a login that read it back: nothing to send, nor to note as sent.
  if (handler.ServerHolds(value)) return;
  if (TakesTurns(handler) && std::exchange(_uploadedInFrame, frame::Count()) == frame::Count()) {
    return WaitForTurn(handler);
  }
  // The disk first: the server may take the value at once, and a value that only the server holds comes back
  // with the next merge after a kill, ahead of the save. The change is not marked in the record yet when its
  // subscribers hear of it, so the record is written whether it looks changed or not; during a claim, with
  // the claim's other records, and only then does the server hear of it.
  handler.NoteSent(value);
  // The part's place in the outbox goes to the disk in one step with its record, rather than in a write of
  // the preferences of its own once the server is told: a held group's step, or else one of their own, which
  // waits for the disk once rather than once for each file.
  const SaveGroup together = PersistenceDataSystem::SaveTogether();
  handler.PutInOutbox(value);
  PersistenceDataSystem::SaveThen(record, [alive = std::weak_ptr(_alive), &handler, value] {
    if (!alive.expired()) handler.Save(value);
  });
}

// A claim's records go in one step with the claim instead, and without drawing nobody sees a frame wait, so
// the parts go at once, in the same frames on every run.
bool PlayerStateSyncService::TakesTurns(const Handler& handler) const {
  return render::Draws() && !PersistenceDataSystem::SavesAreHeld() && _writers.contains(&handler);
}

void PlayerStateSyncService::WaitForTurn(Handler& handler) {
  if (std::ranges::find(_waitingForTurn, &handler) == _waitingForTurn.end())
    _waitingForTurn.push_back(&handler);
  if (!std::exchange(_takingTurns, true)) Start(UploadInTurn());
}

// A part's writer reads its value when its turn comes, so that what changed meanwhile goes with it.
Task<> PlayerStateSyncService::UploadInTurn() {
  while (!_waitingForTurn.empty()) {
    co_await NextFrame();
    const Handler* next = _waitingForTurn.front();
    _waitingForTurn.erase(_waitingForTurn.begin());
    _writers.at(next)();
  }
  _takingTurns = false;
}

// ---- Uploads

void PlayerStateSyncService::WriteCoins(int count) {
  Save(coinsHandler, Player(), Json::Object({{"Count", count}}).Dump());
}

void PlayerStateSyncService::WriteLevel(int level) {
  Save(progressionHandler, Player(), Json::Object({{"Level", level}}).Dump());
}

void PlayerStateSyncService::WriteBoosters() {
  Json entries = Json::Array();
  for (const auto& entry : Player().GetBoosterInventory().BoosterInventoryData()) {
    entries.Add(Json::Object({{"type", static_cast<int>(entry->type)},
                              {"quantity", entry->quantity.Value()},
                              {"unlocked", entry->unlocked}}));
  }
  Save(boostersHandler, Player(), Json::Object({{"BoostersData", entries}}).Dump());
}

void PlayerStateSyncService::WritePreLevelBoosters() {
  Json entries = Json::Array();
  for (const auto& entry : Player().GetPreLevelBoostersInventory().PreLevelBoosters()) {
    entries.Add(Json::Object(
        {{"Type", static_cast<int>(entry->Type())},
         {"Amount", entry->Amount()},
         {"IsInfinite", entry->IsInfinite()},
         {"EndOfInfinitePreboosterTimeStampSeconds", entry->EndOfInfinitePreboosterTimeStampSeconds()}}));
  }
  Save(preLevelBoostersHandler, Player(), Json::Object({{"PreLevelBoostersData", entries}}).Dump());
}

void PlayerStateSyncService::WriteTutorials() {
  Json ids = Json::Array();
  for (const std::string& id : Player().GetTutorialsData().FinishedTutorials()) ids.Add(id);
  Save(tutorialsHandler, Player(), Json::Object({{"TutorialsFinished", ids}}).Dump());
}

void PlayerStateSyncService::WriteBuildingStash() {
  BuildingStashData* stash = StashData();
  if (!stash) return;
  Json ids = Json::Array();
  for (const int id : stash->BuildingsPending()) ids.Add(id);
  Save(buildingStashHandler, *stash, Json::Object({{"PendingBuildingIds", ids}}).Dump());
}

void PlayerStateSyncService::WriteSeasonPass() {
  SyncedSeasonPass* pass = SeasonPass();
  if (!pass) return;
  const SeasonPassState state = pass->SyncedState();
  Save(seasonPassHandler, pass->SyncedRecord(),
       Json::Object({{"StarsEarned", state.StarsEarned},
                     {"SpecialProgressBar", state.SpecialProgressBar},
                     {"RewardsMilestoneCount", state.RewardsMilestoneCount},
                     {"SeasonPassIndex", state.SeasonPassIndex},
                     {"SeasonPassName", state.SeasonPassName},
                     {"SeasonPassCompletedCount", state.SeasonPassCompletedCount},
                     {"PremiumPassBought", state.PremiumPassBought},
                     {"PremiumPassClaimed", state.PremiumPassClaimed},
                     {"FreeRewardsClaimed", BoolArray(state.FreeRewardsClaimed)},
                     {"PremiumRewardsClaimed", BoolArray(state.PremiumRewardsClaimed)},
                     {"ExpiryTimeStampSecs", state.ExpiryTimeStampSecs}})
           .Dump());
}

void PlayerStateSyncService::WriteAdsData() {
  Save(adsDataHandler, Player(), Json::Object({{"NoAds", Player().GetAdsData().NoAdsBought()}}).Dump());
}

void PlayerStateSyncService::WritePiggyBank(int count) {
  Save(piggyBankHandler, Player(), Json::Object({{"Coins", count}}).Dump());
}

// ---- Merges: the further value wins, and a tie keeps the local one.

void PlayerStateSyncService::MergeCoins(const std::string& payload) {
  CoinsData& coins = Player().GetCoinsData();
  const std::optional<int> remote = Count(Remote(payload), "Count", 0, player_limits::kMaxCoins);
  if (remote && coins.Coins() < *remote) {
    coins.SetCoins(*remote);  // The change uploads it.
    return;
  }
  WriteCoins(coins.Coins());
}

void PlayerStateSyncService::MergeLevel(const std::string& payload) {
  PlayerProgressionData& progression = Player().GetPlayerProgressionData();
  const std::optional<int> remote = Count(Remote(payload), "Level", 1, player_limits::kMaxLevel);
  if (remote && progression.CurrentLevel() < *remote) {
    // Leaving level 1 this way is no first win: its coins are in the server's balance already.
    if (const Ref<PlayerDataSystem> players = Orvalis::ServiceLocator::TryGetService<PlayerDataSystem>()) {
      players->ForgoFirstLevelCoins();
    }
    progression.SetLevel(*remote);
    return;
  }
  WriteLevel(progression.CurrentLevel());
}

void PlayerStateSyncService::MergeBoosters(const std::string& payload) {
  const std::optional<Json> remote = Remote(payload);
  if (!remote || !HasList(*remote, "BoostersData")) return;
  BoosterInventory& inventory = Player().GetBoosterInventory();
  bool changed = false;
  const TransactionInfo sync(TransactionLocation::SyncFb, Tracking::TransactionPlacement::sync,
                             Tracking::TransactionSubPlacement::Null);
  for (const Json& entry : Items(*remote, "BoostersData", kMaxInventoryEntries)) {
    const auto type = static_cast<Boosters::BoosterTypes>(lenient::Int(entry, "type"));
    const int quantity =
        player_limits::Bounded(lenient::Int64(entry, "quantity"), 0, player_limits::kMaxBoosters);
    // Only the kinds that the game has: an unknown one would stay in the inventory for good.
    if (std::ranges::find(Boosters::kAllBoosterTypes, type) == Boosters::kAllBoosterTypes.end() ||
        inventory.GetBoosterAmountOfType(type) >= quantity)
      continue;
    inventory.SetBooster(type, quantity, quantity, sync);
    changed = true;
  }
  if (changed) WriteBoosters();
}

void PlayerStateSyncService::MergePreLevelBoosters(const std::string& payload) {
  const std::optional<Json> remote = Remote(payload);
  if (!remote || !HasList(*remote, "PreLevelBoostersData")) return;
  PreLevelBoostersInventory& inventory = Player().GetPreLevelBoostersInventory();
  bool changed = false;
  for (const Json& entry : Items(*remote, "PreLevelBoostersData", kMaxInventoryEntries)) {
    const int kind = lenient::Int(entry, "Type", -1);
    const auto type = static_cast<PreLevelBoostersInventory::BoosterType>(kind);
    const bool infinite = lenient::Bool(entry, "IsInfinite");
    const int amount = player_limits::Bounded(
        lenient::Int64(entry, "Amount"), 0,
        infinite ? player_limits::kMaxInfiniteBoosterSeconds : player_limits::kMaxBoosters);
    if (kind < 0 || kind >= int(kPreLevelBoosterKinds) || inventory.GetBoosterAmountOfType(type) >= amount) {
      continue;
    }
    inventory.SetBooster(type, amount, infinite);
    changed = true;
  }
  if (changed) WritePreLevelBoosters();
}

void PlayerStateSyncService::MergeSeasonPass(const std::string& payload) {
  SyncedSeasonPass* pass = SeasonPass();
  if (!pass) return;
  const std::optional<Json> remote = Remote(payload);
  if (!remote) return WriteSeasonPass();
  const auto count = [&remote](std::string_view key, int high) {
    return player_limits::Bounded(lenient::Int64(*remote, key), 0, high);
  };
  const SeasonPassState local = pass->SyncedState();
  const int remoteCompleted = count("SeasonPassCompletedCount", kMaxSeasons);
  const int remoteMilestones = count("RewardsMilestoneCount", int(player_limits::kMaxSeasonMilestones));
  if (local.SeasonPassCompletedCount > remoteCompleted) return WriteSeasonPass();
  if (local.SeasonPassCompletedCount == remoteCompleted && local.RewardsMilestoneCount >= remoteMilestones) {
    return WriteSeasonPass();
  }
  // The server's pass is further along: it is taken whole, but a premium pass is never lost. Each change of
  // the stars uploads it.
  std::string name = lenient::String(*remote, "SeasonPassName");
  if (name.size() > kMaxSeasonNameLength) name.clear();
  pass->TakeSyncedState({
      .StarsEarned = count("StarsEarned", std::numeric_limits<int>::max()),
      .SpecialProgressBar = count("SpecialProgressBar", player_limits::kMaxBoosters),
      .RewardsMilestoneCount = remoteMilestones,
      .SeasonPassIndex = count("SeasonPassIndex", kMaxSeasons),
      .SeasonPassName = std::move(name),
      .SeasonPassCompletedCount = remoteCompleted,
      .PremiumPassBought = local.PremiumPassBought || lenient::Bool(*remote, "PremiumPassBought"),
      .PremiumPassClaimed = local.PremiumPassClaimed || lenient::Bool(*remote, "PremiumPassClaimed"),
      .FreeRewardsClaimed = ReadBools(*remote, "FreeRewardsClaimed"),
      .PremiumRewardsClaimed = ReadBools(*remote, "PremiumRewardsClaimed"),
      .ExpiryTimeStampSecs =
          std::clamp<int64_t>(lenient::Int64(*remote, "ExpiryTimeStampSecs"), 0, kLatestTime),
  });
}

void PlayerStateSyncService::MergePiggyBank(const std::string& payload) {
  PiggyBankData& piggyBank = Player().GetPiggyBankData();
  const std::optional<int> remote = Count(Remote(payload), "Coins", 0, player_limits::kMaxCoins);
  if (remote && piggyBank.Coins() < *remote) {
    piggyBank.SetCoins(*remote);
    piggyBank.SetCanBeShown(true);
    return;
  }
  WritePiggyBank(piggyBank.Coins());
}

void PlayerStateSyncService::MergeAdsData(const std::string& payload) {
  AdsData& ads = Player().GetAdsData();
  const std::optional<Json> remote = Remote(payload);
  if (!remote || ads.NoAdsBought() || !lenient::Bool(*remote, "NoAds")) return WriteAdsData();
  HalvexTavik::EnablePremium();
  ads.AddNoAdsProductAsBought();
}

void PlayerStateSyncService::MergeTutorials(const std::string& payload) {
  const std::optional<Json> remote = Remote(payload);
  if (!remote || !HasList(*remote, "TutorialsFinished")) return;
  std::vector<std::string> ids;
  for (const Json& id : Items(*remote, "TutorialsFinished", player_limits::kMaxTutorials)) {
    if (id.IsString()) ids.push_back(id.AsString());
  }
  // Added together and announced once: an announcement uploads the whole list.
  if (Player().GetTutorialsData().AddFinishedTutorial(ids)) WriteTutorials();
}

void PlayerStateSyncService::MergeBuildingStash(const std::string& payload) {
  BuildingStashData* stash = StashData();
  const std::optional<Json> remote = Remote(payload);
  if (!stash || !remote || !HasList(*remote, "PendingBuildingIds")) return;
  std::vector<int> ids;
  for (const Json& id :
       Items(*remote, "PendingBuildingIds", CityBuilder::Data::CitySettings::Get().MaxBuildings())) {
    if (const int building = lenient::IntValue(id, -1); BuildingStash::IsKnownBuilding(building))
      ids.push_back(building);
  }
  if (stash->BuildingsPending().size() >= ids.size()) return;
  const Ref<BuildingStash> feature =
      Orvalis::ServiceLocator::GetService<FeaturesSystem>()->GetFeature<BuildingStash>();
  {
    // Each addition tells its count; the stash goes up once, whole, at the end.
    struct Unmute {
      const Handler*& muted;
      ~Unmute() { muted = nullptr; }
    } unmute{_muted = &buildingStashHandler};
    stash->ClearPendingBuildings();
    for (const int id : ids) feature->AddPendingBuilding(id);
  }
  WriteBuildingStash();
}

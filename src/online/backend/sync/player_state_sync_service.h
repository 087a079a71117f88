#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/base/subscription.h"
#include "online/backend/nakama_server.h"
#include "online/backend/storage/nakama_storage_service.h"
#include "online/backend/sync/synced_season_pass.h"

class Json;
class JsonComposedPersistentData;

// The state records as they lie in the backend's storage, each a JSON object of its fields.
struct CoinsState {
  int Count = 0;
};
struct ProgressState {
  int Level = 0;
};
struct BoosterEntryState {
  int type = 0;
  int quantity = 0;
  bool unlocked = false;
};
struct BoostersState {
  std::vector<BoosterEntryState> BoostersData;
};
struct PreLevelBoosterEntryState {
  int Type = 0;
  int Amount = 0;
  bool IsInfinite = false;
  int64_t EndOfInfinitePreboosterTimeStampSeconds = 0;
};
struct PreLevelBoostersState {
  std::vector<PreLevelBoosterEntryState> PreLevelBoostersData;
};
struct TutorialsState {
  std::vector<std::string> TutorialsFinished;
};
struct BuildingStashState {
  std::vector<int> PendingBuildingIds;
};
struct PiggyBankState {
  int Coins = 0;
};
// SeasonPassState: in synced_season_pass.h.
struct AdsState {
  bool NoAds = false;
};

// Mirrors nine parts of the player's progress into the backend. Every change is uploaded; every login
// reads them back and keeps, part by part, whichever is further along, the local one on ties.
class PlayerStateSyncService : public Halvex::Nakama::Server::NakamaService {
 public:
  using Handler = Halvex::Nakama::Server::StorableObjectHandler;

  explicit PlayerStateSyncService(Halvex::Nakama::Server::NakamaStorageService& storage);
  ~PlayerStateSyncService() override;

  void OnNakamaStarted() override;
  void OnNakamaShutDown() override;
  void StartStateUpdates();
  void FetchState();
  // Reads again the parts whose first fetch found no server, so that their uploads can go.
  void RefetchUnmerged();

  void WriteCoins(int count);
  void WriteLevel(int level);
  void WriteBoosters();
  void WritePreLevelBoosters();
  void WriteTutorials();
  void WriteBuildingStash();
  void WriteSeasonPass();
  void WriteAdsData();
  void WritePiggyBank(int count);

  // Raised once the reads of a fetch have started, and while the updates start.
  Event<>& OnFetchState() { return onFecthState; }
  Event<>& OnStartStateUpdates() { return onStartStateUpdates; }

  // In the order of a fetch.
  std::vector<Handler*> Handlers() {
    return {&coinsHandler,        &progressionHandler, &seasonPassHandler,       &piggyBankHandler,
            &adsDataHandler,      &boostersHandler,    &preLevelBoostersHandler, &tutorialsHandler,
            &buildingStashHandler};
  }

  // The merges, with the server's JSON text.
  void MergeCoins(const std::string& payload);
  void MergeLevel(const std::string& payload);
  void MergeBoosters(const std::string& payload);
  void MergePreLevelBoosters(const std::string& payload);
  void MergeSeasonPass(const std::string& payload);
  void MergePiggyBank(const std::string& payload);
  void MergeAdsData(const std::string& payload);
  void MergeTutorials(const std::string& payload);
  void MergeBuildingStash(const std::string& payload);

 private:
  // Until its first fetch has been answered, a part is not uploaded, only marked: a device whose saves were
  // lost must not overwrite the server's copy before it has merged it.
  // A part is written to its save record before it goes to the server.
  void Save(Handler& handler, JsonComposedPersistentData& record, const std::string& value);
  Task<> Fetch(Handler& handler);
  // The parts that a fetch brings back in one frame are merged into their records, and the records written
  // with the preferences, in one step at the frame's end, rather than each with writes of its own.
  void SaveMergesTogether();
  void Merged(const Handler& handler) { _unmerged.erase(&handler); }
  // Where frames are drawn, the parts that change in one frame outside a claim, such as the coins and the
  // stars that a level's rewards count up in the town, go to the disk and the server one a frame: each costs
  // a write of its record and one of the preferences, and a frame in sight waits for each.
  bool TakesTurns(const Handler& handler) const;
  void WaitForTurn(Handler& handler);
  Task<> UploadInTurn();

  Handler coinsHandler;
  Handler progressionHandler;
  Handler seasonPassHandler;
  Handler piggyBankHandler;
  Handler adsDataHandler;
  Handler boostersHandler;
  Handler preLevelBoostersHandler;
  Handler tutorialsHandler;
  Handler buildingStashHandler;
  std::vector<Subscription> _disposable;
  // Ends with the service, and with it the uploads that wait for a claim's records to reach the disk.
  std::shared_ptr<int> _alive = std::make_shared<int>();
  std::map<const Handler*, std::function<void()>> _writers;
  std::set<const Handler*> _unmerged;
  std::set<const Handler*> _held;
  int64_t _mergesGroupedInFrame = -1;
  int64_t _uploadedInFrame = -1;
  std::vector<Handler*> _waitingForTurn;
  bool _takingTurns = false;
  const Handler* _muted = nullptr;  // Changes to its part are not uploaded while a merge makes them.
  Event<> onFecthState;
  Event<> onStartStateUpdates;
};

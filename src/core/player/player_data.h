#pragma once

#include "core/persistence/persistent_data.h"
#include "core/persistence/server_copies_data.h"
#include "core/player/ads_data.h"
#include "core/player/booster_inventory.h"
#include "core/player/coins_data.h"
#include "core/player/level_progression_data.h"
#include "core/player/lives_progression_data.h"
#include "core/player/piggy_bank_data.h"
#include "core/player/player_data_rooms.h"
#include "core/player/player_progression_data.h"
#include "core/player/pre_level_boosters_inventory.h"
#include "core/player/settings_data.h"
#include "core/player/shop_data.h"
#include "core/player/tutorials_data.h"

class GameSettings;

// The player's profile: the save record "player_data".
class PlayerData : public JsonComposedPersistentData {
 public:
  PlayerData(const GameSettings& settings, CoinTransactions& coinTransactions, const PlayerDataRooms& rooms);

  // The running game's profile. It is there from PlayerDataSystem's Init on and is never replaced.
  static PlayerData& Current();
  // Fires each time the whole profile has been reset, which includes the making of a new player's.
  static Event<PlayerData*>& OnResetData();

  PlayerProgressionData& GetPlayerProgressionData() { return _playerProgressionData; }
  LivesProgressionData& LivesData() { return _livesData; }
  CoinsData& GetCoinsData() { return _coinsData; }
  BoosterInventory& GetBoosterInventory() { return _boosterInventory; }
  PreLevelBoostersInventory& GetPreLevelBoostersInventory() { return _preLevelBoostersInventory; }
  SettingsData& GetSettingsData() { return _settingsData; }
  ShopData& GetShopData() { return _shopData; }
  AdsData& GetAdsData() { return _adsData; }
  PiggyBankData& GetPiggyBankData() { return _piggyBankData; }
  LevelProgressionData& GetLevelProgressionData() { return _levelProgressionData; }
  TutorialsData& GetTutorialsData() { return _tutorialsData; }
  ServerCopiesData& ServerCopies() { return _serverCopies; }

  // For debugging. Empties the preferences too, but keeps the boosters, the settings and the level snapshot.
  void ResetProgressOnly();

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  PlayerProgressionData _playerProgressionData;
  LivesProgressionData _livesData;
  CoinsData _coinsData;
  BoosterInventory _boosterInventory;
  PreLevelBoostersInventory _preLevelBoostersInventory;
  SettingsData _settingsData;
  ShopData _shopData;
  AdsData _adsData;
  PiggyBankData _piggyBankData;
  LevelProgressionData _levelProgressionData;
  TutorialsData _tutorialsData;
  ServerCopiesData _serverCopies;
};

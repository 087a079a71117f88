/*
 * Assembles the profile from its parts and treats them as one save record. The constructor hands
 * each part what it needs from the settings and the rooms and registers it with the composite
 * base, and Fields gives each its key. A full reset runs through the base and is then announced,
 * while ResetProgressOnly resets chosen parts directly. Current reaches the profile through the
 * service locator, so PlayerDataSystem must be registered and initialised first.
 */
#include "core/player/player_data.h"

#include "core/player/player_data_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "engine/base/global.h"
#include "engine/data/archive.h"
#include "engine/system/prefs.h"

namespace {

// A type of its own, by which Global finds this event.
struct ProfileReset : Event<PlayerData*> {};

}  // namespace

PlayerData::PlayerData(const GameSettings& settings, CoinTransactions& coinTransactions,
                       const PlayerDataRooms& rooms)
    : JsonComposedPersistentData("player_data"),
      _playerProgressionData(*rooms.levels),
      _livesData(settings.GetGameData().GetLivesDefinition().MaxLives()),
      _coinsData(coinTransactions),
      _boosterInventory(rooms.tracker),
      _preLevelBoostersInventory(rooms.startingPreLevelBoosters, rooms.tracker),
      _shopData(rooms.networkTime) {
  // A part needs both its AddData here and its line in Fields: the first ties it to the composite,
  // the second puts it in the file.
  AddData(_playerProgressionData);
  AddData(_livesData);
  AddData(_coinsData);
  AddData(_boosterInventory);
  AddData(_preLevelBoostersInventory);
  AddData(_settingsData);
  AddData(_shopData);
  AddData(_adsData);
  AddData(_piggyBankData);
  AddData(_levelProgressionData);
  AddData(_tutorialsData);
  AddData(_serverCopies);
}

PlayerData& PlayerData::Current() {
  return Orvalis::ServiceLocator::GetService<PlayerDataSystem>()->GetPlayerData();
}

Event<PlayerData*>& PlayerData::OnResetData() { return Global<ProfileReset>(); }

void PlayerData::InternalReset() {
  JsonComposedPersistentData::InternalReset();
  // Fired after the base has reset the parts, so that listeners read the fresh values.
  OnResetData().Fire(this);
}

// Goes part by part instead of through InternalReset, so this path does not itself fire
// OnResetData.
void PlayerData::ResetProgressOnly() {
  prefs::DeleteAll();
  _playerProgressionData.Reset();
  _coinsData.Reset();
  _livesData.Reset();
  _shopData.Reset();
  _adsData.Reset();
  _piggyBankData.Reset();
  _tutorialsData.Reset();
  _serverCopies.Reset();
}

void PlayerData::Fields(Archive& archive) {
  archive("_playerProgressionData", _playerProgressionData);
  archive("_livesData", _livesData);
  archive("_coinsData", _coinsData);
  archive("_boosterInventory", _boosterInventory);
  archive("_preLevelBoostersInventory", _preLevelBoostersInventory);
  archive("_settingsData", _settingsData);
  archive("_shopData", _shopData);
  archive("_adsData", _adsData);
  archive("_piggyBankData", _piggyBankData);
  archive("_levelProgressionData", _levelProgressionData);
  archive("_tutorialsData", _tutorialsData);
  archive("_serverCopies", _serverCopies);
}

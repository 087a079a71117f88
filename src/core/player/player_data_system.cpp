/*
 * Creates and loads the profile, then pays a new player's first coins and ends infinite boosters
 * whose time is up. SetRooms has to come before Init, because loading may call CreateData, which
 * needs the level list. Once all systems are ready, OnAllSystemsReady watches the level of a
 * player still on level 1, and UpdateService checks the boosters on each call.
 */
#include "core/player/player_data_system.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/coin_transactions.h"
#include "core/tuning/game_settings.h"

using Orvalis::ServiceLocator;

namespace {

constexpr int kFirstLevelCoins = 1000;

}  // namespace

PlayerData& PlayerDataSystem::GetPlayerData() const {
  PlayerData* profile = _persistentDataHandler ? _persistentDataHandler->GetData<PlayerData>() : nullptr;
  // Fails loudly, since a reference cannot stand for a profile that is not there yet.
  if (!profile) throw std::logic_error("the profile is asked for before PlayerDataSystem has loaded it");
  return *profile;
}

void PlayerDataSystem::Init(std::function<void()> onSystemInit) {
  // The profile is loaded before OnInit receives the callback, so that code run by it can already
  // ask for the profile.
  LoadPlayerData();
  OnInit(onSystemInit);
}

void PlayerDataSystem::LoadPlayerData() {
  _persistentDataHandler.emplace(ServiceLocator::GetService<PersistenceDataSystem>(),
                                 [this] { return CreateData(); });
  _persistentDataHandler->InitAndLoad();
}

std::shared_ptr<PlayerData> PlayerDataSystem::CreateData() const {
  // PlayerData's constructor dereferences this pointer.
  if (!_rooms.levels)
    throw std::logic_error("the profile is made before the app has handed it the level list");
  return std::make_shared<PlayerData>(*ServiceLocator::GetService<GameSettings>(),
                                      CoinTransactions::Instance(), _rooms);
}

// A new player gets their first coins on leaving level 1. A level 1 that stands for a level the file lost is
// no new player's: the first win was paid long ago.
void PlayerDataSystem::OnAllSystemsReady() {
  const PlayerProgressionData& progression = GetPlayerData().GetPlayerProgressionData();
  const Property<int>& level = progression.CurrentLevelReactive();
  if (level.Value() != 1 || progression.LevelWasLost()) return;
  const auto leavesFirstLevel = [](const Change<int>& change) {
    return change.previous == 1 && change.current > 1;
  };
  // Pairwise sets each level beside the one before it: 1 to 2 pays, and so does a jump from 1 to
  // 5. First ends the watch after one payment. A player who quits on level 1 is watched again at
  // the next start.
  _coinSeeding = level.Stream().Pairwise().Where(leavesFirstLevel).First().Subscribe([this] {
    const TransactionInfo seeding(TransactionLocation::Seeding,
                                  Tracking::TransactionPlacement::initial_seeding,
                                  Tracking::TransactionSubPlacement::from_meta);
    GetPlayerData().GetCoinsData().AddCoins(kFirstLevelCoins, seeding);
  });
}

void PlayerDataSystem::UpdateService() {
  GetPlayerData().GetPreLevelBoostersInventory().DisableInfiniteBoosters();
}

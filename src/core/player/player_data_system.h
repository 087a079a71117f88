#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data_rooms.h"
#include "core/services/system.h"

class PlayerData;

// Makes and registers the player's profile, hands it out, and looks after what time does to it.
class PlayerDataSystem : public AssetSystem,
                         public Orvalis::IUpdatableService,
                         public Orvalis::IDisposableService {
 public:
  // From Init on. PlayerData::Current() is the short way here.
  PlayerData& GetPlayerData() const;

  // For a player whose level comes back from the server: the first coins were given where it was won.
  void ForgoFirstLevelCoins() { _coinSeeding.Dispose(); }

  void SetRooms(PlayerDataRooms rooms) { _rooms = std::move(rooms); }

  void Init(std::function<void()> onSystemInit) override;
  void OnAllSystemsReady() override;
  void UpdateService() override;
  void Dispose() override { _coinSeeding.Dispose(); }

 private:
  void LoadPlayerData();
  std::shared_ptr<PlayerData> CreateData() const;

  PlayerDataRooms _rooms;
  std::optional<PersistentDataHandler> _persistentDataHandler;
  Subscription _coinSeeding;
};

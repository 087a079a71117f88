#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/base/object.h"
#include "engine/base/subscription.h"
#include "online/backend/nakama_server.h"
#include "online/backend/storage/nakama_storage_service.h"

class GameLoadingSystem;
namespace CityBuilder {
class CityController;
namespace Data {
class CityState;
}
}  // namespace CityBuilder

// Mirrors the city into the backend. Every save of the city is uploaded while logged in; when a city has
// loaded, the server's copy is read, and one with more buildings replaces the local city and reloads the
// game.
class MetaStateSyncService : public Halvex::Nakama::Server::NakamaService {
 public:
  explicit MetaStateSyncService(Halvex::Nakama::Server::NakamaStorageService& storage);
  ~MetaStateSyncService() override;

  void OnNakamaStarted() override;
  void OnNakamaShutDown() override;
  void OnCityStateUpdated(const CityBuilder::Data::CityState& state);
  void SyncMeta(const CityBuilder::Data::CityState& state);
  void FetchMeta();
  // Reads again when the fetch of the loaded city found no server.
  void RefetchUnmerged() {
    if (_cityController && !_merged) FetchMeta();
  }
  // With the server's JSON text.
  void Merge(const std::string& payload);

  Halvex::Nakama::Server::StorableObjectHandler& CityStateHandler() { return cityStateHandler; }

 private:
  void OnCityLoaded(CityBuilder::CityController& controller);
  // The loaded city's state, else the saved one, else a new one, kept in `loaded`.
  CityBuilder::Data::CityState& LocalState(std::unique_ptr<CityBuilder::Data::CityState>& loaded) const;
  Task<> Fetch();

  Halvex::Nakama::Server::StorableObjectHandler cityStateHandler;
  Ref<CityBuilder::CityController> _cityController;
  Subscription _disposable;
  Subscription _cityStateObserveDisposable;
  // Until the server's city has been merged in this run, saves are only marked: a city started afresh must
  // not overwrite a bigger one on the server.
  bool _merged = false;
  bool _held = false;
  // For the uploads that wait for the disk.
  std::shared_ptr<int> _alive = std::make_shared<int>();
};

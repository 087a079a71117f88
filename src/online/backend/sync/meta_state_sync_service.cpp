#include "online/backend/sync/meta_state_sync_service.h"

#include <memory>
#include <string>
#include <utility>

#include "city/controller/city_controller.h"
#include "city/state/city_state.h"
#include "core/loading/game_loading_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"

using CityBuilder::Data::CityState;
using Halvex::Nakama::Server::NakamaConstants;

MetaStateSyncService::MetaStateSyncService(Halvex::Nakama::Server::NakamaStorageService& storage)
    : cityStateHandler(NakamaConstants::PlayerDataCollectionKey, NakamaConstants::CityStateStorageKey,
                       storage) {}

MetaStateSyncService::~MetaStateSyncService() = default;

void MetaStateSyncService::OnNakamaStarted() {
  _disposable = CityBuilder::CityController::OnLoaded().Subscribe(
      [this](CityBuilder::CityController& controller) { OnCityLoaded(controller); });
  cityStateHandler.SetMergeAction([this](const std::string& payload) {
    _merged = true;
    Merge(payload);
  });
  // The server holds the city that this device last sent or read: the local one stands, and goes up.
  cityStateHandler.SetKeepAction([this] {
    _merged = true;
    _held = false;
    std::unique_ptr<CityState> loaded;
    SyncMeta(LocalState(loaded));
  });
}

void MetaStateSyncService::OnNakamaShutDown() {
  _disposable = {};
  _cityStateObserveDisposable = {};
  StopTasks();
}

void MetaStateSyncService::OnCityLoaded(CityBuilder::CityController& controller) {
  _cityController = &controller;
  _cityStateObserveDisposable = controller.State().OnStateSaved().Subscribe([this](const CityState* state) {
    if (state) OnCityStateUpdated(*state);
  });
  FetchMeta();
}

void MetaStateSyncService::OnCityStateUpdated(const CityState& state) {
  // A save while logged out is not queued: the next save after the login carries the whole city.
  if (!_nakama || !_nakama->IsUserAuthenticated()) return;
  if (!_merged) {
    _held = true;
    return;
  }
  SyncMeta(state);
}

void MetaStateSyncService::SyncMeta(const CityState& state) {
  std::string value = records::Write(state).Dump();
  // The city that the server holds already, as after a login that read this device's own back.
  if (cityStateHandler.ServerHolds(value)) return;
  // The disk first: a town that only the server holds comes back with the next merge after a kill, without
  // what paid for it, such as the building that its level-up stashed. Its place in the outbox goes with the
  // preferences that hold it.
  cityStateHandler.PutInOutbox(value);
  PersistenceDataSystem::SavePreferencesThen([alive = std::weak_ptr(_alive), this, value] {
    if (!alive.expired()) cityStateHandler.Save(value);
  });
}

void MetaStateSyncService::FetchMeta() {
  if (_nakama && _nakama->IsUserAuthenticated()) Start(Fetch());
}

Task<> MetaStateSyncService::Fetch() {
  if (!co_await cityStateHandler.Read()) co_return;
  _merged = true;
  if (std::exchange(_held, false) && _cityController) SyncMeta(_cityController->State());
}

CityState& MetaStateSyncService::LocalState(std::unique_ptr<CityState>& loaded) const {
  if (_cityController) return _cityController->State();
  loaded = CityState::Load();
  if (!loaded) loaded = std::make_unique<CityState>();
  return *loaded;
}

namespace {

// More buildings, or as many and more levels seen: a city that has paid a level-up must not be passed over
// for one that would pay it again.
bool IsFurther(const CityState& city, const CityState& other) {
  if (city.Buildings().size() != other.Buildings().size()) {
    return city.Buildings().size() > other.Buildings().size();
  }
  return city.GameLevel() > other.GameLevel();
}

}  // namespace

void MetaStateSyncService::Merge(const std::string& payload) {
  std::unique_ptr<CityState> loaded;
  CityState* local = &LocalState(loaded);

  std::unique_ptr<CityState> remote = std::make_unique<CityState>();
  bool parsed = false;
  if (const std::optional<Json> json = Json::TryParse(payload); json && json->IsObject()) {
    try {
      records::Read(*json, *remote);
      parsed = true;
    } catch (const DataError&) {
    }
  }
  if (parsed && IsFurther(*remote, *local)) {
    // The server's city has grown further: it becomes this one's at the next reload. The loaded city takes
    // it over at once, so that nothing that it saves until then, a level-up that it plays, writes the
    // smaller city back.
    if (_cityController) {
      local->ForceNewState(*remote);
    } else {
      local->StopSavingCycle();
      remote->Save();
    }
    const Ref<GameLoadingSystem> loading = Orvalis::ServiceLocator::TryGetService<GameLoadingSystem>();
    if (loading) loading->SetNeedsToReload();
    SyncMeta(*remote);
    // The town on screen still stands the smaller city on its grid, where a building from the stash would go
    // onto a cell that a restored one holds: while the town is shown, that reload comes now. On the way into
    // a level, it comes as the level loads.
    if (loading && _cityController && loading->GetInitialState() == InitialState::Meta) {
      loading->ReloadGameIfNeeded(InitialState::Meta, nullptr);
    }
    return;
  }
  SyncMeta(*local);
}

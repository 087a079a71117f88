#include "online/backend/sync/meta_state_sync_service.h"

#include <memory>
#include <utility>

#include "city/controller/city_controller.h"
#include "city/state/city_state.h"
#include "core/loading/game_loading_system.h"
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
  cityStateHandler.Save(records::Write(state).Dump());
}

void MetaStateSyncService::FetchMeta() {
  if (_nakama && _nakama->IsUserAuthenticated()) Start(Fetch());
}

Task<> MetaStateSyncService::Fetch() {
  if (!co_await cityStateHandler.Read()) co_return;
  _merged = true;
  if (std::exchange(_held, false) && _cityController) SyncMeta(_cityController->State());
}

void MetaStateSyncService::Merge(const std::string& payload) {
  std::unique_ptr<CityState> loaded;
  CityState* local = nullptr;
  if (_cityController) {
    local = &_cityController->State();
  } else {
    loaded = CityState::Load();
    if (!loaded) loaded = std::make_unique<CityState>();
    local = loaded.get();
  }

  std::unique_ptr<CityState> remote = std::make_unique<CityState>();
  bool parsed = false;
  if (const std::optional<Json> json = Json::TryParse(payload); json && json->IsObject()) {
    try {
      records::Read(*json, *remote);
      parsed = true;
    } catch (const DataError&) {
    }
  }
  if (parsed && remote->Buildings().size() > local->Buildings().size()) {
    // The other device's city has grown further: it becomes this one's at the next reload.
    local->StopSavingCycle();
    remote->Save();
    if (const Ref<GameLoadingSystem> loading = Orvalis::ServiceLocator::TryGetService<GameLoadingSystem>()) {
      loading->SetNeedsToReload();
    }
    SyncMeta(*remote);
    return;
  }
  SyncMeta(*local);
}

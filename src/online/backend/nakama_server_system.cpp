/*
 * Owns the backend connection and the services that run on it, and passes the game's lifecycle
 * calls on to them. The constructor builds both sync services on one shared storage service and
 * collects their state handlers, which UpdateStateObjectsFromServer later reads. OnEnabled
 * configures the server; OnAllSystemsReady starts it and then hands it to the services in turn.
 * UpdateService ticks the server and at intervals repeats writes and reads that did not get
 * through, while Dispose shuts the services down before the server stops.
 */
#include "online/backend/nakama_server_system.h"

#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "online/backend/accounts/account_screens.h"
#include "online/backend/race/weekly_race_service.h"
#include "online/backend/storage/nakama_storage_service.h"
#include "online/backend/sync/meta_state_sync_service.h"
#include "online/backend/sync/player_state_sync_service.h"
#include "online/tavik/halvex_tavik.h"
#include "publisher/boot/net_serve.h"
#include "ui/screens/ui_system.h"

using namespace Halvex::Nakama::Server;
using Halvex::Nakama::AuthProviders::AppleAuthProvider;

NakamaServerSystem::NakamaServerSystem() : _server(std::make_unique<NakamaServer>()) {
  auto storage = std::make_unique<NakamaStorageService>();
  auto player = std::make_unique<PlayerStateSyncService>(*storage);
  auto city = std::make_unique<MetaStateSyncService>(*storage);
  // The handlers are taken as unowned pointers before the moves below, which leave player and city
  // null.
  _stateHandlers = player->Handlers();
  _stateHandlers.push_back(&city->CityStateHandler());
  _nakamaServices.push_back(std::move(storage));
  _nakamaServices.push_back(std::move(player));
  _nakamaServices.push_back(std::move(city));
  _nakamaServices.push_back(std::make_unique<WeeklyRaceService>());
}

// Popping from the back destroys the services in reverse order of their creation; a vector's own
// destructor promises no order.
NakamaServerSystem::~NakamaServerSystem() {
  // The sync services hold handlers of the storage, which must outlive them.
  while (!_nakamaServices.empty()) _nakamaServices.pop_back();
}

void NakamaServerSystem::OnEnabled() { _server->Configure(); }

void NakamaServerSystem::OnAllSystemsReady() {
  if (_started) return;  // A reload of the game does not restart the backend.
  _started = true;
  std::vector<std::unique_ptr<NakamaAuthProvider>> providers;
  providers.push_back(std::make_unique<AppleAuthProvider>(*_server));
  const NakamaEnvironmentType environment =
      NetServe::isTestChanel() ? NakamaEnvironmentType::Dev : NakamaEnvironmentType::Prod;
  _server->StartServer(Halvex::Tavik::Internal::Analytics::AnalyticsUserIdHelper::GetUserId(),
                       std::move(providers), environment);
  // The services start in the order they were added, so the storage has queued its outbox and
  // subscribed to the login before the sync services start.
  for (const auto& service : _nakamaServices) {
    // The server must be set first: the storage's start returns early without one.
    service->SetNakama(_server.get());
    service->OnNakamaStarted();
  }
}

void NakamaServerSystem::UpdateService() {
  _server->Tick();
  // A server that was out of reach gets, once it answers again, what it missed, without a new login.
  if (frame::RealTime() < _nextCatchUp) return;
  // Set before the login check, so a logged-out pass also waits the full interval. With an
  // interval of 30, a pass at 100 puts the next one at 130.
  _nextCatchUp = frame::RealTime() + _server->CatchUpSeconds();
  if (!_server->IsUserAuthenticated()) return;
  if (auto* storage = GetService<NakamaStorageService>()) storage->ResendOutbox();
  if (auto* player = GetService<PlayerStateSyncService>()) player->RefetchUnmerged();
  if (auto* city = GetService<MetaStateSyncService>()) city->RefetchUnmerged();
}

void NakamaServerSystem::Dispose() {
  for (const auto& service : _nakamaServices) service->OnNakamaShutDown();
  _server->StopServer();
}

namespace {

std::vector<::Nakama::ApiReadStorageObjectId> ProgressObjects(const std::string& userId) {
  std::vector<::Nakama::ApiReadStorageObjectId> ids;
  for (const char* key : {NakamaConstants::CoinsStorageKey, NakamaConstants::CityStateStorageKey,
                          NakamaConstants::LevelStorageKey}) {
    ids.push_back({.collection = NakamaConstants::PlayerDataCollectionKey, .key = key, .userId = userId});
  }
  return ids;
}

}  // namespace

Task<AccountMergeOption> NakamaServerSystem::MergeAccounts(::Nakama::SessionPtr currentSession,
                                                           ::Nakama::SessionPtr otherSession) {
  ::Nakama::IClient* client = _server->Client();
  std::vector<::Nakama::ApiStorageObject> current;
  std::vector<::Nakama::ApiStorageObject> other;
  std::string failure = "there is no backend";
  // Tells a failed read from an account that has no stored objects, whose empty list is a valid
  // result. If only the second read throws, this stays false and the merge is cancelled.
  bool read = false;
  if (client && currentSession && otherSession) {
    try {
      current =
          co_await client->ReadStorageObjectsAsync(currentSession, ProgressObjects(currentSession->UserId()));
      other = co_await client->ReadStorageObjectsAsync(otherSession, ProgressObjects(otherSession->UserId()));
      read = true;
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  if (!read) {
    logging::Error("Failed to get states for old and new account: {}", failure);
    co_return AccountMergeOption::Cancel;
  }
  // The popup's callback completes this, so the method stays suspended until an option is
  // reported.
  Completion<AccountMergeOption> choice;
  UiPackage::UiSystem::ShowScreen<MergeAccountsPopup>([current, other, choice](MergeAccountsPopup& popup) {
    popup.Init(current, other, [choice](AccountMergeOption option) { choice.Complete(option); });
  });
  co_return co_await choice;
}

Task<> NakamaServerSystem::UpdateStateObjectsFromServer() {
  std::vector<AnyTask> reads;
  // What each Read yields is not looked at here: the end of the wait tells that the reads ended,
  // not that the server answered them.
  for (StorableObjectHandler* handler : _stateHandlers) reads.push_back(handler->Read());
  co_await WhenAll(std::move(reads));
}

void NakamaServerSystem::UpdatePlayerAccount() {
  if (!_server->IsUserAuthenticated() || !_server->Client()) return;
  const SettingsData& settings = PlayerData::Current().GetSettingsData();
  // The lambda captures nothing because its closure is gone after this statement, while the
  // parameters live on in the coroutine. Name and avatar are copied for that reason; the client is
  // a reference and must outlive the task.
  _server->Start([](::Nakama::IClient& client, ::Nakama::SessionPtr session, std::string name,
                    std::string avatar) -> Task<> {
    try {
      co_await client.UpdateAccountAsync(session, {.displayName = name, .avatarUrl = avatar});
      NakamaLog::Info("Player account updated successfully");
    } catch (const std::exception& error) {
      NakamaLog::Error(error.what());
    }
  }(*_server->Client(), _server->CurrentSession(), settings.PlayerName(), settings.PlayerAvatar()));
}

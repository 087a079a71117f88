#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/system.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "online/backend/accounts/nakama_auth_provider.h"
#include "online/backend/nakama_server.h"

namespace Halvex::Nakama::Server {
class NakamaStorageService;
class StorableObjectHandler;
}  // namespace Halvex::Nakama::Server

// The service that owns the connection to the backend. Once every service is ready it logs in and starts
// the services that run on the session: the storage, the sync of the player and of the city, and the
// weekly race. It also lets the player choose an account when a link finds another one.
class NakamaServerSystem : public AssetSystem,
                           public Halvex::Nakama::Server::INakamaAccountMergeHandler,
                           public Orvalis::IUpdatableService,
                           public Orvalis::IDisposableService {
 public:
  using AccountMergeOption = Halvex::Nakama::Server::AccountMergeOption;

  NakamaServerSystem();
  ~NakamaServerSystem() override;

  void OnEnabled() override;
  void OnAllSystemsReady() override;
  void UpdateService() override;
  void Dispose() override;

  Halvex::Nakama::Server::NakamaServer& Server() { return *_server; }
  // The first configured service that is a T; null if none is.
  template <class T>
  T* GetService() const {
    for (const auto& service : _nakamaServices) {
      if (T* found = dynamic_cast<T*>(service.get())) return found;
    }
    return nullptr;
  }

  Task<AccountMergeOption> MergeAccounts(::Nakama::SessionPtr currentSession,
                                         ::Nakama::SessionPtr otherSession) override;
  // Ends when every state object has been read and merged.
  Task<> UpdateStateObjectsFromServer();
  // Sends the stored name and avatar, if the player is logged in.
  void UpdatePlayerAccount();

  bool IsAuthenticated() const { return _server->IsUserAuthenticated(); }
  // Of the current login; empty without one.
  std::string UserId() const { return _server->UserId(); }
  Event<>& OnAuthenticated() { return _server->OnUserAuthenticated(); }
  Event<AccountMergeOption>& OnAccountMerged() { return _server->OnAccountMerged(); }

 private:
  std::unique_ptr<Halvex::Nakama::Server::NakamaServer> _server;
  std::vector<std::unique_ptr<Halvex::Nakama::Server::NakamaService>> _nakamaServices;
  std::vector<Halvex::Nakama::Server::StorableObjectHandler*> _stateHandlers;
  bool _started = false;
  double _nextCatchUp = 0;
};

#pragma once

#include <string>

#include "core/services/system.h"
#include "engine/async/event.h"
#include "engine/async/task.h"

namespace Halvex::Nakama::Server {

// Which account the player keeps when a login belongs to another one.
enum class AccountMergeOption { KeepCurrent = 0, KeepOther = 1, Cancel = 2 };

}  // namespace Halvex::Nakama::Server

// The service through which the game reaches its backend.
// Switched off: the backend itself, so no account is ever merged and nothing is read from a server.
class NakamaServerSystem : public AssetSystem {
 public:
  Event<Halvex::Nakama::Server::AccountMergeOption>& OnAccountMerged() { return _onAccountMerged; }
  // Ends when every state object has been read and merged.
  Task<> UpdateStateObjectsFromServer() { return {}; }

  bool IsAuthenticated() const { return false; }
  // Of the current login; empty without one.
  std::string UserId() const { return {}; }
  Event<>& OnAuthenticated() { return _onAuthenticated; }
  // Sends the stored name and avatar, if the player is logged in.
  void UpdatePlayerAccount() {}

 private:
  Event<> _onAuthenticated;
  Event<Halvex::Nakama::Server::AccountMergeOption> _onAccountMerged;
};

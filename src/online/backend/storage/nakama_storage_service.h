#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/persistence/server_copies_data.h"
#include "engine/async/task.h"
#include "engine/base/subscription.h"
#include "online/backend/client/nakama_client.h"
#include "online/backend/nakama_server.h"

namespace Halvex::Nakama::Server {

// The objects that describe an account's progress.
struct NakamaConstants {
  static constexpr char PlayerDataCollectionKey[] = "PlayerData";
  static constexpr char CoinsStorageKey[] = "PlayerCoins";
  static constexpr char LevelStorageKey[] = "PlayerLevel";
  static constexpr char CityStateStorageKey[] = "CityState";
};

class NakamaStorageService;

// One state object in the backend's storage: its name, the last version the device has seen (kept in
// the preferences under the collection and key joined), and the merge of its owner.
//
// A server's copy that this device wrote, or has read and merged already, holds nothing that the device
// lacks: it is merged only when someone else, another device or a restore, has written it since. Otherwise
// the owner's local state stands, and goes to the server. What the device knows of the copy is best kept
// beside the values that the object mirrors (`KeepCopiesIn`), so that a lost save knows nothing and takes
// the server's copy back; without it, the preferences tell.
class StorableObjectHandler {
 public:
  StorableObjectHandler(std::string collection, std::string key, NakamaStorageService& storageService);
  ~StorableObjectHandler();
  StorableObjectHandler(const StorableObjectHandler&) = delete;

  const std::string& Collection() const { return collection; }
  const std::string& Key() const { return key; }
  const std::string& CompoundKey() const { return compoundKey; }
  std::string StoredVersion() const;
  void SetMergeAction(std::function<void(const std::string&)> action) { mergeAction = std::move(action); }
  // Called in place of the merge when the server holds this device's own copy. Without it every copy is
  // merged.
  void SetKeepAction(std::function<void()> action) { keepAction = std::move(action); }
  // Such an owner sends its own state once it has read the server's copy.
  bool HasKeepAction() const { return bool(keepAction); }
  // Null while the record is not there.
  void KeepCopiesIn(std::function<ServerCopiesData*()> copies) { serverCopies = std::move(copies); }
  // Before the value goes to the server, and before its record is written.
  void NoteSent(const std::string& value);
  // Whether the server holds this very value, as this device last read or wrote it, and no other is on its
  // way: sending it again would change nothing.
  bool ServerHolds(const std::string& value) const;

  void Save(const std::string& value);
  // Puts the value in the outbox without writing the preferences, for a caller that writes them in one step
  // with other files before the value is saved.
  void PutInOutbox(const std::string& value);
  // Takes the server's copy, if there is one, and hands it to the merge action. Yields whether the
  // server answered, with the object or without.
  Task<bool> Read();
  ::Nakama::ApiWriteStorageObject GetWriteObject(const std::string& value) const;
  ::Nakama::ApiReadStorageObjectId GetStorageObjectId() const;
  void UpdateVersion(const std::string& version);
  // The server took the value, as that version.
  void Confirm(const std::string& value, const std::string& version);
  void UpdateFromRemote(const std::string& payload, const std::string& version);

 private:
  std::string collection;
  std::string key;
  NakamaStorageService& storageService;
  std::string compoundKey;
  std::function<void(const std::string&)> mergeAction;
  std::function<void()> keepAction;
  std::function<ServerCopiesData*()> serverCopies;
  // The value of the server's copy at the version last read or written; none while unknown.
  std::optional<std::string> serverValue;
};

// Writes and reads state objects. One write per object is in flight at a time, and of the writes that
// come meanwhile only the newest waits; it goes out with the version that the first one was given.
// The newest value of each object stays in the preferences until the server has taken it, so that what
// a quit or a failure kept from the server goes out at the next start.
class NakamaStorageService : public NakamaService {
 public:
  static constexpr char kOutboxKey[] = "nakama.outbox";

  void Register(StorableObjectHandler& handler);
  void Unregister(const StorableObjectHandler& handler);
  using OnComplete = std::function<void(const std::string& version)>;
  using OnVersionMismatch = std::function<void(const std::string& value, const std::string& version)>;

  void OnNakamaStarted() override;
  void OnNakamaShutDown() override;

  void WriteStateObject(StorableObjectHandler& handler, const std::string& value);
  // Into the preferences, which are not written here.
  void PutInOutbox(const ::Nakama::ApiWriteStorageObject& object);
  Task<> WriteStateObject(::Nakama::ApiWriteStorageObject writeObject, OnComplete onComplete,
                          OnVersionMismatch onVersionMismatch);
  Task<std::optional<::Nakama::ApiStorageObject>> ReadStateObject(StorableObjectHandler& handler);
  Task<std::optional<::Nakama::ApiStorageObject>> ReadStateObject(::Nakama::ApiReadStorageObjectId id);
  // As ReadStateObject, and whether the server answered at all.
  struct ReadOutcome {
    bool answered = false;
    std::optional<::Nakama::ApiStorageObject> object;
  };
  Task<ReadOutcome> TryReadStateObject(::Nakama::ApiReadStorageObjectId id);
  void WriteResponseReceived(const std::string& key, const std::string& version);
  std::string UserId() const;
  void StartPendingRequests();
  // Sends again, while logged in, what the server has not taken yet and nothing is sending now.
  void ResendOutbox();

  // Whether a write of that object is in flight or waiting: for tests.
  bool IsPending(const std::string& key) const { return _pendingRequests.contains(key); }
  // Whether a value of that object is in flight, waiting, or in the outbox.
  bool IsWaiting(const std::string& key) const;

 private:
  struct PendingRequest {
    std::optional<::Nakama::ApiWriteStorageObject> writeObject;  // Empty: in flight, nothing waiting.
    OnComplete onComplete;
    OnVersionMismatch onVersionMismatch;
  };

  Task<> Write(::Nakama::ApiWriteStorageObject writeObject, OnComplete onComplete,
               OnVersionMismatch onVersionMismatch);
  void SendNext(const std::string& key, std::optional<std::string> version);
  void KeepInOutbox(const ::Nakama::ApiWriteStorageObject& object);
  void TakeFromOutbox(const std::string& key, const std::string& value);
  void QueueOutbox();

  // Ordered, so that the waiting writes start in a fixed order.
  std::map<std::string, PendingRequest> _pendingRequests;
  Subscription _authenticated;
  std::map<std::string, StorableObjectHandler*> _handlers;
};

}  // namespace Halvex::Nakama::Server

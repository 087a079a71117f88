#include "online/backend/storage/nakama_storage_service.h"

#include <fmt/format.h>

#include "engine/data/json.h"
#include "engine/system/prefs.h"

namespace Halvex::Nakama::Server {

using ::Nakama::ApiReadStorageObjectId;
using ::Nakama::ApiResponseException;
using ::Nakama::ApiStorageObject;
using ::Nakama::ApiStorageObjectAck;
using ::Nakama::ApiWriteStorageObject;

// ---- Handler

StorableObjectHandler::StorableObjectHandler(std::string collection, std::string key,
                                             NakamaStorageService& storageService)
    : collection(std::move(collection)),
      key(std::move(key)),
      storageService(storageService),
      compoundKey(this->collection + this->key) {
  storageService.Register(*this);
}

StorableObjectHandler::~StorableObjectHandler() { storageService.Unregister(*this); }

std::string StorableObjectHandler::StoredVersion() const { return prefs::GetString(compoundKey); }

void StorableObjectHandler::Save(const std::string& value) { storageService.WriteStateObject(*this, value); }

void StorableObjectHandler::PutInOutbox(const std::string& value) {
  storageService.PutInOutbox(GetWriteObject(value));
}

Task<bool> StorableObjectHandler::Read() {
  ApiReadStorageObjectId id = GetStorageObjectId();
  id.userId = storageService.UserId();
  const NakamaStorageService::ReadOutcome outcome = co_await storageService.TryReadStateObject(std::move(id));
  if (outcome.object) {
    UpdateFromRemote(outcome.object->value, outcome.object->version);
  } else if (outcome.answered && keepAction && serverCopies && serverCopies() &&
             serverCopies()->Knows(compoundKey)) {
    // The server had this object and has lost it: this device's state makes it again, with no version.
    UpdateVersion("");
    keepAction();
  }
  co_return outcome.answered;
}

ApiWriteStorageObject StorableObjectHandler::GetWriteObject(const std::string& value) const {
  return {.collection = collection, .key = key, .value = value, .version = StoredVersion()};
}

ApiReadStorageObjectId StorableObjectHandler::GetStorageObjectId() const {
  return {.collection = collection, .key = key};
}

void StorableObjectHandler::UpdateVersion(const std::string& version) {
  serverValue.reset();
  prefs::SetString(compoundKey, version);
}

void StorableObjectHandler::NoteSent(const std::string& value) {
  if (ServerCopiesData* copies = serverCopies ? serverCopies() : nullptr)
    copies->NoteSent(compoundKey, value);
}

bool StorableObjectHandler::ServerHolds(const std::string& value) const {
  return serverValue == value && !storageService.IsWaiting(compoundKey);
}

void StorableObjectHandler::Confirm(const std::string& value, const std::string& version) {
  prefs::SetString(compoundKey, version);
  serverValue = version.empty() ? std::nullopt : std::optional(value);
  if (ServerCopiesData* copies = serverCopies ? serverCopies() : nullptr) {
    copies->Confirm(compoundKey, value, version);
  }
}

void StorableObjectHandler::UpdateFromRemote(const std::string& payload, const std::string& version) {
  ServerCopiesData* copies = serverCopies ? serverCopies() : nullptr;
  const bool own = keepAction && (copies ? copies->IsOwnCopy(compoundKey, payload, version)
                                         : !version.empty() && StoredVersion() == version);
  UpdateVersion(version);
  if (!version.empty()) serverValue = payload;
  // Seen only once the owner has taken the copy in, or let its own state stand for it.
  if (copies && (own || mergeAction)) copies->Seen(compoundKey, payload, version);
  if (own) {
    keepAction();
  } else if (mergeAction) {
    mergeAction(payload);
  }
}

// ---- Service

void NakamaStorageService::Register(StorableObjectHandler& handler) {
  _handlers[handler.CompoundKey()] = &handler;
}

void NakamaStorageService::Unregister(const StorableObjectHandler& handler) {
  if (const auto found = _handlers.find(handler.CompoundKey());
      found != _handlers.end() && found->second == &handler) {
    _handlers.erase(found);
  }
}

void NakamaStorageService::OnNakamaStarted() {
  _pendingRequests.clear();
  if (!_nakama) return;
  _authenticated = _nakama->OnUserAuthenticated().Subscribe([this] { StartPendingRequests(); });
  QueueOutbox();
  // A stored session may have made the login before this service started.
  if (_nakama->IsUserAuthenticated()) StartPendingRequests();
}

namespace {

Json Outbox() {
  std::optional<Json> outbox = Json::TryParse(prefs::GetString(NakamaStorageService::kOutboxKey));
  return outbox && outbox->IsObject() ? std::move(*outbox) : Json::Object();
}

}  // namespace

void NakamaStorageService::PutInOutbox(const ApiWriteStorageObject& object) {
  Json outbox = Outbox();
  outbox.Set(object.collection + object.key,
             Json::Object({{"collection", object.collection}, {"key", object.key}, {"value", object.value}}));
  prefs::SetString(kOutboxKey, outbox.Dump());
}

bool NakamaStorageService::IsWaiting(const std::string& key) const {
  return _pendingRequests.contains(key) || Outbox().Has(key);
}

void NakamaStorageService::KeepInOutbox(const ApiWriteStorageObject& object) {
  PutInOutbox(object);
  // A value that a kill kept from the server, say coins just spent, must go out at the next start, or the
  // server's older and higher copy would win the merge. The disk sees the writes in the order they were made,
  // so the outbox is as safe from a kill through the disk thread as at once; and what is sent reached the
  // disk before its sender came here.
  prefs::Save();
}

void NakamaStorageService::TakeFromOutbox(const std::string& key, const std::string& value) {
  Json outbox = Outbox();
  const Json* entry = outbox.Find(key);
  if (!entry || (!value.empty() && (*entry)["value"].ToText() != value)) return;
  outbox.Remove(key);
  prefs::SetString(kOutboxKey, outbox.Dump());
}

void NakamaStorageService::QueueOutbox() {
  Json outbox = Outbox();
  std::vector<std::string> dropped;
  for (const auto& [key, entry] : outbox.Members()) {
    const auto handler = _handlers.find(key);
    if (handler == _handlers.end() || _pendingRequests.contains(key)) continue;
    StorableObjectHandler& owner = *handler->second;
    // Its owner reads the server's copy first and then sends its state, which is no older than this value.
    // Sent blind, the value could undo what another device, or this one before a kill, wrote since.
    if (owner.HasKeepAction()) {
      dropped.push_back(key);
      continue;
    }
    const std::string value = entry["value"].ToText();
    _pendingRequests[key] = {owner.GetWriteObject(value),
                             [&owner, value](const std::string& version) { owner.Confirm(value, version); },
                             [&owner](const std::string& payload, const std::string& version) {
                               owner.UpdateFromRemote(payload, version);
                             }};
  }
  if (dropped.empty()) return;
  for (const std::string& key : dropped) outbox.Remove(key);
  prefs::SetString(kOutboxKey, outbox.Dump());
}

void NakamaStorageService::OnNakamaShutDown() {
  _authenticated = {};
  StopTasks();
}

void NakamaStorageService::WriteStateObject(StorableObjectHandler& handler, const std::string& value) {
  KeepInOutbox(handler.GetWriteObject(value));
  // The handlers live as long as their services, which outlive the writes that they start.
  Start(WriteStateObject(
      handler.GetWriteObject(value),
      [&handler, value](const std::string& version) { handler.Confirm(value, version); },
      [&handler](const std::string& payload, const std::string& version) {
        handler.UpdateFromRemote(payload, version);
      }));
}

Task<> NakamaStorageService::WriteStateObject(ApiWriteStorageObject writeObject, OnComplete onComplete,
                                              OnVersionMismatch onVersionMismatch) {
  return Write(std::move(writeObject), std::move(onComplete), std::move(onVersionMismatch));
}

Task<> NakamaStorageService::Write(ApiWriteStorageObject writeObject, OnComplete onComplete,
                                   OnVersionMismatch onVersionMismatch) {
  const std::string key = writeObject.collection + writeObject.key;
  if (_pendingRequests.contains(key) || !_nakama || !_nakama->IsUserAuthenticated() || !_nakama->Client()) {
    _pendingRequests[key] = {std::move(writeObject), std::move(onComplete), std::move(onVersionMismatch)};
    co_return;
  }
  _pendingRequests[key] = {};

  std::vector<ApiStorageObjectAck> acks;
  std::exception_ptr failure;
  try {
    acks = co_await _nakama->Client()->WriteStorageObjectsAsync(_nakama->CurrentSession(), {writeObject});
  } catch (...) {
    failure = std::current_exception();
  }

  if (!failure) {
    if (acks.empty()) {
      // Nothing to take a version from: free the object, so that the write behind it is not stuck.
      NakamaLog::Error(fmt::format("Write of {} was not acknowledged", key));
      SendNext(key, std::nullopt);
      co_return;
    }
    NakamaLog::Info("Saved: " + writeObject.value);
    TakeFromOutbox(key, writeObject.value);
    if (onComplete) onComplete(acks.front().version);
    WriteResponseReceived(key, acks.front().version);
    co_return;
  }

  _pendingRequests.erase(key);
  try {
    std::rethrow_exception(failure);
  } catch (const ApiResponseException& error) {
    if (error.GrpcStatusCode() != ApiResponseException::kInvalidArgument) {
      NakamaLog::Error(std::string("Failed to write. ") + error.what());
      _nakama->HandleException(failure);
      co_return;
    }
  } catch (const std::exception& error) {
    NakamaLog::Error(std::string("Failed to write. ") + error.what());
    co_return;
  }

  // A stale version: let the owner merge the server's copy, and write again from there.
  TakeFromOutbox(key, "");
  const std::optional<ApiStorageObject> remote = co_await ReadStateObject(ApiReadStorageObjectId{
      .collection = writeObject.collection, .key = writeObject.key, .userId = _nakama->UserId()});
  if (remote) {
    if (onVersionMismatch) onVersionMismatch(remote->value, remote->version);
  } else {
    // Read, and not there: the server lost the object. The stale version is forgotten and the value creates
    // it again. A write without a version is never stale, so a server that says so is not asked again.
    if (onComplete) onComplete("");
    if (!writeObject.version.empty()) {
      writeObject.version.clear();
      KeepInOutbox(writeObject);
      Start(Write(std::move(writeObject), std::move(onComplete), std::move(onVersionMismatch)));
    }
  }
  _nakama->HandleException(failure);
}

void NakamaStorageService::WriteResponseReceived(const std::string& key, const std::string& version) {
  SendNext(key, version);
}

void NakamaStorageService::SendNext(const std::string& key, std::optional<std::string> version) {
  const auto entry = _pendingRequests.find(key);
  if (entry == _pendingRequests.end()) return;
  PendingRequest waiting = std::move(entry->second);
  _pendingRequests.erase(entry);
  if (!waiting.writeObject) return;
  // The version just acknowledged, or else the one last stored for the object.
  waiting.writeObject->version = version ? *version : prefs::GetString(key);
  Start(Write(std::move(*waiting.writeObject), std::move(waiting.onComplete),
              std::move(waiting.onVersionMismatch)));
}

Task<std::optional<ApiStorageObject>> NakamaStorageService::ReadStateObject(StorableObjectHandler& handler) {
  ApiReadStorageObjectId id = handler.GetStorageObjectId();
  id.userId = UserId();
  return ReadStateObject(std::move(id));
}

std::string NakamaStorageService::UserId() const { return _nakama ? _nakama->UserId() : std::string(); }

Task<std::optional<ApiStorageObject>> NakamaStorageService::ReadStateObject(ApiReadStorageObjectId id) {
  co_return (co_await TryReadStateObject(std::move(id))).object;
}

Task<NakamaStorageService::ReadOutcome> NakamaStorageService::TryReadStateObject(ApiReadStorageObjectId id) {
  if (!_nakama || !_nakama->Client()) co_return ReadOutcome{};
  std::exception_ptr failure;
  std::vector<ApiStorageObject> objects;
  try {
    objects = co_await _nakama->Client()->ReadStorageObjectsAsync(_nakama->CurrentSession(), {id});
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    if (objects.empty()) co_return ReadOutcome{.answered = true};
    co_return ReadOutcome{.answered = true, .object = objects.front()};
  }
  try {
    std::rethrow_exception(failure);
  } catch (const ApiResponseException& error) {
    NakamaLog::Error(fmt::format("Failed to read object. {} Reason: {}", id.ToString(), error.Message()));
    NakamaLog::Error("error code: " + ::Nakama::GrpcStatusName(error.GrpcStatusCode()));
    _nakama->HandleException(failure);
  } catch (const std::exception& error) {
    NakamaLog::Error(fmt::format("Failed to read object. {} Reason: {}", id.ToString(), error.what()));
  }
  co_return ReadOutcome{};
}

void NakamaStorageService::ResendOutbox() {
  if (!_nakama || !_nakama->IsUserAuthenticated()) return;
  const Json outbox = Outbox();
  for (const auto& [key, entry] : outbox.Members()) {
    const auto handler = _handlers.find(key);
    if (handler == _handlers.end() || _pendingRequests.contains(key)) continue;
    WriteStateObject(*handler->second, entry["value"].ToText());
  }
}

void NakamaStorageService::StartPendingRequests() {
  std::vector<PendingRequest> waiting;
  for (auto& [key, request] : _pendingRequests) {
    if (request.writeObject) waiting.push_back(std::move(request));
  }
  _pendingRequests.clear();
  for (PendingRequest& request : waiting) {
    Start(Write(std::move(*request.writeObject), std::move(request.onComplete),
                std::move(request.onVersionMismatch)));
  }
}

}  // namespace Halvex::Nakama::Server

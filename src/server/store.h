#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game_server {

struct Account {
  std::string id;
  std::string username;
  std::string displayName;
  std::string avatarUrl;
  std::vector<std::string> halvexIds;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

struct ObjectId {
  std::string collection;
  std::string key;
  std::string userId;  // empty: the caller's own
};

struct StoredObject {
  std::string collection;
  std::string key;
  std::string userId;
  std::string value;  // JSON text
  std::string version;
  int permissionRead = 0;
  int permissionWrite = 0;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

struct WriteObject {
  std::string collection;
  std::string key;
  std::string value;
  std::string version;  // empty: write whatever is there
  int permissionRead = 0;
  int permissionWrite = 0;
};

// A read that others may make of an object, by its read permission.
inline constexpr int kPublicRead = 2;

// Where the accounts, sessions' accounts, objects and races live. Every write is committed before the call
// returns, so an answer that acknowledges a write never outlives the write. Safe to use from any thread.
class Store {
 public:
  virtual ~Store() = default;

  virtual std::optional<Account> FindAccount(const std::string& userId) = 0;
  virtual std::optional<Account> FindAccountByDevice(const std::string& deviceId) = 0;
  // A new account that the device logs in to; the username is made up when empty or taken.
  virtual Account CreateAccount(const std::string& deviceId, const std::string& username, int64_t now) = 0;
  virtual void UpdateProfile(const std::string& userId, const std::string& displayName,
                             const std::string& avatarUrl, int64_t now) = 0;
  // Adds the id once; answers the account as it now stands.
  virtual Account AddHalvexId(const std::string& userId, const std::string& halvexId, int64_t now) = 0;
  // Moves the devices, ids and objects of `fromUserId` that `keepUserId` lacks to it, and deletes the rest.
  // False, changing nothing, when either account is gone, as when a merge that crossed this one took it.
  virtual bool MergeAccounts(const std::string& keepUserId, const std::string& fromUserId, int64_t now) = 0;

  // What `callerId` may see of the objects: its own, and those of others that are public. Empty when the
  // values that it may see hold more than `maxValueBytes` together: their lengths are learnt before the
  // values are loaded, and none is loaded past the bound.
  virtual std::optional<std::vector<StoredObject>> ReadObjects(const std::string& callerId,
                                                               const std::vector<ObjectId>& ids,
                                                               size_t maxValueBytes) = 0;
  // All or nothing: empty when one object's version is stale, else the stored objects.
  virtual std::optional<std::vector<StoredObject>> WriteObjects(const std::string& callerId,
                                                                const std::vector<WriteObject>& objects,
                                                                int64_t now) = 0;

  // Changes the caller's race record (its JSON text, empty when there is none) in one transaction, which
  // no other change of that record overlaps. `nextRaceId` hands out numbers that no race had before.
  using RaceChange =
      std::function<std::string(const std::string& record, const std::function<int64_t()>& nextRaceId)>;
  virtual std::string ChangeRace(const std::string& userId, const RaceChange& change) = 0;

  // Servers that share a store must sign tokens with one key, or a session made by one would fail on the
  // others. The first server to start notes the key's fingerprint; one whose key differs is refused.
  // A store that only one server opens notes nothing.
  virtual void CheckSigningKey(const std::string& fingerprint) = 0;
};

// Which store a server opens: PostgreSQL when a connection is named, else the SQLite file.
struct StoreOptions {
  std::filesystem::path sqliteFile;
  std::string postgresql;  // libpq's connection string or URI
  int connections = 8;     // to PostgreSQL, at most; the calls answered at once need no more
};

// The version of a value, as every store gives it: it changes exactly when the value does.
std::string VersionOf(std::string_view value);

// Throws with the reason when the store cannot be opened.
std::unique_ptr<Store> OpenStore(const StoreOptions& options);

}  // namespace game_server

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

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

// The server's one SQLite file. Every write is committed before the call returns, so an answer that
// acknowledges a write never outlives the write. Safe to use from any thread.
class Store {
 public:
  explicit Store(const std::filesystem::path& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::optional<Account> FindAccount(const std::string& userId);
  std::optional<Account> FindAccountByDevice(const std::string& deviceId);
  // A new account that the device logs in to; the username is made up when empty or taken.
  Account CreateAccount(const std::string& deviceId, const std::string& username, int64_t now);
  void UpdateProfile(const std::string& userId, const std::string& displayName, const std::string& avatarUrl,
                     int64_t now);
  // Adds the id once; answers the account as it now stands.
  Account AddHalvexId(const std::string& userId, const std::string& halvexId, int64_t now);
  // Moves the devices, ids and objects of `fromUserId` that `keepUserId` lacks to it, and deletes the rest.
  void MergeAccounts(const std::string& keepUserId, const std::string& fromUserId, int64_t now);

  // What `callerId` may see of the objects: its own, and those of others that are public.
  std::vector<StoredObject> ReadObjects(const std::string& callerId, const std::vector<ObjectId>& ids);
  // All or nothing: empty when one object's version is stale, else the stored objects.
  std::optional<std::vector<StoredObject>> WriteObjects(const std::string& callerId,
                                                        const std::vector<WriteObject>& objects, int64_t now);

  // Changes the caller's race record (its JSON text, empty when there is none) in one transaction.
  // `nextRaceId` hands out numbers that no race had before.
  using RaceChange =
      std::function<std::string(const std::string& record, const std::function<int64_t()>& nextRaceId)>;
  std::string ChangeRace(const std::string& userId, const RaceChange& change);

 private:
  class Transaction;
  class Statement;

  std::optional<Account> LoadAccount(const std::string& column, const std::string& value);
  void Execute(const char* sql);

  std::mutex _mutex;
  sqlite3* _db = nullptr;
};

}  // namespace game_server

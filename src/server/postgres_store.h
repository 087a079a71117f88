#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store.h"

namespace game_server {

// A PostgreSQL database that several servers share: accounts, objects, races and the fingerprint of the key
// that signs tokens all live there, so that any server may answer any call. Each call takes one of the
// server's own connections for the length of its transaction; the database makes each commit durable
// before its answer, and syncs the commits of many connections at once.
class PostgresStore final : public Store {
 public:
  // Throws with the reason when the database cannot be reached or its tables made.
  PostgresStore(std::string connection, int connections);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  std::optional<Account> FindAccount(const std::string& userId) override;
  std::optional<Account> FindAccountByDevice(const std::string& deviceId) override;
  Account CreateAccount(const std::string& deviceId, const std::string& username, int64_t now) override;
  void UpdateProfile(const std::string& userId, const std::string& displayName, const std::string& avatarUrl,
                     int64_t now) override;
  Account AddHalvexId(const std::string& userId, const std::string& halvexId, int64_t now) override;
  bool MergeAccounts(const std::string& keepUserId, const std::string& fromUserId, int64_t now) override;
  std::optional<std::vector<StoredObject>> ReadObjects(const std::string& callerId,
                                                       const std::vector<ObjectId>& ids,
                                                       size_t maxValueBytes) override;
  std::optional<std::vector<StoredObject>> WriteObjects(const std::string& callerId,
                                                        const std::vector<WriteObject>& objects,
                                                        int64_t now) override;
  std::string ChangeRace(const std::string& userId, const RaceChange& change) override;
  void CheckSigningKey(const std::string& fingerprint) override;

  class Connection;

 private:
  // Runs `work` on a connection of the pool, outside any transaction.
  void Use(const std::function<void(Connection&)>& work);
  // Runs `work` in one transaction, begun by the statement given, and again when the database refused it for
  // a clash with another transaction (a deadlock, or a key that a concurrent one inserted first), which the
  // next try then sees.
  void Transact(const std::function<void(Connection&)>& work, const char* begin = "BEGIN");

  std::string _connection;
  int _limit;
  std::mutex _poolMutex;
  std::condition_variable _released;
  std::vector<std::unique_ptr<Connection>> _idle;
  int _open = 0;
};

}  // namespace game_server

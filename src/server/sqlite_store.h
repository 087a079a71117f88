#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store.h"

namespace game_server {

// One SQLite file in WAL mode, each commit synced before its answer. Writes go to one writer thread, which
// commits in one transaction all that queued while the last commit reached the disk: each write still waits
// for its own commit, but the calls share the disk's syncs where they would take turns at them, and SQLite
// allows one writer anyway. Reads run on connections of their own, each seeing the last commit, so that a
// read never waits for a write.
class SqliteStore final : public Store {
 public:
  explicit SqliteStore(const std::filesystem::path& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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
  // One file has one server, whose key file lies beside it.
  void CheckSigningKey(const std::string&) override {}

  class Connection;

 private:
  struct Job;

  // Runs `work` in the writer's next transaction and returns once that has been committed. An exception
  // from `work` undoes its own changes alone, and reaches the caller.
  void Write(const std::function<void(Connection&)>& work);
  // Runs `work` on a reader connection, in one read transaction.
  void Read(const std::function<void(Connection&)>& work);
  void WriteLoop();
  void Commit(const std::vector<Job*>& batch);

  std::filesystem::path _path;
  std::unique_ptr<Connection> _writer;

  std::mutex _queueMutex;
  std::condition_variable _queued;
  std::condition_variable _committed;
  std::vector<Job*> _queue;
  bool _stopping = false;
  std::thread _writerThread;

  std::mutex _readersMutex;
  std::vector<std::unique_ptr<Connection>> _idleReaders;
};

}  // namespace game_server

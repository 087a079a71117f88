/*
 * Keeps accounts, devices, objects and race records in one SQLite file, with all changes made on a
 * single thread. A public call wraps its SQL in a lambda and hands it to Write or Read. Write
 * queues it as a Job and sleeps until WriteLoop has taken the queue as a batch and Commit has run
 * it; Read runs it at once on the calling thread, with a pooled connection. Inside the lambda,
 * each Statement borrows a prepared statement from the Connection and gives it back when it goes
 * out of scope. Errors travel as exceptions, which the writer thread stores in the Job and Write
 * throws again in the caller.
 */
#include "server/sqlite_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "server/tokens.h"

namespace game_server {
namespace {

// Run each time the writer opens the file. IF NOT EXISTS leaves a table that is already there as
// it is, so a column added here does not reach an existing file by itself. No foreign key ties
// devices, objects or races to accounts: MergeAccounts has to keep them in step.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',
    avatar_url TEXT NOT NULL DEFAULT '', halvex_ids TEXT NOT NULL DEFAULT '[]',
    create_time INTEGER NOT NULL, update_time INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, user_id TEXT NOT NULL);
  CREATE INDEX IF NOT EXISTS devices_by_user ON devices (user_id);
  CREATE TABLE IF NOT EXISTS objects (
    user_id TEXT NOT NULL, collection TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
    version TEXT NOT NULL, permission_read INTEGER NOT NULL, permission_write INTEGER NOT NULL,
    create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (user_id, collection, key));
  CREATE TABLE IF NOT EXISTS races (user_id TEXT PRIMARY KEY, record TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)";

// The file holds device ids, which log in by themselves, so only its owner may read it.
void CreateOwnerOnly(const std::filesystem::path& path) {
  // A bare file name has no parent path, and there is then no directory to make.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // The mode counts only when this call creates the file; without O_TRUNC an existing store keeps
  // its contents. It has to come before SQLite opens the file: closing any descriptor of a file
  // drops the POSIX locks that the process holds on it, SQLite's among them.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (file >= 0) close(file);
}

// Reads the JSON array kept in accounts.halvex_ids. Text that does not parse gives a discarded
// value instead of an exception, so it ends as an empty list, and elements that are not strings
// are skipped: ["a", 5, "b"] gives a and b.
std::vector<std::string> HalvexIds(const std::string& text) {
  std::vector<std::string> ids;
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_array()) {
    for (const auto& id : parsed) {
      if (id.is_string()) ids.push_back(id.get<std::string>());
    }
  }
  return ids;
}

}  // namespace

// One connection to the file, which keeps its statements prepared.
class SqliteStore::Connection {
 public:
  Connection(const std::filesystem::path& path, bool writer) {
    // NOMUTEX turns off SQLite's own locking of the connection, so no two threads may use one at
    // the same time. The writer connection passes to the writer thread once it is open, and a
    // reader belongs to one Read call at a time.
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open usually still leaves a handle, which holds the message and must be closed.
      // The reason is copied first, because closing frees it.
      const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
      sqlite3_close(_db);
      throw std::runtime_error("cannot open the store " + path.string() + ": " + reason);
    }
    // Waits up to 5000 milliseconds for a lock that another connection holds before a statement
    // fails as busy.
    sqlite3_busy_timeout(_db, 5000);
    if (writer) {
      Execute("PRAGMA journal_mode=WAL");
      // A commit reaches the disk before its answer leaves, so not even a power cut takes back an
      // acknowledged write.
      Execute("PRAGMA synchronous=FULL");
      Execute(kSchema);
    } else {
      // A lambda that tries to change data through Read fails here instead of bypassing the writer
      // thread.
      Execute("PRAGMA query_only=1");
    }
  }
  ~Connection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, statement] : _prepared) sqlite3_finalize(statement.statement);
    sqlite3_close(_db);
  }
  Connection(const Connection&) = delete;

  // For SQL without parameters or rows to read. SQLite allocates the message, so it is copied into
  // the exception's text and then freed.
  void Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message ? message : sqlite3_errmsg(_db);
      sqlite3_free(message);
      throw std::runtime_error("store: " + reason);
    }
  }
  // False once SQLite itself has ended the transaction, as it does after some errors.
  bool InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }
  sqlite3* Handle() const { return _db; }

  // A cached statement and whether a Statement object holds it now. Two holders would overwrite
  // each other's bindings and position.
  struct Prepared {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
  };
  // Compiles the text on its first use and finds it in the map afterwards. The pointer stays valid
  // while other texts are added, since std::map does not move its elements. After a failed compile
  // the entry keeps a null statement, so the next use tries again.
  Prepared* Prepare(const char* sql) {
    Prepared& prepared = _prepared[sql];
    if (!prepared.statement && sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT,
                                                  &prepared.statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(_db));
    }
    return &prepared;
  }

 private:
  sqlite3* _db = nullptr;
  std::map<std::string, Prepared> _prepared;  // by their text
};

namespace {

// One use of a prepared statement, reset for the next when it goes.
class Statement {
 public:
  // Must not outlive the connection. Parameters are numbered from 1 in Bind, but columns from 0 in
  // Text and Number, as SQLite counts them.
  Statement(SqliteStore::Connection& connection, const char* sql) : _db(connection.Handle()) {
    _prepared = connection.Prepare(sql);
    if (_prepared->inUse) {
      // The same text in use twice at once: this use gets a statement of its own.
      _prepared = nullptr;
      if (sqlite3_prepare_v2(_db, sql, -1, &_own, nullptr) != SQLITE_OK) Fail();
      _statement = _own;
    } else {
      // Set only after Prepare has succeeded, so a text that fails to compile is not left marked
      // as in use.
      _prepared->inUse = true;
      _statement = _prepared->statement;
    }
  }
  ~Statement() {
    if (_own) {
      sqlite3_finalize(_own);
    } else {
      // The reset ends a query that was left on a row, as the single-row lookups below leave
      // theirs. It keeps the bound values, so these are cleared separately, which also frees
      // SQLite's copies of long texts.
      sqlite3_reset(_statement);
      sqlite3_clear_bindings(_statement);
      _prepared->inUse = false;
    }
  }
  Statement(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as the result of dump() may
    // be bound. The length is passed, so the text need not end at a zero byte.
    if (sqlite3_bind_text(_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail();
    return *this;
  }
  Statement& Bind(int index, int64_t number) {
    if (sqlite3_bind_int64(_statement, index, number) != SQLITE_OK) Fail();
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    // For an INSERT, UPDATE or DELETE without RETURNING, one call does all the work and returns
    // false.
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) {
    // The text is fetched before its length, because sqlite3_column_bytes then counts the bytes of
    // that same UTF-8 form. A NULL column reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(_statement, column))) : std::string();
  }
  int64_t Number(int column) { return sqlite3_column_int64(_statement, column); }

 private:
  [[noreturn]] void Fail() { throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(_db)); }

  sqlite3* _db;
  SqliteStore::Connection::Prepared* _prepared = nullptr;
  sqlite3_stmt* _own = nullptr;
  sqlite3_stmt* _statement = nullptr;
};

// Works on the connection it is given, so that it runs inside the caller's transaction, whether
// that reads or writes.
std::optional<Account> LoadAccount(SqliteStore::Connection& connection, const std::string& userId) {
  Statement select(connection,
                   "SELECT id, username, display_name, avatar_url, halvex_ids, create_time, update_time "
                   "FROM accounts WHERE id = ?");
  select.Bind(1, userId);
  if (!select.Step()) return std::nullopt;
  return Account{.id = select.Text(0),
                 .username = select.Text(1),
                 .displayName = select.Text(2),
                 .avatarUrl = select.Text(3),
                 .halvexIds = HalvexIds(select.Text(4)),
                 .createTime = select.Number(5),
                 .updateTime = select.Number(6)};
}

std::optional<std::string> DeviceOwner(SqliteStore::Connection& connection, const std::string& deviceId) {
  Statement select(connection, "SELECT user_id FROM devices WHERE id = ?");
  select.Bind(1, deviceId);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

// Whether the values of `ids` that `callerId` may see hold `maxBytes` or fewer. A blob handle tells a
// value's length from its row's header, without reading the value.
bool ValuesFit(SqliteStore::Connection& connection, const std::string& callerId,
               const std::vector<ObjectId>& ids, size_t maxBytes) {
  // A value counts once for each time its id is listed, as ReadObjects returns it that often. With
  // maxBytes at 100, values of 60 and 40 bytes fit; one byte more does not.
  size_t total = 0;
  for (const ObjectId& id : ids) {
    const std::string& owner = id.userId.empty() ? callerId : id.userId;
    // The rowid is selected because sqlite3_blob_open finds its row by it.
    Statement select(
        connection,
        "SELECT rowid, permission_read FROM objects WHERE user_id = ? AND collection = ? AND key = ?");
    select.Bind(1, owner).Bind(2, id.collection).Bind(3, id.key);
    // Missing and hidden objects add nothing. This test must match the one in ReadObjects, or the
    // sum would cover other values than those returned.
    if (!select.Step() || (owner != callerId && select.Number(1) < kPublicRead)) continue;
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(connection.Handle(), "main", "objects", "value", select.Number(0), 0, &blob) !=
        SQLITE_OK) {
      sqlite3_blob_close(blob);
      throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(connection.Handle()));
    }
    total += size_t(sqlite3_blob_bytes(blob));
    sqlite3_blob_close(blob);
    // Checked after each value, so the remaining ids are not looked up once the bound is passed.
    if (total > maxBytes) return false;
  }
  return true;
}

}  // namespace

// A write waiting for the writer, and what became of it.
struct SqliteStore::Job {
  // Points to the function that Write was given. That function and the Job itself belong to the
  // waiting call, so neither may be touched once done is set and the queue's mutex released.
  const std::function<void(Connection&)>* work;
  // Set on the writer thread without the mutex; the waiting call reads it only after it has seen
  // done under the mutex.
  std::exception_ptr error;
  bool done = false;
};

// The order matters: the file gets its mode before SQLite opens it, the writer creates the tables
// before a reader can look for them, and the thread starts last, when the members it uses exist.
SqliteStore::SqliteStore(const std::filesystem::path& path) : _path(path) {
  CreateOwnerOnly(path);
  _writer = std::make_unique<Connection>(path, true);
  _writerThread = std::thread([this] { WriteLoop(); });
}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard lock(_queueMutex);
    // Set under the mutex, so that the writer cannot miss it between testing its condition and
    // going to sleep. The join lets it finish what is queued before the connection is destroyed.
    _stopping = true;
  }
  _queued.notify_all();
  _writerThread.join();
}

// Must not be called from inside a job: the writer thread would wait for a commit that only it can
// make.
void SqliteStore::Write(const std::function<void(Connection&)>& work) {
  Job job{.work = &work};
  std::unique_lock lock(_queueMutex);
  _queue.push_back(&job);
  _queued.notify_one();
  // The wait releases the mutex, so other calls can queue their jobs meanwhile. Each wakes at any
  // commit and goes back to sleep unless its own job is done.
  _committed.wait(lock, [&job] { return job.done; });
  if (job.error) std::rethrow_exception(job.error);
}

void SqliteStore::WriteLoop() {
  for (;;) {
    std::vector<Job*> batch;
    {
      std::unique_lock lock(_queueMutex);
      _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
      // Empty here means that the store is stopping. While jobs remain, the loop goes on even
      // after the stop.
      if (_queue.empty()) return;
      // Takes all that is queued and leaves an empty queue for jobs that arrive during the commit;
      // those form the next batch.
      batch.swap(_queue);
    }
    Commit(batch);
    {
      std::lock_guard lock(_queueMutex);
      for (Job* job : batch) job->done = true;
    }
    _committed.notify_all();
  }
}

// Each job runs under a savepoint of its own, so that one that fails takes back its changes alone.
void SqliteStore::Commit(const std::vector<Job*>& batch) {
  Connection& db = *_writer;
  std::vector<Job*> held;  // done, and waiting for the commit
  try {
    // Takes SQLite's write lock at the start, so that a job's reads and its later writes cannot be
    // split by another writer.
    db.Execute("BEGIN IMMEDIATE");
    for (Job* job : batch) {
      db.Execute("SAVEPOINT job");
      try {
        (*job->work)(db);
        db.Execute("RELEASE job");
        held.push_back(job);
      } catch (...) {
        // With jobs A, B and C, where B throws, B alone gets the error, and A and C are committed.
        // If SQLite ended the transaction at B, A gets B's error too, and C runs in a new
        // transaction.
        job->error = std::current_exception();
        if (db.InTransaction()) {
          // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE then removes
          // it, so that the next job does not nest inside it.
          db.Execute("ROLLBACK TO job");
          db.Execute("RELEASE job");
        } else {
          // SQLite undid the whole transaction, and the jobs before this one went with it.
          for (Job* earlier : held) earlier->error = job->error;
          held.clear();
          db.Execute("BEGIN IMMEDIATE");
        }
      }
    }
    db.Execute("COMMIT");
  } catch (...) {
    // Calls SQLite directly because Execute could throw, and an exception that left the writer
    // thread would end the process.
    if (db.InTransaction()) sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Nothing of the open transaction was kept, so each job without an error of its own gets this
    // one, including those that had succeeded or had not run.
    for (Job* job : batch) {
      if (!job->error) job->error = std::current_exception();
    }
  }
}

// May run on many threads at once. The pool's mutex is held only to take or return a connection,
// not during the work, and a new connection opens when none is idle, so the pool grows to the
// largest number of reads that overlapped.
void SqliteStore::Read(const std::function<void(Connection&)>& work) {
  std::unique_ptr<Connection> connection;
  {
    std::lock_guard lock(_readersMutex);
    if (!_idleReaders.empty()) {
      connection = std::move(_idleReaders.back());
      _idleReaders.pop_back();
    }
  }
  if (!connection) connection = std::make_unique<Connection>(_path, false);
  // One read transaction, so that a read of several rows sees them as one commit left them.
  connection->Execute("BEGIN");
  try {
    work(*connection);
    connection->Execute("COMMIT");
  } catch (...) {
    if (connection->InTransaction())
      sqlite3_exec(connection->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // The connection is not returned to the pool after a failure; it closes as the exception
    // leaves, and a later read opens another.
    throw;
  }
  std::lock_guard lock(_readersMutex);
  _idleReaders.push_back(std::move(connection));
}

std::optional<Account> SqliteStore::FindAccount(const std::string& userId) {
  std::optional<Account> account;
  Read([&](Connection& db) { account = LoadAccount(db, userId); });
  return account;
}

std::optional<Account> SqliteStore::FindAccountByDevice(const std::string& deviceId) {
  std::optional<Account> account;
  // Both lookups share one read transaction, so a merge cannot move the device and delete its old
  // account between them.
  Read([&](Connection& db) {
    if (const std::optional<std::string> owner = DeviceOwner(db, deviceId)) account = LoadAccount(db, *owner);
  });
  return account;
}

// Jobs run one after another, so the lookups and the inserts below see no other write between
// them. Returns the existing account, with its own username, when the device already has one.
Account SqliteStore::CreateAccount(const std::string& deviceId, const std::string& username, int64_t now) {
  Account account;
  Write([&](Connection& db) {
    // Two logins of one new device may race: the second finds the first's account.
    if (const std::optional<std::string> owner = DeviceOwner(db, deviceId)) {
      account = *LoadAccount(db, *owner);
      return;
    }
    account = Account{.id = RandomUuid(), .username = username, .createTime = now, .updateTime = now};
    Statement taken(db, "SELECT 1 FROM accounts WHERE username = ?");
    taken.Bind(1, username);
    // For an id that begins with 3f2a9c1b, the made-up name is player-3f2a9c1b.
    if (username.empty() || taken.Step()) account.username = "player-" + account.id.substr(0, 8);
    Statement insert(db, "INSERT INTO accounts (id, username, create_time, update_time) VALUES (?, ?, ?, ?)");
    insert.Bind(1, account.id).Bind(2, account.username).Bind(3, now).Bind(4, now).Step();
    Statement device(db, "INSERT INTO devices (id, user_id) VALUES (?, ?)");
    device.Bind(1, deviceId).Bind(2, account.id).Step();
  });
  return account;
}

// Replaces both fields, also with empty text. An unknown user id matches no row and raises no
// error.
void SqliteStore::UpdateProfile(const std::string& userId, const std::string& displayName,
                                const std::string& avatarUrl, int64_t now) {
  Write([&](Connection& db) {
    Statement update(db,
                     "UPDATE accounts SET display_name = ?, avatar_url = ?, update_time = ? WHERE id = ?");
    update.Bind(1, displayName).Bind(2, avatarUrl).Bind(3, now).Bind(4, userId).Step();
  });
}

Account SqliteStore::AddHalvexId(const std::string& userId, const std::string& halvexId, int64_t now) {
  Account account;
  Write([&](Connection& db) {
    std::optional<Account> found = LoadAccount(db, userId);
    if (!found) throw std::runtime_error("store: no such account");
    account = std::move(*found);
    // An id already in the list leaves the row and its update time as they were.
    if (std::ranges::find(account.halvexIds, halvexId) != account.halvexIds.end()) return;
    account.halvexIds.push_back(halvexId);
    account.updateTime = now;
    Statement update(db, "UPDATE accounts SET halvex_ids = ?, update_time = ? WHERE id = ?");
    update.Bind(1, nlohmann::json(account.halvexIds).dump()).Bind(2, now).Bind(3, userId).Step();
  });
  return account;
}

bool SqliteStore::MergeAccounts(const std::string& keepUserId, const std::string& fromUserId, int64_t now) {
  bool merged = false;
  Write([&](Connection& db) {
    std::optional<Account> keep = LoadAccount(db, keepUserId);
    const std::optional<Account> from = LoadAccount(db, fromUserId);
    merged = keep && from;
    if (!merged) return;
    // Keeps the order and skips duplicates: [a, b] merged with [b, c] gives [a, b, c].
    for (const std::string& id : from->halvexIds) {
      if (std::ranges::find(keep->halvexIds, id) == keep->halvexIds.end()) keep->halvexIds.push_back(id);
    }
    Statement ids(db, "UPDATE accounts SET halvex_ids = ?, update_time = ? WHERE id = ?");
    ids.Bind(1, nlohmann::json(keep->halvexIds).dump()).Bind(2, now).Bind(3, keepUserId).Step();
    // Devices must move before the old account is deleted: CreateAccount relies on each device's
    // user id leading to an account.
    Statement devices(db, "UPDATE devices SET user_id = ? WHERE user_id = ?");
    devices.Bind(1, keepUserId).Bind(2, fromUserId).Step();
    // The account that stays keeps its own copy of an object both have.
    Statement objects(db, "UPDATE OR IGNORE objects SET user_id = ? WHERE user_id = ?");
    // OR IGNORE passes over rows whose collection and key the kept account already has. They stay
    // under the old id until the deletes below remove them, together with the old account's race
    // record, which is not moved.
    objects.Bind(1, keepUserId).Bind(2, fromUserId).Step();
    for (const char* sql : {"DELETE FROM objects WHERE user_id = ?", "DELETE FROM races WHERE user_id = ?",
                            "DELETE FROM accounts WHERE id = ?"}) {
      Statement remove(db, sql);
      remove.Bind(1, fromUserId).Step();
    }
  });
  return merged;
}

std::optional<std::vector<StoredObject>> SqliteStore::ReadObjects(const std::string& callerId,
                                                                  const std::vector<ObjectId>& ids,
                                                                  size_t maxValueBytes) {
  std::optional<std::vector<StoredObject>> found;
  Read([&](Connection& db) {
    // The lengths come first, in the read transaction of the values.
    if (!ValuesFit(db, callerId, ids, maxValueBytes)) return;
    // Tells an empty result from a refusal: from here on the caller gets a list, even if no object
    // is found.
    found.emplace();
    for (const ObjectId& id : ids) {
      const std::string& owner = id.userId.empty() ? callerId : id.userId;
      Statement select(
          db,
          "SELECT value, version, permission_read, permission_write, create_time, update_time FROM objects "
          "WHERE user_id = ? AND collection = ? AND key = ?");
      select.Bind(1, owner).Bind(2, id.collection).Bind(3, id.key);
      // Missing objects are left out without an error, so the result can be shorter than the ids
      // and must be matched by key, not by position.
      if (!select.Step()) continue;
      StoredObject object{.collection = id.collection,
                          .key = id.key,
                          .userId = owner,
                          .value = select.Text(0),
                          .version = select.Text(1),
                          .permissionRead = int(select.Number(2)),
                          .permissionWrite = int(select.Number(3)),
                          .createTime = select.Number(4),
                          .updateTime = select.Number(5)};
      // The owner reads its own whatever the permissions; others only what is public.
      if (owner == callerId || object.permissionRead >= kPublicRead) found->push_back(std::move(object));
    }
  });
  return found;
}

std::optional<std::vector<StoredObject>> SqliteStore::WriteObjects(const std::string& callerId,
                                                                   const std::vector<WriteObject>& objects,
                                                                   int64_t now) {
  // A stale version refuses the whole write; the exception takes back what it had written.
  struct Stale {};
  std::vector<StoredObject> written;
  try {
    Write([&](Connection& db) {
      written.clear();
      for (const WriteObject& object : objects) {
        Statement select(
            db, "SELECT version, create_time FROM objects WHERE user_id = ? AND collection = ? AND key = ?");
        select.Bind(1, callerId).Bind(2, object.collection).Bind(3, object.key);
        const bool exists = select.Step();
        // A version that is given must match the stored one, so naming one for an object that does
        // not exist is stale too. An object listed twice meets its own first write here, since
        // both run in one transaction.
        if (!object.version.empty() && (!exists || select.Text(0) != object.version)) throw Stale{};
        // The creation time is carried over by hand, because INSERT OR REPLACE deletes the old row
        // and inserts a whole new one.
        StoredObject stored{.collection = object.collection,
                            .key = object.key,
                            .userId = callerId,
                            .value = object.value,
                            .version = VersionOf(object.value),
                            .permissionRead = object.permissionRead,
                            .permissionWrite = object.permissionWrite,
                            .createTime = exists ? select.Number(1) : now,
                            .updateTime = now};
        Statement write(
            db,
            "INSERT OR REPLACE INTO objects (user_id, collection, key, value, version, permission_read, "
            "permission_write, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        write.Bind(1, callerId)
            .Bind(2, stored.collection)
            .Bind(3, stored.key)
            .Bind(4, stored.value)
            .Bind(5, stored.version)
            .Bind(6, int64_t(stored.permissionRead))
            .Bind(7, int64_t(stored.permissionWrite))
            .Bind(8, stored.createTime)
            .Bind(9, now)
            .Step();
        written.push_back(std::move(stored));
      }
    });
  } catch (const Stale&) {
    return std::nullopt;
  }
  return written;
}

// The change function runs on the writer thread inside the transaction. It must not call a writing
// method of this store, which would wait for itself, and while it runs the other writes wait.
std::string SqliteStore::ChangeRace(const std::string& userId, const RaceChange& change) {
  std::string changed;
  Write([&](Connection& db) {
    Statement select(db, "SELECT record FROM races WHERE user_id = ?");
    select.Bind(1, userId);
    const std::string record = select.Step() ? select.Text(0) : std::string();
    // The first call inserts 1, later ones give 2, 3 and so on. The counter belongs to the job's
    // savepoint: if the change throws, its numbers are taken back along with the record.
    const auto nextRaceId = [&db] {
      Statement bump(db,
                     "INSERT INTO counters (name, value) VALUES ('race', 1) "
                     "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value");
      bump.Step();
      return bump.Number(0);
    };
    changed = change(record, nextRaceId);
    // An unchanged record is not written again, so a change function can also serve just to look
    // at it.
    if (changed != record) {
      Statement write(db, "INSERT OR REPLACE INTO races (user_id, record) VALUES (?, ?)");
      write.Bind(1, userId).Bind(2, changed).Step();
    }
  });
  return changed;
}

}  // namespace game_server

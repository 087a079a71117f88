#include "server/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "server/tokens.h"

namespace game_server {
namespace {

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

// The version of a value: it changes exactly when the value does.
std::string VersionOf(std::string_view value) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(value.data(), value.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < 16; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

// The file holds device ids, which log in by themselves, so only its owner may read it.
void CreateOwnerOnly(const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (file >= 0) close(file);
}

}  // namespace

// One prepared statement, finalised when it goes.
class Store::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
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
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(_statement, column))) : std::string();
  }
  int64_t Number(int column) { return sqlite3_column_int64(_statement, column); }
  int Changes() { return sqlite3_changes(_db); }

 private:
  [[noreturn]] void Fail() { throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(_db)); }

  sqlite3* _db;
  sqlite3_stmt* _statement = nullptr;
};

// Commits when it ends normally and rolls back when an exception passes through it.
class Store::Transaction {
 public:
  explicit Transaction(Store& store) : _store(store) { _store.Execute("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!_committed) sqlite3_exec(_store._db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    _store.Execute("COMMIT");
    _committed = true;
  }

 private:
  Store& _store;
  bool _committed = false;
};

Store::Store(const std::filesystem::path& path) {
  CreateOwnerOnly(path);
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    throw std::runtime_error("cannot open the store " + path.string() + ": " + reason);
  }
  sqlite3_busy_timeout(_db, 5000);
  Execute("PRAGMA journal_mode=WAL");
  // A commit reaches the disk before its answer leaves, so not even a power cut takes back an acknowledged
  // write.
  Execute("PRAGMA synchronous=FULL");
  Execute(kSchema);
}

Store::~Store() { sqlite3_close(_db); }

void Store::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("store: " + reason);
  }
}

std::optional<Account> Store::LoadAccount(const std::string& column, const std::string& value) {
  const std::string sql =
      "SELECT id, username, display_name, avatar_url, halvex_ids, create_time, update_time FROM accounts "
      "WHERE " +
      column + " = ?";
  Statement select(_db, sql.c_str());
  select.Bind(1, value);
  if (!select.Step()) return std::nullopt;
  Account account{.id = select.Text(0),
                  .username = select.Text(1),
                  .displayName = select.Text(2),
                  .avatarUrl = select.Text(3),
                  .createTime = select.Number(5),
                  .updateTime = select.Number(6)};
  const nlohmann::json ids = nlohmann::json::parse(select.Text(4), nullptr, false);
  if (ids.is_array()) {
    for (const auto& id : ids) {
      if (id.is_string()) account.halvexIds.push_back(id.get<std::string>());
    }
  }
  return account;
}

std::optional<Account> Store::FindAccount(const std::string& userId) {
  std::lock_guard lock(_mutex);
  return LoadAccount("id", userId);
}

std::optional<Account> Store::FindAccountByDevice(const std::string& deviceId) {
  std::lock_guard lock(_mutex);
  Statement select(_db, "SELECT user_id FROM devices WHERE id = ?");
  select.Bind(1, deviceId);
  if (!select.Step()) return std::nullopt;
  return LoadAccount("id", select.Text(0));
}

Account Store::CreateAccount(const std::string& deviceId, const std::string& username, int64_t now) {
  std::lock_guard lock(_mutex);
  Transaction transaction(*this);
  // Two logins of one new device may race: the second finds the first's account.
  Statement existing(_db, "SELECT user_id FROM devices WHERE id = ?");
  existing.Bind(1, deviceId);
  if (existing.Step()) return *LoadAccount("id", existing.Text(0));

  Account account{.id = RandomUuid(), .createTime = now, .updateTime = now};
  account.username = username;
  Statement taken(_db, "SELECT 1 FROM accounts WHERE username = ?");
  taken.Bind(1, username);
  if (username.empty() || taken.Step()) account.username = "player-" + account.id.substr(0, 8);
  Statement insert(_db, "INSERT INTO accounts (id, username, create_time, update_time) VALUES (?, ?, ?, ?)");
  insert.Bind(1, account.id).Bind(2, account.username).Bind(3, now).Bind(4, now).Step();
  Statement device(_db, "INSERT INTO devices (id, user_id) VALUES (?, ?)");
  device.Bind(1, deviceId).Bind(2, account.id).Step();
  transaction.Commit();
  return account;
}

void Store::UpdateProfile(const std::string& userId, const std::string& displayName,
                          const std::string& avatarUrl, int64_t now) {
  std::lock_guard lock(_mutex);
  Statement update(_db, "UPDATE accounts SET display_name = ?, avatar_url = ?, update_time = ? WHERE id = ?");
  update.Bind(1, displayName).Bind(2, avatarUrl).Bind(3, now).Bind(4, userId).Step();
}

Account Store::AddHalvexId(const std::string& userId, const std::string& halvexId, int64_t now) {
  std::lock_guard lock(_mutex);
  Transaction transaction(*this);
  std::optional<Account> account = LoadAccount("id", userId);
  if (!account) throw std::runtime_error("store: no such account");
  if (std::find(account->halvexIds.begin(), account->halvexIds.end(), halvexId) == account->halvexIds.end()) {
    account->halvexIds.push_back(halvexId);
    account->updateTime = now;
    Statement update(_db, "UPDATE accounts SET halvex_ids = ?, update_time = ? WHERE id = ?");
    update.Bind(1, nlohmann::json(account->halvexIds).dump()).Bind(2, now).Bind(3, userId).Step();
  }
  transaction.Commit();
  return *account;
}

void Store::MergeAccounts(const std::string& keepUserId, const std::string& fromUserId, int64_t now) {
  std::lock_guard lock(_mutex);
  Transaction transaction(*this);
  std::optional<Account> keep = LoadAccount("id", keepUserId);
  const std::optional<Account> from = LoadAccount("id", fromUserId);
  if (!keep || !from) throw std::runtime_error("store: no such account");
  for (const std::string& id : from->halvexIds) {
    if (std::find(keep->halvexIds.begin(), keep->halvexIds.end(), id) == keep->halvexIds.end()) {
      keep->halvexIds.push_back(id);
    }
  }
  Statement ids(_db, "UPDATE accounts SET halvex_ids = ?, update_time = ? WHERE id = ?");
  ids.Bind(1, nlohmann::json(keep->halvexIds).dump()).Bind(2, now).Bind(3, keepUserId).Step();
  Statement devices(_db, "UPDATE devices SET user_id = ? WHERE user_id = ?");
  devices.Bind(1, keepUserId).Bind(2, fromUserId).Step();
  // The account that stays keeps its own copy of an object both have.
  Statement objects(_db, "UPDATE OR IGNORE objects SET user_id = ? WHERE user_id = ?");
  objects.Bind(1, keepUserId).Bind(2, fromUserId).Step();
  for (const char* sql : {"DELETE FROM objects WHERE user_id = ?", "DELETE FROM races WHERE user_id = ?",
                          "DELETE FROM accounts WHERE id = ?"}) {
    Statement remove(_db, sql);
    remove.Bind(1, fromUserId).Step();
  }
  transaction.Commit();
}

std::vector<StoredObject> Store::ReadObjects(const std::string& callerId, const std::vector<ObjectId>& ids) {
  std::lock_guard lock(_mutex);
  std::vector<StoredObject> found;
  for (const ObjectId& id : ids) {
    const std::string& owner = id.userId.empty() ? callerId : id.userId;
    Statement select(
        _db,
        "SELECT value, version, permission_read, permission_write, create_time, update_time FROM objects "
        "WHERE user_id = ? AND collection = ? AND key = ?");
    select.Bind(1, owner).Bind(2, id.collection).Bind(3, id.key);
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
    if (owner == callerId || object.permissionRead >= kPublicRead) found.push_back(std::move(object));
  }
  return found;
}

std::optional<std::vector<StoredObject>> Store::WriteObjects(const std::string& callerId,
                                                             const std::vector<WriteObject>& objects,
                                                             int64_t now) {
  std::lock_guard lock(_mutex);
  Transaction transaction(*this);
  std::vector<StoredObject> written;
  for (const WriteObject& object : objects) {
    Statement select(
        _db, "SELECT version, create_time FROM objects WHERE user_id = ? AND collection = ? AND key = ?");
    select.Bind(1, callerId).Bind(2, object.collection).Bind(3, object.key);
    const bool exists = select.Step();
    if (!object.version.empty() && (!exists || select.Text(0) != object.version)) return std::nullopt;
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
        _db,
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
  transaction.Commit();
  return written;
}

std::string Store::ChangeRace(const std::string& userId, const RaceChange& change) {
  std::lock_guard lock(_mutex);
  Transaction transaction(*this);
  Statement select(_db, "SELECT record FROM races WHERE user_id = ?");
  select.Bind(1, userId);
  const std::string record = select.Step() ? select.Text(0) : std::string();
  const auto nextRaceId = [this] {
    Statement bump(_db,
                   "INSERT INTO counters (name, value) VALUES ('race', 1) "
                   "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value");
    bump.Step();
    return bump.Number(0);
  };
  const std::string changed = change(record, nextRaceId);
  if (changed != record) {
    Statement write(_db, "INSERT OR REPLACE INTO races (user_id, record) VALUES (?, ?)");
    write.Bind(1, userId).Bind(2, changed).Step();
  }
  transaction.Commit();
  return changed;
}

}  // namespace game_server

/*
 * Keeps accounts, devices, stored objects, race records and the signing key's fingerprint in
 * PostgreSQL through libpq. Each call borrows a connection from a bounded pool through Use; work
 * that must hold together goes through Transact, which adds BEGIN and COMMIT and runs the whole
 * body again after a clash with another transaction. A body may therefore run several times, and
 * has to set the results it captures afresh on each run. Values go out as text in Parameter and
 * come back in Rows, and a failed statement becomes a DatabaseError whose SQLSTATE decides whether
 * Transact retries.
 */
#include "server/postgres_store.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include "server/tokens.h"

namespace game_server {
namespace {

// Made under a lock of the database's own, so that servers starting at once do not race to make them.
constexpr const char* kSchema = R"(
  BEGIN;
  SELECT pg_advisory_xact_lock(7350, 1);
  CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',
    avatar_url TEXT NOT NULL DEFAULT '', halvex_ids TEXT NOT NULL DEFAULT '[]',
    create_time BIGINT NOT NULL, update_time BIGINT NOT NULL);
  CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, user_id TEXT NOT NULL);
  CREATE INDEX IF NOT EXISTS devices_by_user ON devices (user_id);
  CREATE TABLE IF NOT EXISTS objects (
    user_id TEXT NOT NULL, collection TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
    version TEXT NOT NULL, permission_read INTEGER NOT NULL, permission_write INTEGER NOT NULL,
    create_time BIGINT NOT NULL, update_time BIGINT NOT NULL, PRIMARY KEY (user_id, collection, key));
  CREATE TABLE IF NOT EXISTS races (user_id TEXT PRIMARY KEY, record TEXT NOT NULL);
  CREATE SEQUENCE IF NOT EXISTS race_ids;
  CREATE TABLE IF NOT EXISTS signing_key (id INTEGER PRIMARY KEY CHECK (id = 1), fingerprint TEXT NOT NULL);
  COMMIT;
)";

// The database's error, with its SQLSTATE, which tells whether trying again may succeed.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, std::string state)
      : std::runtime_error("store: " + message), _state(std::move(state)) {}

  // A deadlock, a serialisation failure or a duplicate key that a concurrent transaction made.
  bool Clash() const { return _state == "40P01" || _state == "40001" || _state == "23505"; }

 private:
  // Empty when the failure carried no SQLSTATE, such as a lost connection; Clash is then false and
  // Transact does not try again.
  std::string _state;
};

std::vector<std::string> HalvexIds(const std::string& text) {
  std::vector<std::string> ids;
  // With exceptions off, broken JSON parses to a discarded value, which is no array, so the
  // account loads with no ids instead of failing. Entries that are not strings are passed over:
  // ["a", 5, "b"] gives a and b.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_array()) {
    for (const auto& id : parsed) {
      if (id.is_string()) ids.push_back(id.get<std::string>());
    }
  }
  return ids;
}

// The database's text ends at a NUL, so a key with one would name another key: it is refused.
const std::string& WithoutNul(const std::string& text) {
  if (text.find('\0') != std::string::npos)
    throw std::invalid_argument("store: a text holds a NUL character");
  return text;
}

// One parameter of a statement, always sent as text.
class Parameter {
 public:
  // Just this constructor checks for a NUL, since numbers and literals cannot carry one past their
  // end. The converting constructors are left implicit so that a call can list strings and numbers
  // side by side in braces.
  Parameter(const std::string& text) : _text(WithoutNul(text)) {}  // NOLINT: the statements read best bare
  Parameter(const char* text) : _text(text) {}                     // NOLINT
  Parameter(int64_t number) : _text(std::to_string(number)) {}     // NOLINT
  Parameter(int number) : _text(std::to_string(number)) {}         // NOLINT
  const char* Text() const { return _text.c_str(); }

 private:
  // A copy of its own, because libpq is handed bare pointers that must stay valid until the
  // statement has been sent.
  std::string _text;
};

// A statement's rows, freed when it goes.
class Rows {
 public:
  // Takes ownership of the result, which may be null: PQclear accepts that, and Check turns it
  // into an error before any row is read.
  explicit Rows(PGresult* result) : _result(result) {}
  ~Rows() { PQclear(_result); }
  // The source is left with null, so that the result is freed once.
  Rows(Rows&& other) noexcept : _result(std::exchange(other._result, nullptr)) {}
  Rows(const Rows&) = delete;

  int Count() const { return PQntuples(_result); }
  bool Empty() const { return Count() == 0; }
  std::string Text(int row, int column) const {
    return std::string(PQgetvalue(_result, row, column), size_t(PQgetlength(_result, row, column)));
  }
  // Throws on text that is no number. A NULL would arrive as empty text and throw too, so the
  // queries read NOT NULL columns or wrap a sum in coalesce.
  int64_t Number(int row, int column) const { return std::stoll(Text(row, column)); }
  const PGresult* Result() const { return _result; }

 private:
  PGresult* _result;
};

}  // namespace

class PostgresStore::Connection {
 public:
  explicit Connection(const std::string& connection) : _db(PQconnectdb(connection.c_str())) {
    if (PQstatus(_db) != CONNECTION_OK) {
      // The reason is copied before PQfinish frees the memory it lies in. The connection must be
      // finished here by hand, because a constructor that throws gets no destructor call.
      const std::string reason = _db ? PQerrorMessage(_db) : "out of memory";
      PQfinish(_db);
      // The connection string may hold a password, so only the database's reason is told.
      throw std::runtime_error("cannot reach the PostgreSQL store: " + reason);
    }
    // The database's notices, such as a table that already exists, are no news to the operator.
    PQsetNoticeProcessor(_db, [](void*, const char*) {}, nullptr);
  }
  ~Connection() { PQfinish(_db); }
  Connection(const Connection&) = delete;

  bool Healthy() const { return PQstatus(_db) == CONNECTION_OK; }

  // Runs one statement; PQexecParams refuses several in one string, which is what Script is for.
  // The pointers in values borrow from the parameters, which live until the caller's full
  // expression ends.
  Rows Run(const char* sql, std::initializer_list<Parameter> parameters = {}) {
    std::vector<const char*> values;
    for (const Parameter& parameter : parameters) values.push_back(parameter.Text());
    // With no types given, the server infers each from its place in the statement, so the text 42
    // becomes a BIGINT where the column is one. The final 0 asks for results as text, which Number
    // relies on.
    Rows rows(PQexecParams(_db, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    Check(rows);
    return rows;
  }
  // Statements without parameters, several at once.
  void Script(const char* sql) {
    // PQexec hands back the result of the last statement, or of the first that failed, after which
    // the rest are not run.
    Rows rows(PQexec(_db, sql));
    Check(rows);
  }

 private:
  // Throws the database's error, if the statement had one.
  void Check(const Rows& rows) const {
    const PGresult* result = rows.Result();
    // A null result means that libpq could not even produce an error result, so the message is
    // then taken from the connection instead.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    // A SELECT that finds nothing still reports PGRES_TUPLES_OK, so no rows is not an error here;
    // callers test Empty.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(_db);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw DatabaseError(message, state ? state : "");
  }

  PGconn* _db;
};

namespace {

// The lock text is appended to the SQL as it stands, so pass a literal, with its leading space. A
// " FOR UPDATE" lock lasts until the transaction ends, and so has a use just inside Transact.
std::optional<Account> LoadAccount(PostgresStore::Connection& db, const std::string& userId,
                                   const char* lock = "") {
  const std::string sql =
      std::string(
          "SELECT id, username, display_name, avatar_url, halvex_ids, create_time, update_time "
          "FROM accounts WHERE id = $1") +
      lock;
  const Rows rows = db.Run(sql.c_str(), {userId});
  if (rows.Empty()) return std::nullopt;
  return Account{.id = rows.Text(0, 0),
                 .username = rows.Text(0, 1),
                 .displayName = rows.Text(0, 2),
                 .avatarUrl = rows.Text(0, 3),
                 .halvexIds = HalvexIds(rows.Text(0, 4)),
                 .createTime = rows.Number(0, 5),
                 .updateTime = rows.Number(0, 6)};
}

std::optional<std::string> DeviceOwner(PostgresStore::Connection& db, const std::string& deviceId) {
  const Rows rows = db.Run("SELECT user_id FROM devices WHERE id = $1", {deviceId});
  if (rows.Empty()) return std::nullopt;
  return rows.Text(0, 0);
}

}  // namespace

// At least one connection is allowed, since with a limit of 0 the first Use would wait forever.
// Making the schema opens the first one, so a database that cannot be reached fails the
// constructor.
PostgresStore::PostgresStore(std::string connection, int connections)
    : _connection(std::move(connection)), _limit(std::max(1, connections)) {
  Use([](Connection& db) { db.Script(kSchema); });
}

PostgresStore::~PostgresStore() = default;

// Lends one connection for the length of work, opening it when none is idle. Work must use the
// connection it is handed: calling back into the store would take a second one, and with every
// slot borrowed that way the calls would wait on each other for good.
void PostgresStore::Use(const std::function<void(Connection&)>& work) {
  std::unique_ptr<Connection> connection;
  {
    std::unique_lock lock(_poolMutex);
    // _open counts idle and borrowed connections together. With a limit of 2 and both lent out,
    // _idle is empty and _open is 2, so a third caller sleeps until one is given back.
    _released.wait(lock, [this] { return !_idle.empty() || _open < _limit; });
    if (!_idle.empty()) {
      connection = std::move(_idle.back());
      _idle.pop_back();
    } else {
      // The slot is claimed under the lock, but the connection is made after it is released, so a
      // slow connect does not hold up callers that can take an idle one.
      ++_open;
    }
  }
  // A connection goes back to the pool only when it is sound and outside any transaction.
  const auto giveBack = [this](std::unique_ptr<Connection> used) {
    std::lock_guard lock(_poolMutex);
    // Null when connecting failed. In that case, and when the link broke, the slot is freed and a
    // later call opens a new connection; a statement that merely failed leaves the connection
    // healthy and it is kept.
    if (used && used->Healthy())
      _idle.push_back(std::move(used));
    else
      --_open;
    // Woken in both cases, because a freed slot lets a waiter go on just as an idle connection
    // does.
    _released.notify_one();
  };
  try {
    if (!connection) connection = std::make_unique<Connection>(_connection);
    work(*connection);
  } catch (...) {
    giveBack(std::move(connection));
    throw;
  }
  giveBack(std::move(connection));
}

// Runs work between begin and COMMIT, up to eight times. Each try borrows anew, so it may get
// another connection. Exceptions other than DatabaseError roll back and reach the caller at once,
// which WriteObjects uses to abandon a write.
void PostgresStore::Transact(const std::function<void(Connection&)>& work, const char* begin) {
  constexpr int kTries = 8;
  for (int attempt = 1;; ++attempt) {
    try {
      Use([&work, begin](Connection& db) {
        db.Script(begin);
        try {
          work(db);
          db.Script("COMMIT");
        } catch (...) {
          try {
            // A failed rollback is swallowed so that the first error is the one told; if the
            // connection is gone, Use drops it and the server ends the transaction itself.
            db.Script("ROLLBACK");
          } catch (const std::exception&) {
          }
          throw;
        }
      });
      return;
    } catch (const DatabaseError& error) {
      // A clash on tries 1 to 7 leads to another round; on the eighth, or for any other database
      // error, the exception goes to the caller.
      if (!error.Clash() || attempt == kTries) throw;
    }
  }
}

std::optional<Account> PostgresStore::FindAccount(const std::string& userId) {
  std::optional<Account> account;
  Use([&](Connection& db) { account = LoadAccount(db, userId); });
  return account;
}

std::optional<Account> PostgresStore::FindAccountByDevice(const std::string& deviceId) {
  std::optional<Account> account;
  Use([&](Connection& db) {
    // The join leaves out a device whose account does not exist, so that case answers the same as
    // an unknown device.
    const Rows rows =
        db.Run("SELECT a.id FROM devices d JOIN accounts a ON a.id = d.user_id WHERE d.id = $1", {deviceId});
    if (!rows.Empty()) account = LoadAccount(db, rows.Text(0, 0));
  });
  return account;
}

Account PostgresStore::CreateAccount(const std::string& deviceId, const std::string& username, int64_t now) {
  Account account;
  // Two logins of one new device may race: the second's insert clashes, and its next try finds the first's
  // account. A username taken meanwhile clashes the same way.
  Transact([&](Connection& db) {
    // A known device gets its existing account back unchanged; username and now are then not used.
    if (const std::optional<std::string> owner = DeviceOwner(db, deviceId)) {
      account = *LoadAccount(db, *owner);
      return;
    }
    // The id is drawn inside the transaction body, so a retry gets a new one, and with it a new
    // fallback name. An id starting 3f2a91bc gives player-3f2a91bc when the wanted name is empty
    // or taken.
    account = Account{.id = RandomUuid(), .username = username, .createTime = now, .updateTime = now};
    if (username.empty() || !db.Run("SELECT 1 FROM accounts WHERE username = $1", {username}).Empty())
      account.username = "player-" + account.id.substr(0, 8);
    // The columns left out take the table's defaults, empty texts and an empty JSON list, which
    // match the empty fields of the account returned.
    db.Run("INSERT INTO accounts (id, username, create_time, update_time) VALUES ($1, $2, $3, $4)",
           {account.id, account.username, now, now});
    // If another login has claimed the device, this insert breaks the primary key and the rollback
    // removes the account row above too, so no account is left without its device.
    db.Run("INSERT INTO devices (id, user_id) VALUES ($1, $2)", {deviceId, account.id});
  });
  return account;
}

void PostgresStore::UpdateProfile(const std::string& userId, const std::string& displayName,
                                  const std::string& avatarUrl, int64_t now) {
  Use([&](Connection& db) {
    // An unknown user matches no row, and the caller is not told.
    db.Run("UPDATE accounts SET display_name = $1, avatar_url = $2, update_time = $3 WHERE id = $4",
           {displayName, avatarUrl, now, userId});
  });
}

Account PostgresStore::AddHalvexId(const std::string& userId, const std::string& halvexId, int64_t now) {
  Account account;
  Transact([&](Connection& db) {
    // The whole list is read, changed and written back, so the row is locked from the read on.
    // Without that, two additions at once would both start from the old list and the later write
    // would lose the other's id.
    std::optional<Account> found = LoadAccount(db, userId, " FOR UPDATE");
    if (!found) throw std::runtime_error("store: no such account");
    account = std::move(*found);
    // An id already there ends the body early: the transaction commits with nothing changed and
    // the update time stays.
    if (std::ranges::find(account.halvexIds, halvexId) != account.halvexIds.end()) return;
    account.halvexIds.push_back(halvexId);
    account.updateTime = now;
    db.Run("UPDATE accounts SET halvex_ids = $1, update_time = $2 WHERE id = $3",
           {nlohmann::json(account.halvexIds).dump(), now, userId});
  });
  return account;
}

// Moves devices, objects and ids to the account that stays, then deletes the other, in one
// transaction. The two ids must differ, since the last step removes everything under fromUserId.
// Returns false, changing nothing, when either account does not exist.
bool PostgresStore::MergeAccounts(const std::string& keepUserId, const std::string& fromUserId, int64_t now) {
  bool merged = false;
  Transact([&](Connection& db) {
    // Both accounts are locked in one order, so that two merges of the same pair cannot deadlock.
    db.Run("SELECT id FROM accounts WHERE id = $1 OR id = $2 ORDER BY id FOR UPDATE",
           {keepUserId, fromUserId});
    // Read after the locks are held, so the second of two equal merges finds the emptied account
    // gone and returns false.
    std::optional<Account> keep = LoadAccount(db, keepUserId);
    const std::optional<Account> from = LoadAccount(db, fromUserId);
    merged = keep && from;
    if (!merged) return;
    // The kept account's ids come first and duplicates are dropped: a, b merged with b, c gives a,
    // b, c.
    for (const std::string& id : from->halvexIds) {
      if (std::ranges::find(keep->halvexIds, id) == keep->halvexIds.end()) keep->halvexIds.push_back(id);
    }
    db.Run("UPDATE accounts SET halvex_ids = $1, update_time = $2 WHERE id = $3",
           {nlohmann::json(keep->halvexIds).dump(), now, keepUserId});
    // From here on, a login from one of these devices finds the kept account.
    db.Run("UPDATE devices SET user_id = $1 WHERE user_id = $2", {keepUserId, fromUserId});
    // The account that stays keeps its own copy of an object both have.
    db.Run(
        "UPDATE objects AS moved SET user_id = $1 WHERE user_id = $2 AND NOT EXISTS (SELECT 1 FROM objects "
        "AS kept WHERE kept.user_id = $1 AND kept.collection = moved.collection AND kept.key = moved.key)",
        {keepUserId, fromUserId});
    // What still stands under the old id are the objects that the kept account has its own copy
    // of. The old race record is dropped, not merged.
    for (const char* sql : {"DELETE FROM objects WHERE user_id = $1", "DELETE FROM races WHERE user_id = $1",
                            "DELETE FROM accounts WHERE id = $1"}) {
      db.Run(sql, {fromUserId});
    }
  });
  return merged;
}

std::optional<std::vector<StoredObject>> PostgresStore::ReadObjects(const std::string& callerId,
                                                                    const std::vector<ObjectId>& ids,
                                                                    size_t maxValueBytes) {
  // The ids travel as one parameter, a JSON list whose order the answer keeps, duplicates included.
  nlohmann::json wanted = nlohmann::json::array();
  for (const ObjectId& id : ids) {
    // An empty owner means the caller's own object.
    const std::string& owner = id.userId.empty() ? callerId : id.userId;
    // The position is taken before the entry is added, so the list counts 0, 1, 2. The NUL check
    // is needed here because dump would write a NUL as an escape that the check in Parameter
    // cannot see.
    wanted.push_back({{"at", wanted.size()},
                      {"user_id", WithoutNul(owner)},
                      {"collection", WithoutNul(id.collection)},
                      {"key", WithoutNul(id.key)}});
  }
  const std::string wantedText = wanted.dump();
  // The objects named that the caller may see: the owner reads its own whatever the permissions, others
  // only what is public.
  constexpr const char* kVisible =
      " FROM json_to_recordset($1::json) AS wanted(at INTEGER, user_id TEXT, collection TEXT, key TEXT) "
      "JOIN objects USING (user_id, collection, key) WHERE objects.user_id = $2 OR permission_read >= $3";
  // Stays empty when the values together exceed maxValueBytes. A list without entries means
  // instead that nothing asked for exists or is visible, as the join leaves such ids out without
  // an error.
  std::optional<std::vector<StoredObject>> found;
  // One snapshot for both statements, so that the values loaded are those whose lengths were counted.
  Transact(
      [&](Connection& db) {
        found.reset();
        // The lengths first: PostgreSQL tells a stored text's length without reading the text.
        const std::string total = std::string("SELECT coalesce(sum(octet_length(value)), 0)") + kVisible;
        // An object asked for twice counts twice, as it is also returned twice. With a limit of
        // 1000, values of 600 and 500 bytes are refused, while exactly 1000 pass.
        const Rows lengths = db.Run(total.c_str(), {wantedText, callerId, kPublicRead});
        if (uint64_t(lengths.Number(0, 0)) > maxValueBytes) return;
        const std::string values =
            std::string(
                "SELECT user_id, collection, key, value, version, permission_read, permission_write, "
                "create_time, update_time") +
            kVisible + " ORDER BY wanted.at";
        const Rows rows = db.Run(values.c_str(), {wantedText, callerId, kPublicRead});
        found.emplace();
        for (int row = 0; row < rows.Count(); ++row) {
          // The column numbers follow the SELECT list above, so a change to one needs a change to
          // the other.
          found->push_back({.collection = rows.Text(row, 1),
                            .key = rows.Text(row, 2),
                            .userId = rows.Text(row, 0),
                            .value = rows.Text(row, 3),
                            .version = rows.Text(row, 4),
                            .permissionRead = int(rows.Number(row, 5)),
                            .permissionWrite = int(rows.Number(row, 6)),
                            .createTime = rows.Number(row, 7),
                            .updateTime = rows.Number(row, 8)});
        }
      },
      "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  return found;
}

std::optional<std::vector<StoredObject>> PostgresStore::WriteObjects(const std::string& callerId,
                                                                     const std::vector<WriteObject>& objects,
                                                                     int64_t now) {
  // A stale version refuses the whole write; the exception takes back what it had written.
  struct Stale {};
  std::vector<StoredObject> written;
  try {
    Transact([&](Connection& db) {
      // Drops what an earlier try had gathered before it was rolled back.
      written.clear();
      // Rows are locked in the order of the list. Two writes that name the same rows in opposite
      // orders can deadlock; the database then ends one with 40P01 and Transact runs it again.
      for (const WriteObject& object : objects) {
        // The row stays locked to the commit, so that two writes of one version cannot both pass.
        const Rows rows = db.Run(
            "SELECT version, create_time FROM objects WHERE user_id = $1 AND collection = $2 AND key = $3 "
            "FOR UPDATE",
            {callerId, object.collection, object.key});
        const bool exists = !rows.Empty();
        // An empty version writes unconditionally; any other must match a row that exists. Against
        // a stored v1, v1 passes and v0 is refused, and so is v1 when there is no row.
        if (!object.version.empty() && (!exists || rows.Text(0, 0) != object.version)) throw Stale{};
        // The version is worked out from the value alone, so writing the same value again keeps
        // it. The creation time comes from the existing row, if there is one.
        StoredObject stored{.collection = object.collection,
                            .key = object.key,
                            .userId = callerId,
                            .value = object.value,
                            .version = VersionOf(object.value),
                            .permissionRead = object.permissionRead,
                            .permissionWrite = object.permissionWrite,
                            .createTime = exists ? rows.Number(0, 1) : now,
                            .updateTime = now};
        // One statement serves new and existing rows, including a row that another write inserted
        // after the SELECT, which had nothing to lock. The update list leaves out create_time, so
        // the first one stays.
        db.Run(
            "INSERT INTO objects (user_id, collection, key, value, version, permission_read, "
            "permission_write, "
            "create_time, update_time) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
            "ON CONFLICT (user_id, collection, key) DO UPDATE SET value = excluded.value, "
            "version = excluded.version, permission_read = excluded.permission_read, "
            "permission_write = excluded.permission_write, update_time = excluded.update_time",
            {callerId, stored.collection, stored.key, stored.value, stored.version, stored.permissionRead,
             stored.permissionWrite, stored.createTime, now});
        written.push_back(std::move(stored));
      }
    });
  } catch (const Stale&) {
    return std::nullopt;
  }
  return written;
}

// Hands change the current record, empty when there is none, and stores what it returns. Since
// Transact may call change again after a clash, it should have no effects beyond its result; if it
// throws, nothing is stored.
std::string PostgresStore::ChangeRace(const std::string& userId, const RaceChange& change) {
  std::string changed;
  Transact([&](Connection& db) {
    // One change of a player's race at a time, whichever server makes it, even before its first record.
    db.Run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {userId});
    const Rows rows = db.Run("SELECT record FROM races WHERE user_id = $1", {userId});
    const std::string record = rows.Empty() ? std::string() : rows.Text(0, 0);
    // A sequence is not rolled back, so ids stay unique but may have gaps: a try that drew 41 and
    // clashed draws 42 or later next time.
    const auto nextRaceId = [&db] { return db.Run("SELECT nextval('race_ids')").Number(0, 0); };
    changed = change(record, nextRaceId);
    // An unchanged record costs no write, so change can also serve for reading.
    if (changed != record) {
      db.Run(
          "INSERT INTO races (user_id, record) VALUES ($1, $2) "
          "ON CONFLICT (user_id) DO UPDATE SET record = excluded.record",
          {userId, changed});
    }
  });
  return changed;
}

void PostgresStore::CheckSigningKey(const std::string& fingerprint) {
  std::string noted;
  Transact([&](Connection& db) {
    // The first server to arrive stores its fingerprint under the one id the table allows, and for
    // later ones the insert does nothing. Reading the row back then gives each server the same
    // stored value to compare with its own.
    db.Run("INSERT INTO signing_key (id, fingerprint) VALUES (1, $1) ON CONFLICT (id) DO NOTHING",
           {fingerprint});
    noted = db.Run("SELECT fingerprint FROM signing_key WHERE id = 1").Text(0, 0);
  });
  // Compared after the commit, so a server refused here leaves the stored fingerprint as it was.
  if (noted != fingerprint) {
    throw std::runtime_error(
        "the key that signs tokens is not the one that the other servers of this database sign with: give "
        "every server a copy of the same key file");
  }
}

}  // namespace game_server

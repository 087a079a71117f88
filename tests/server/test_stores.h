#pragma once

// The stores that the server's tests run on, each test once on either: the SQLite file of the test and a
// database of its own in the one PostgreSQL cluster of the test program's run.

#include <string>

#include <gtest/gtest.h>

#include "postgres/postgres_cluster.h"

enum class StoreKind { kSqlite, kPostgres };

inline const auto kBothStores = testing::Values(StoreKind::kSqlite, StoreKind::kPostgres);

inline std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kSqlite ? "Sqlite" : "Postgres";
}

// On PostgreSQL, libpq's connection string of a new, empty database, so that tests stay apart; empty on
// SQLite, where each test has a folder of its own.
inline std::string NewTestDatabase(StoreKind kind) {
  if (kind == StoreKind::kSqlite) return {};
  static int databases = 0;
  return PostgresCluster::ForThisRun().NewDatabase("test_" + std::to_string(++databases));
}

// The server's settings, a JSON object, with the PostgreSQL database named in them when there is one.
inline std::string SettingsOn(std::string settings, const std::string& postgresql) {
  if (!postgresql.empty())
    settings.insert(settings.find('{') + 1, R"("store": {"postgresql": ")" + postgresql + R"("},)");
  return settings;
}

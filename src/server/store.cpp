/*
 * Derives a value's version from its bytes alone, so equal values get equal versions in either
 * store, and picks which store to open.
 */
#include "server/store.h"

#include <array>

#include <openssl/evp.h>

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace game_server {

std::string VersionOf(std::string_view value) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(value.data(), value.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // Keeps 16 of the digest's 32 bytes as 32 hex digits, high half first: 0xA7 gives a7.
  for (unsigned int i = 0; i < 16; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

std::unique_ptr<Store> OpenStore(const StoreOptions& options) {
  if (!options.postgresql.empty())
    return std::make_unique<PostgresStore>(options.postgresql, options.connections);
  return std::make_unique<SqliteStore>(options.sqliteFile);
}

}  // namespace game_server

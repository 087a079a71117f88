#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game_server {

// What a token says about its holder.
struct TokenClaims {
  std::string userId;
  std::string username;
  int64_t expires = 0;   // Unix seconds
  bool refresh = false;  // a refresh token, which only buys a new session
};

// Signs and checks tokens of three dot-separated base64url segments, HS256 over the first two.
class TokenSigner {
 public:
  explicit TokenSigner(std::string key) : _key(std::move(key)) {}

  // Reads the key at `path`, or makes one there that only its owner may read.
  static TokenSigner FromKeyFile(const std::filesystem::path& path);

  std::string Sign(const TokenClaims& claims) const;
  // Empty when the token is malformed, forged, of the wrong kind or expired at `now`.
  std::optional<TokenClaims> Check(std::string_view token, bool refresh, int64_t now) const;
  // Tells two keys apart without telling either.
  std::string Fingerprint() const;

 private:
  std::string Signature(std::string_view signedPart) const;

  std::string _key;
};

namespace base64url {
std::string Encode(std::string_view bytes);
// Empty when the text is not base64url.
std::optional<std::string> Decode(std::string_view text);
}  // namespace base64url

// Random bytes from the system's generator.
std::string RandomBytes(size_t count);
// A random identifier in the 36-character hyphenated form.
std::string RandomUuid();

}  // namespace game_server

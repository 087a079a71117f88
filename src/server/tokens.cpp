/*
 * Makes and checks HMAC-SHA256 signed tokens with a key kept as hex text in a file. The key is
 * read from the file, or made if there is none, and the signer then holds it. Signing turns the
 * claims into JSON, joins the encoded header and payload with a dot and appends the encoded
 * signature of that text. Checking recomputes the signature first and reads the payload once it
 * matches. Keys, token ids and UUIDs draw on the same random source, which throws when it fails.
 */
#include "server/tokens.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <nlohmann/json.hpp>

namespace game_server {
namespace {

constexpr size_t kKeyBytes = 32;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // Read as unsigned, so that the shift cannot give a negative index: 0xAF gives 10 and 15,
  // written "af".
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// Takes what Hex writes, lower-case digits in pairs. Empty text gives an empty key, which
// FromKeyFile turns away by its length.
std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += char(high * 16 + low);
  }
  return bytes;
}

// O_EXCL makes the open fail if the file exists by now, so a key that appeared in the meantime is
// not overwritten.
std::string MakeKeyFile(const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const std::string key = RandomBytes(kKeyBytes);
  const std::string text = Hex(key) + "\n";
  // Created owner-only from the start, so the key is never readable by others, not even for a moment.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) throw std::runtime_error("cannot create the key file " + path.string());
  // A short write counts as a failure, and fsync puts the key on disk before a token is signed
  // with it.
  const bool written = write(file, text.data(), text.size()) == ssize_t(text.size()) && fsync(file) == 0;
  close(file);
  if (!written) throw std::runtime_error("cannot write the key file " + path.string());
  return key;
}

}  // namespace

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
  return bytes;
}

std::string RandomUuid() {
  std::string bytes = RandomBytes(16);
  // Sets the version 4 and variant bits of a standard UUID: 0xAB in byte 6 becomes 0x4B, and 0xFF
  // in byte 8 becomes 0xBF.
  bytes[6] = char((bytes[6] & 0x0f) | 0x40);
  bytes[8] = char((bytes[8] & 0x3f) | 0x80);
  const std::string hex = Hex(bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string base64url::Encode(std::string_view bytes) {
  std::string text;
  uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    // Bits shifted off the top are already written, since at most 12 are pending here.
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text += kAlphabet[(buffer >> bits) & 63];
    }
  }
  // The 2 or 4 bits left over are filled up with zeros on the right, without '=' padding: the byte
  // 0xFF gives "_w".
  if (bits > 0) text += kAlphabet[(buffer << (6 - bits)) & 63];
  return text;
}

std::optional<std::string> base64url::Decode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  std::string bytes;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    buffer = (buffer << 6) | uint32_t(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += char((buffer >> bits) & 0xff);
    }
  }
  // Fewer than 8 leftover bits are dropped unread, so "_w" and "_x" both decode to 0xFF.
  return bytes;
}

TokenSigner TokenSigner::FromKeyFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return TokenSigner(MakeKeyFile(path));
  // A key left readable by others is taken back to its owner.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               error);
  std::ifstream file(path);
  std::string text;
  std::getline(file, text);
  const std::optional<std::string> key = FromHex(text);
  // A longer key is accepted; a shorter one, an empty file or a stray character is not.
  if (!key || key->size() < kKeyBytes)
    throw std::runtime_error("the key file " + path.string() + " is damaged");
  return TokenSigner(*key);
}

// Returns the 32 raw bytes of the digest, which Encode turns into 43 characters.
std::string TokenSigner::Signature(std::string_view signedPart) const {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  HMAC(EVP_sha256(), _key.data(), int(_key.size()), reinterpret_cast<const unsigned char*>(signedPart.data()),
       signedPart.size(), digest.data(), &length);
  return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

std::string TokenSigner::Fingerprint() const { return Hex(Signature("doubleton-server key fingerprint")); }

std::string TokenSigner::Sign(const TokenClaims& claims) const {
  nlohmann::json payload = {{"uid", claims.userId}, {"usn", claims.username}, {"exp", claims.expires}};
  // Each token is unique, even two of one holder made in the same second.
  payload["tid"] = base64url::Encode(RandomBytes(9));
  // Left out of session tokens; Check reads a missing "rfs" as false.
  if (claims.refresh) payload["rfs"] = true;
  // The replace handler swaps invalid UTF-8 in a name for a substitute character, where dump would
  // otherwise throw.
  const std::string signedPart =
      base64url::Encode(R"({"alg":"HS256","typ":"JWT"})") + "." +
      base64url::Encode(payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return signedPart + "." + base64url::Encode(Signature(signedPart));
}

std::optional<TokenClaims> TokenSigner::Check(std::string_view token, bool refresh, int64_t now) const {
  const size_t firstDot = token.find('.');
  const size_t lastDot = token.rfind('.');
  if (firstDot == std::string_view::npos || firstDot == lastDot) return std::nullopt;
  // The signature is compared as the text that Sign writes, so that no other spelling of the same bytes,
  // such as one with its unused low bits set or with padding, passes for it.
  const std::string_view signature = token.substr(lastDot + 1);
  const std::string expected = base64url::Encode(Signature(token.substr(0, lastDot)));
  // The lengths must agree first, because CRYPTO_memcmp reads that many bytes from both sides. Its
  // time does not depend on where they differ.
  if (signature.size() != expected.size() ||
      CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  const std::optional<std::string> payload =
      base64url::Decode(token.substr(firstDot + 1, lastDot - firstDot - 1));
  if (!payload) return std::nullopt;
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
  const nlohmann::json claims = nlohmann::json::parse(*payload, nullptr, false);
  // A claim of the wrong type makes the token one that this server did not make.
  const auto typed = [&claims](const char* name, bool (nlohmann::json::*is)() const noexcept) {
    return !claims.contains(name) || (claims[name].*is)();
  };
  // The order matters: indexing a const object by a missing key is undefined, so contains comes
  // before each lookup.
  if (!claims.is_object() || !claims.contains("uid") || !claims["uid"].is_string() ||
      !claims.contains("exp") || !claims["exp"].is_number_integer() ||
      !typed("usn", &nlohmann::json::is_string) || !typed("rfs", &nlohmann::json::is_boolean)) {
    return std::nullopt;
  }
  const bool isRefresh = claims.value("rfs", false);
  if (isRefresh != refresh) return std::nullopt;
  TokenClaims result{.userId = claims["uid"].get<std::string>(),
                     .username = claims.value("usn", std::string()),
                     .expires = claims["exp"].get<int64_t>(),
                     .refresh = isRefresh};
  // A token that expires at 100 passes at 99 and fails at 100.
  if (result.expires <= now) return std::nullopt;
  return result;
}

}  // namespace game_server

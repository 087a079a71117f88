#include "core/persistence/server_copies_data.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/data/archive.h"
#include "engine/data/json.h"

namespace {

// One write waits behind the one in flight, so a few suffice; more are only values that never went out.
constexpr size_t kMaxSent = 8;

// The same for a value however the server spaces its JSON.
std::string Fingerprint(std::string_view value) {
  const std::optional<Json> json = Json::TryParse(value);
  const std::string text = json ? json->Dump() : std::string(value);
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : text) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace

void ServerCopiesData::Copy::Fields(Archive& archive) {
  archive("_version", version);
  archive("_sent", sent);
}

bool ServerCopiesData::IsOwnCopy(const std::string& key, std::string_view value,
                                 const std::string& version) const {
  const auto copy = _copies.find(key);
  if (copy == _copies.end()) return false;
  if (!version.empty() && copy->second.version == version) return true;
  return std::ranges::find(copy->second.sent, Fingerprint(value)) != copy->second.sent.end();
}

void ServerCopiesData::NoteSent(const std::string& key, std::string_view value) {
  std::vector<std::string>& sent = _copies[key].sent;
  sent.push_back(Fingerprint(value));
  if (sent.size() > kMaxSent) sent.erase(sent.begin());
  SetDirty();
}

bool ServerCopiesData::Settle(Copy& copy, std::string_view value) {
  const auto found = std::ranges::find(copy.sent, Fingerprint(value));
  if (found == copy.sent.end()) return false;
  copy.sent.erase(copy.sent.begin(), found + 1);
  return true;
}

void ServerCopiesData::Confirm(const std::string& key, std::string_view value, const std::string& version) {
  Copy& copy = _copies[key];
  copy.version = version;
  Settle(copy, value);
  SetDirty();
}

void ServerCopiesData::Seen(const std::string& key, std::string_view value, const std::string& version) {
  Copy& copy = _copies[key];
  // A copy that another device wrote has overtaken what this one sent, which the server will refuse.
  if (copy.version != version && !Settle(copy, value)) copy.sent.clear();
  copy.version = version;
  SetDirty();
}

void ServerCopiesData::Fields(Archive& archive) { archive("_copies", _copies); }

// Only the newest sends can still be answered; a longer list, from an edited file, would be searched and
// written again with every send.
void ServerCopiesData::Loaded() {
  for (auto& [key, copy] : _copies) {
    if (copy.sent.size() > kMaxSent)
      copy.sent.erase(copy.sent.begin(), copy.sent.end() - static_cast<std::ptrdiff_t>(kMaxSent));
  }
}

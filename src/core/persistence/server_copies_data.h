#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/persistent_data.h"

class Archive;

// What this device knows of the server's copies of the objects that its record mirrors: the version it last
// wrote or read of each, and the values it has sent since without hearing back. It is kept in the record
// whose values the objects carry, so that it is on the disk with them, and a record that was lost or made
// afresh knows of no copy: the server's is then merged in again.
class ServerCopiesData : public PersistentBaseData {
 public:
  // Whether the server's copy, as it stands, is one that this device wrote or has read already.
  bool IsOwnCopy(const std::string& key, std::string_view value, const std::string& version) const;

  // Whether this device has written or read a copy of the object: if the server has none now, it lost it.
  bool Knows(const std::string& key) const { return _copies.contains(key); }

  // Makes the server's copy of the object one to merge again, as when the value that it mirrors was lost
  // here.
  void Forget(const std::string& key) { _copies.erase(key); }

  // Before a value goes to the server.
  void NoteSent(const std::string& key, std::string_view value);
  // The server took `value` as `version`; what was sent before it is settled too.
  void Confirm(const std::string& key, std::string_view value, const std::string& version);
  // The server's copy, read, has been merged into the record or stood aside for it.
  void Seen(const std::string& key, std::string_view value, const std::string& version);

  void Fields(Archive& archive) override;
  void Loaded() override;

 private:
  void InternalReset() override { _copies.clear(); }

  struct Copy {
    std::string version;
    // Fingerprints of the values sent since, oldest first.
    std::vector<std::string> sent;
    void Fields(Archive& archive);
  };

  // Drops the value's fingerprint and those sent before it; false if it was not there.
  static bool Settle(Copy& copy, std::string_view value);

  std::map<std::string, Copy> _copies;
};

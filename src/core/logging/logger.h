#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/system.h"
#include "engine/base/math.h"

class Archive;

// Prints, on the publisher's test channel only, the lines of the tags that assets/tuning/Logger.json enables.
class Logger : public AssetSystem {
 public:
  // One configured tag.
  struct TagEntry {
    std::string Tag;
    bool Enabled = false;
    ::Color Color;

    void Fields(Archive& archive);
  };

  void Log(std::string_view tag, std::string_view message) const;

  void OnEnabled() override;
  void Fields(Archive& archive);

 private:
  std::vector<TagEntry> _tags;
  std::map<std::string, TagEntry, std::less<>> _tagEntriesDictionary;
};

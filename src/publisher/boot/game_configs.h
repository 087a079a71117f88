#pragma once

#include <string>
#include <vector>

class Archive;

// What one distribution channel offers: an entry of gameconfig.json.
struct ChannelConfig {
  void Fields(Archive& archive);

  std::string channel;  // "def" names the fallback entry.
  int initCoin = 0;
  int initGems = 0;
  bool iap = true;
  bool skipIAP = false;
  bool notify = true;
  bool oppoHutui = false;
  bool allUnlock = false;
  bool wxLogin = false;
  bool skipAd = false;
  bool skipPlaqueAd = false;
  bool tool = false;
  std::string contact_us;
  bool OpenMoreGame = false;
};

// The root of gameconfig.json.
class GameConfigs {
 public:
  // The current channel's entry; the defaults until the file has been read.
  static ChannelConfig channelConfig();

  void Fields(Archive& archive);

  // The entry of the SDK's channel, else the fallback. Chosen once for the run.
  const ChannelConfig& GetConfigOfChannel() const;
  // The "def" entry, else the defaults.
  ChannelConfig defaultChannelConfig() const;

  std::vector<ChannelConfig> configs;

 private:
  const ChannelConfig* Find(const std::string& channel) const;
};

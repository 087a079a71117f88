/*
 * Picks the settings of the current distribution channel from the list that NetServe reads, and
 * keeps that choice for the run. Callers use channelConfig, which copes with a list that has not
 * arrived yet. The Fields methods name the JSON members and also serve to write the chosen entry
 * to the log.
 */
#include "publisher/boot/game_configs.h"

#include "core/logging/log.h"
#include "engine/base/global.h"
#include "engine/data/archive.h"
#include "publisher/boot/net_serve.h"
#include "publisher/sdk/platform.h"
#include "publisher/utils/text.h"

namespace {

struct ChosenEntry {
  // Empty until the first choice is made.
  std::optional<ChannelConfig> entry;
};

}  // namespace

void ChannelConfig::Fields(Archive& archive) {
  archive("channel", channel);
  archive("initCoin", initCoin);
  archive("initGems", initGems);
  archive("iap", iap);
  archive("skipIAP", skipIAP);
  archive("notify", notify);
  archive("oppoHutui", oppoHutui);
  archive("allUnlock", allUnlock);
  archive("wxLogin", wxLogin);
  archive("skipAd", skipAd);
  archive("skipPlaqueAd", skipPlaqueAd);
  archive("tool", tool);
  archive("contact_us", contact_us);
  archive("OpenMoreGame", OpenMoreGame);
}

void GameConfigs::Fields(Archive& archive) { archive("configs", configs); }

ChannelConfig GameConfigs::channelConfig() {
  const auto& gameConfig = NetServe::GetState().gameConfig;
  // Defaults returned here are not kept, so a call made too early does not fix the choice.
  return gameConfig ? gameConfig->GetConfigOfChannel() : ChannelConfig();
}

const ChannelConfig& GameConfigs::GetConfigOfChannel() const {
  auto& chosen = Global<ChosenEntry>().entry;
  // The choice is shared by all GameConfigs objects, so a list loaded later does not change it.
  if (chosen) return *chosen;

  const std::string channel = Platform::GetChannel();
  const ChannelConfig* own = Find(channel);
  chosen = own ? *own : defaultChannelConfig();
  FDebug::debug::LogError("@@@@@@@ set current config: channel " + channel +
                          " config : " + records::Write(*chosen).Dump());
  return *chosen;
}

ChannelConfig GameConfigs::defaultChannelConfig() const {
  const ChannelConfig* fallback = Find("def");
  return fallback ? *fallback : ChannelConfig();
}

// Of two entries for one channel, the later holds.
const ChannelConfig* GameConfigs::Find(const std::string& channel) const {
  // A blank channel finds nothing, even if an entry has a blank name, and so leads to the
  // fallback.
  if (Kx::IsBlank(channel)) return nullptr;
  // Searches from the end: in "def", "oppo", "oppo" the third entry is found.
  const auto found = std::find_if(configs.rbegin(), configs.rend(),
                                  [&](const ChannelConfig& entry) { return entry.channel == channel; });
  return found == configs.rend() ? nullptr : &*found;
}

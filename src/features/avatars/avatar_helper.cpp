/*
 * Chooses a sprite for a player by trying sources in turn until one gives a picture. The local
 * player's own setting ends the search at once; for others a download comes first, then two atlas
 * lookups, then a face computed from the user id.
 */
#include "features/avatars/avatar_helper.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "features/avatars/facebook_avatar_service.h"
#include "publisher/utils/text.h"

namespace _Game::Features::WeeklyRace {
namespace {

// Every edition of the game hashes ids this way, so a player has the same face on all of them.
int32_t HashOf(const std::string& userId) {
  uint32_t lanes[] = {5381, 5381};
  const std::u16string units = Kx::ToUtf16(userId);
  // Units at even positions feed one lane and those at odd positions the other. The input is
  // UTF-16 units, not UTF-8 bytes; changing either would give players other default faces.
  for (size_t i = 0; i < units.size() && units[i] != 0; ++i) lanes[i % 2] = (lanes[i % 2] * 33) ^ units[i];
  return int32_t(lanes[0] + lanes[1] * 1566083941u);
}

// The name comes from another player, so it must not lead out of the atlas.
Sprite FindInAtlas(const std::string& atlas, const std::string& name) {
  if (atlas.empty() || name.empty() || name.find('/') != name.npos) return {};
  return Sprite::Find(atlas + "/" + name);
}

}  // namespace

Sprite AvatarHelper::GetAvatarNameFromUserId(const std::optional<std::string>& userId,
                                             const std::string& avatarsAtlas) {
  if (!userId) return {};
  // Widened before abs, because the lowest int32 has no positive counterpart. A hash of -36 gives
  // 36 % 35 + 1 = 2, so "avatarFace2"; the range is 1 to 35.
  const int64_t face = std::abs(int64_t(HashOf(*userId))) % MAX_AVATARS_COUNT + 1;
  return FindInAtlas(avatarsAtlas, fmt::format("avatarFace{0}", face));
}

Task<Sprite> AvatarHelper::GetPlayerAvatarFromData(Nakama::ApiPlayerData playerData, std::string avatarsAtlas,
                                                   bool isPlayer) {
  if (isPlayer) co_return GetMyAvatar();

  Sprite picture;
  if (playerData.avatarUrl.starts_with("http://")) {
    const auto service = Orvalis::ServiceLocator::GetService<Src::Services::FacebookAvatarService>();
    picture = co_await service->GetLoadedAvatarSprite(playerData.avatarUrl);
  }
  // An address whose download failed contains slashes, so FindInAtlas rejects it and avatarId is
  // tried next.
  if (!picture) picture = FindInAtlas(avatarsAtlas, playerData.avatarUrl);
  if (!picture) picture = FindInAtlas(avatarsAtlas, playerData.avatarId);
  co_return picture ? picture : GetAvatarNameFromUserId(playerData.userId, avatarsAtlas);
}

Sprite AvatarHelper::GetMyAvatar() {
  return GameData::Get().GetAvatarSprite(PlayerData::Current().GetSettingsData().PlayerAvatar());
}

}  // namespace _Game::Features::WeeklyRace

#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/render/sprite.h"
#include "online/backend/client/api_race.h"

namespace _Game::Features::WeeklyRace {

// Picks the picture that a player is shown with. An atlas is a folder of sprites; empty means none.
class AvatarHelper {
 public:
  static constexpr int MAX_AVATARS_COUNT = 35;
  static constexpr const char* kAvatarsAtlas = "avatars";

  // One of the default faces, always the same for one id.
  static Sprite GetAvatarNameFromUserId(const std::optional<std::string>& userId,
                                        const std::string& avatarsAtlas);
  // In this order: the local player's choice, a download, the atlas picture named, the default face.
  static Task<Sprite> GetPlayerAvatarFromData(Nakama::ApiPlayerData playerData, std::string avatarsAtlas,
                                              bool isPlayer);
  static Sprite GetMyAvatar();
};

}  // namespace _Game::Features::WeeklyRace

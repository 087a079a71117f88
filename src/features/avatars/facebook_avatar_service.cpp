/*
 * Serves finished sprites from one map and lets requests for a path still loading share the task
 * in the other.
 */
#include "features/avatars/facebook_avatar_service.h"

#include "engine/system/http.h"

namespace _Game::Src::Services {

Task<Sprite> FacebookAvatarService::GetLoadedAvatarSprite(std::string path) {
  if (const auto loaded = avatarByPath.find(path); loaded != avatarByPath.end()) co_return loaded->second;
  Task<Sprite>& latest = tasksByPath[path];
  if (latest.IsDone()) latest = LoadAvatarAndCache(path);
  // Copied because Dispose can clear tasksByPath during the wait, which would leave the reference
  // dangling.
  const Task<Sprite> download = latest;
  co_return co_await download;
}

Task<Sprite> FacebookAvatarService::LoadAvatarAndCache(std::string path) {
  const Ref<FacebookAvatarService> self = this;
  const HttpResponse response = co_await http::Get(path);
  std::optional<Bitmap> picture = response.Ok() ? Bitmap::DecodePng(response.body) : std::nullopt;
  // Nothing is cached on failure, so a later request starts over.
  if (!picture || !self) co_return Sprite();
  co_return avatarByPath[path] = Sprite(Texture(std::move(*picture)));
}

}  // namespace _Game::Src::Services

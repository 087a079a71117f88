#pragma once

#include <map>
#include <string>

#include "core/services/service.h"
#include "engine/async/task.h"
#include "engine/base/object.h"
#include "engine/render/sprite.h"

namespace _Game::Src::Services {

// Turns picture addresses into sprites. Each is downloaded once and kept for the life of the app.
class FacebookAvatarService : public Object, public Orvalis::IService, public Orvalis::IDisposableService {
 public:
  void Init(std::function<void()> /*onSystemInit*/) override {}
  bool IsReady() const override { return true; }
  void OnAllSystemsReady() override {}
  void OnReloadingGame() override {}
  void Dispose() override { tasksByPath.clear(); }

  // Null if the download fails; the next request then tries again.
  Task<Sprite> GetLoadedAvatarSprite(std::string path);

 private:
  Task<Sprite> LoadAvatarAndCache(std::string path);

  std::map<std::string, Sprite> avatarByPath;
  std::map<std::string, Task<Sprite>> tasksByPath;
};

}  // namespace _Game::Src::Services

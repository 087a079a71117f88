#include "level/backgrounds/episode_background.h"

#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/flat_renderers.h"
#include "level/backgrounds/background_texture_loader.h"
#include "level/level_messages.h"

namespace {

constexpr float kDistance = 80;
constexpr float kRoomToShake = 1.03f;
constexpr int kSortingOrder = -1000;

}  // namespace

EpisodeBackground::EpisodeBackground(Camera& camera) : _camera(camera) {}

void EpisodeBackground::OnCreated() {
  GetNode().SetLocalPosition({0, 0, kDistance}).SetLayer(Layers::BOARD_BACKGROUND_IMAGE_INT);
  _spriteRenderer = GetNode().Add<SpriteRenderer>();
  _spriteRenderer->SetSortingOrder(kSortingOrder);
  ShowCurrent();
  Own(broker::Subscribe<GlobalGameMessages::GameplayMessages::LevelLoadedMessage>([this] { ShowCurrent(); }));
  Own(display::Resized().Subscribe([this] { CoverView(); }));
}

// The loader lets go of the picture once the level is loaded; what is shown then stays.
void EpisodeBackground::ShowCurrent() {
  if (const Sprite& current = GameData::Get().BgLoader().CurrentBackground())
    _spriteRenderer->SetSprite(current);
  _spriteRenderer->SetEnabled(bool(_spriteRenderer->GetSprite()));
  CoverView();
}

void EpisodeBackground::CoverView() {
  if (!_spriteRenderer->GetSprite()) return;
  const Vec2 picture = _spriteRenderer->GetSprite().Size();
  const Vec2 view = Vec2(_camera->DrawnAspect(), 1) * _camera->ViewHeight(kDistance) * kRoomToShake;
  _spriteRenderer->SetSize(picture * std::max(view.x / picture.x, view.y / picture.y));
}

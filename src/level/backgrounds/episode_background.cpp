#include "level/backgrounds/episode_background.h"

#include <algorithm>
#include <cmath>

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
// Past this many copies on each side, an even wider window crops the picture's sky and ground instead.
constexpr int kMaxCopiesASide = 3;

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

// The picture is drawn tall, sky above and ground below, and always shows whole from top to bottom, so that a
// wide window keeps the ground behind the board. Where the window is wider than the picture, copies lie
// beside it, every other one mirrored, so that the hills run on without a seam.
void EpisodeBackground::CoverView() {
  const Sprite& sprite = _spriteRenderer->GetSprite();
  if (!sprite) return;
  const Vec2 picture = sprite.Size();
  const Vec2 view = Vec2(_camera->DrawnAspect(), 1) * _camera->ViewHeight(kDistance) * kRoomToShake;
  const Vec2 size = picture * std::max(view.y / picture.y, view.x / (picture.x * (1 + 2 * kMaxCopiesASide)));
  _spriteRenderer->SetSize(size);
  const int copiesASide = std::clamp(int(std::ceil((view.x / size.x - 1) / 2)), 0, kMaxCopiesASide);
  while (std::ssize(_copies) < 2 * copiesASide) AddCopy();
  for (int i = 0; i < std::ssize(_copies); ++i) {
    SpriteRenderer& copy = *_copies[i];
    const int step = i / 2 + 1;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    copy.SetEnabled(step <= copiesASide);
    copy.SetSprite(sprite);
    copy.SetSize(size);
    copy.GetNode()
        .SetLocalPosition({side * float(step) * size.x, 0, 0})
        .SetLocalScale({step % 2 == 1 ? -1.0f : 1.0f, 1, 1});
  }
}

SpriteRenderer& EpisodeBackground::AddCopy() {
  Node& node = GetNode().AddChild("Copy");
  node.SetLayer(Layers::BOARD_BACKGROUND_IMAGE_INT);
  SpriteRenderer& copy = node.Add<SpriteRenderer>();
  copy.SetSortingOrder(kSortingOrder);
  _copies.emplace_back(copy);
  return copy;
}

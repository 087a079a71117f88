/*
 * Compares and averages colours, cuts and pastes bitmaps, and plays one-off particle effects.
 * SimilarTo rests on Minus and Magnitude, and Crop is a Copy at a negative position, so a change
 * to a helper reaches its callers.
 */
#include "core/utils/picture_extensions.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

namespace EngineExtensions {

Color Minus(Color c1, Color c2) {
  const Vec4 difference = glm::abs(c1.ToVec4() - c2.ToVec4());
  return {difference.r, difference.g, difference.b, difference.a};
}

float Magnitude(Color color) { return (color.r + color.g + color.b + color.a) / 4; }

// Opaque red against opaque black differs by (1, 0, 0, 0), a magnitude of 0.25. The comparison is
// strict, so a margin of 0 rejects even equal colours.
bool SimilarTo(Color c1, Color c2, float margin) { return Magnitude(Minus(c1, c2)) < margin; }

int GetGreyscale(Color color) { return math::RoundToInt((color.r + color.g + color.b) * 255) / 3; }

Bitmap GetFrame(Camera& camera) {
  camera.Render();
  return camera.target.ReadPixels();
}

Bitmap ToPixel(Color color) { return Bitmap(1, 1, color); }

Color GetAverageColor(const Bitmap& picture) {
  glm::dvec4 sum(0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) sum += picture.Pixel(x, y).ToVec4();
  }
  // The divisor is at least 1, so an empty picture gives black instead of dividing by zero.
  const Vec4 mean = sum / std::max<double>(1, picture.width * picture.height);
  return {mean.r, mean.g, mean.b, 1};
}

Bitmap Crop(const Bitmap& picture, Rect rect) {
  Bitmap cropped(static_cast<int>(rect.width), static_cast<int>(rect.height));
  Copy(cropped, picture, -glm::ceil(rect.Min()));
  return cropped;
}

void Copy(Bitmap& picture, const Bitmap& other, Vec2 position) {
  const Vec2Int corner(position);
  // Turns a row from the bottom into one from the top: 20 rows placed at y 10 in a picture 100
  // high start at row 70.
  picture.Paste(other, corner.x, picture.height - corner.y - other.height);
}

Sprite ToSprite(const Texture& texture) { return texture ? Sprite(texture) : Sprite(); }

}  // namespace EngineExtensions

namespace {

Task<> DestroyWhenPlayedOut(Ref<ParticleSystem> fx, Action onFinish) {
  co_await WaitWhile([fx] { return fx->IsPlaying(); });
  fx->GetNode().Destroy();
  CallIfSet(onFinish);
}

}  // namespace

void ParticlesExtensions::PlayAndDestroyOnFinish(ParticleSystem& fx, Action onFinish) {
  // Play comes first, because the task stops waiting as soon as IsPlaying is false.
  fx.Play();
  fx.StartLasting(DestroyWhenPlayedOut(fx, std::move(onFinish)));
}

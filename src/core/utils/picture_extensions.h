#pragma once

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

class Camera;
class ParticleSystem;

namespace EngineExtensions {

// The absolute difference of each channel, and the mean of the four channels.
Color Minus(Color c1, Color c2);
float Magnitude(Color color);
bool SimilarTo(Color c1, Color c2, float margin);
// From 0 to 255.
int GetGreyscale(Color color);

// Draws the camera into its target and reads that back.
Bitmap GetFrame(Camera& camera);
Bitmap ToPixel(Color color);
// Opaque, whatever the picture's alpha.
Color GetAverageColor(const Bitmap& picture);
// These two count rows from the bottom.
Bitmap Crop(const Bitmap& picture, Rect rect);
void Copy(Bitmap& picture, const Bitmap& other, Vec2 position);
// Null for no texture.
Sprite ToSprite(const Texture& texture);

}  // namespace EngineExtensions

namespace ParticlesExtensions {

// Destroys the system's node, then calls `onFinish`, once it has played out.
void PlayAndDestroyOnFinish(ParticleSystem& fx, Action onFinish = nullptr);

}  // namespace ParticlesExtensions

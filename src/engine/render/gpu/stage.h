#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/object.h"
#include "engine/render/gpu/device.h"
#include "engine/render/gpu/still_layer.h"
#include "engine/render/material.h"

class Camera;
class Drawable;
class Renderer;

namespace render {

// All that there is to draw: the live cameras and drawables, and this frame's direct mesh draws.
class Stage {
 public:
  struct Entry {
    const Drawable* drawable = nullptr;
    const Renderer* renderer = nullptr;  // The same object, if it is one.
    bool inCanvas = false;               // A renderer on or below a canvas's node, which the canvas draws.
  };
  struct DirectDraw {
    Mesh mesh;
    Material material;
    Mat4 localToWorld;
    ShaderValues values;
    int layer = 0;
  };

  Stage();

  // Draws the camera's picture, through its image effect if it has one. Needs a GL context.
  void Draw(const Camera& camera, const Surface& surface);

  std::vector<Ref<Camera>> cameras;
  std::map<uint64_t, Entry> drawables;  // In the order in which they first turned live.
  uint64_t lastSerial = 0;
  bool drawablesChanged = true;  // Since `inCanvas` was last worked out.
  std::vector<DirectDraw> directDraws;

 private:
  // `clear` is the colour that the surface was cleared to, if the camera cleared it.
  void DrawScene(const Camera& camera, const Surface& surface, std::optional<Color> clear) const;
  // Works out again which renderers lie within canvases, once the drawables or the tree have changed.
  void FindRenderersInCanvases();

  Subscription _newFrame;
  uint64_t _parentChangesSeen = 0;
  Texture _effectSource;
  Texture _effectResult;
  // Drawing changes no game state, but a camera keeps what did not move.
  mutable std::map<const Camera*, StillLayer> _stillLayers;
};

// Covers the surface with the texture, by way of the material.
void DrawFullSurface(const Texture& source, const Surface& surface, const Material& material);

}  // namespace render

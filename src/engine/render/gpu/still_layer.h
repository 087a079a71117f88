#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/gpu/batch.h"

namespace render {

// What a camera's opaque meshes drew, for as long as they stay as they were: a town under a still camera
// is drawn once, and then copied back with its depth, over which whatever moved is drawn as usual. A
// software driver pays for every triangle, while the copy costs no more than one layer.
class StillLayer {
 public:
  // Given the opaque batches in their order, draws or copies back those that stood still since the last
  // frame, into the bound `surface`, which the camera cleared to `clear`. Answers the batches left to draw.
  std::vector<const Batch*> Draw(std::span<const Batch* const> opaque, const View& view,
                                 const Surface& surface, Color clear);
  // Under a cover, where nobody sees `surface`: draws what stood still into the picture, some thousands of
  // triangles a frame, so that the first frame that shows the camera copies it back rather than drawing it
  // all, and the next one keeping it. The batches are still to be drawn hidden, as usual. Until the picture
  // is whole the frame counts as one that left out something hidden, so that a cover waits for it.
  void KeepHidden(std::span<const Batch* const> opaque, const View& view, const Surface& surface,
                  Color clear);
  // Has the driver build the code of a copy into the window, so that the first frame to copy does not wait
  // for it. Needs a GL context; draws into the window, which the next frame clears.
  static void PrepareDriver();

 private:
  // All that a batch's picture depends on, apart from the view and the global values.
  struct Snapshot {
    bool operator==(const Snapshot&) const = default;

    BatchKey key;
    ShaderValues materialValues;
    std::vector<Vec4> instances;
  };
  // All that the picture of all of them depends on.
  struct Scene {
    bool operator==(const Scene&) const = default;

    Mat4 viewProjection = Mat4(1);
    std::array<Vec3, 4> camera{};  // Position, right, up, forward.
    Vec4 projection{0};            // The size, the scale, whether orthographic.
    Color clear;
    ShaderValues globals;
    std::vector<Snapshot> still;
  };

  // The camera's opaque batches, parted into those that stood still since the last frame and the others.
  struct Parted {
    Scene scene;
    std::vector<const Batch*> still;
    std::vector<const Batch*> live;
  };

  static bool MayKeep(const Batch& batch);
  static Snapshot SnapshotOf(const Batch& batch);
  Parted Part(std::span<const Batch* const> opaque, const View& view, Color clear);
  // Whether copying back what stood still pays, and can be done under what is left to draw.
  bool Copyable(const Parted& parted) const;
  bool Fits(const View& view) const;
  void StartPicture(const Scene& scene, const View& view);
  void Keep(const Scene& scene, std::span<const Batch* const> batches, const View& view);
  bool CopyBack(const Surface& surface);

  std::vector<Snapshot> _lastFrame;
  Scene _lastScene;
  Scene _kept;
  Texture _picture;
  // Under a cover, the scene whose still batches go into the picture a part a frame, and how many are in.
  Scene _keeping;
  size_t _keptHidden = 0;
  bool _refused = false;
  // About a sixth of a second at 60 frames a second.
  static constexpr int kFramesOfRestBeforeKeeping = 10;
  // Where the camera looked from, and how.
  struct Viewpoint {
    bool operator==(const Viewpoint&) const = default;

    Mat4 viewProjection;
    std::array<Vec3, 4> camera;
    Vec4 projection;
  };
  std::optional<Viewpoint> _lastViewpoint;
  // Frames in a row whose view was that of the frame before.
  int _framesViewStood = 0;
};

}  // namespace render

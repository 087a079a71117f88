#pragma once

#include <deque>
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
  // How far beyond each edge of its view its camera keeps the picture, as a share of the view: for one that
  // pans (see `Camera::pans`), for the frames that follow.
  void SetReach(float share) { _reach = share; }
  // The view that its camera is on its way to, as the town's at the end of a level-up, or none: a picture
  // of it is drawn ahead, some of it a frame, under a cover and after it, and taken over once the picture in
  // use no longer serves the view on the way there.
  void HeadFor(std::optional<View> rest);
  // For a camera that pans, the view to cull its opaque meshes against: the kept picture's, with its margin,
  // while the view overlaps it, and as far beyond as the view has gone, so that what stood still in the
  // world still holds the same meshes once the view has moved; otherwise the view itself with a margin.
  std::optional<View> CullingView(const View& view) const;
  // Given the opaque batches in their order, draws or copies back those that stood still since the last
  // frame, into the bound `surface`, which the camera cleared to `clear`. Answers the batches left to draw.
  std::vector<const Batch*> Draw(std::span<const Batch* const> opaque, const View& view,
                                 const Surface& surface, Color clear);
  // Under a cover, where nobody sees `surface`: draws what stood still into the picture, some thousands of
  // triangles a frame, so that the first frame that shows the camera copies it back rather than drawing it
  // all, and the next one keeping it. The batches are still to be drawn hidden, as usual. Until the view's
  // part of the picture is whole the frame counts as one that left out something hidden, so that a cover
  // waits for it; its margin may follow in sight.
  void KeepHidden(std::span<const Batch* const> opaque, const View& view, const Surface& surface,
                  Color clear);
  // Has the driver build the code of a copy into the window, so that the first frame to copy does not wait
  // for it. Needs a GL context; draws into the window, which the next frame clears.
  static void PrepareDriver();
  // Drops the picture, for the next camera that keeps one of its size to draw into: a camera that goes, as
  // the town's on the way into a level, lets go of it.
  void LetGo();

 private:
  // All that a batch's picture depends on, apart from the view and the global values.
  struct Snapshot {
    bool operator==(const Snapshot&) const = default;

    BatchKey key;
    ShaderValues materialValues;
    std::vector<Vec4> instances;
  };
  // All that the picture of all of them depends on, but where the view stands: a view moved by whole
  // pixels within its plane sees the same picture, shifted.
  struct Scene {
    bool operator==(const Scene&) const = default;

    std::array<Vec3, 3> axes{};  // Right, up, forward.
    Vec4 projection{0};          // The size, the scale, whether orthographic.
    Color clear;
    ShaderValues globals;
    std::vector<Snapshot> still;
  };

  // The camera's opaque batches, parted into those that stood still since the last frame and the others.
  struct Parted {
    Scene scene;
    std::vector<const Batch*> still;
    std::vector<const Batch*> live;
    // Of the still ones, those that stood for a rest's worth of frames.
    std::vector<const Batch*> rested;
  };

  // What the picture holds of one batch: its instances, each with the pixels of the picture that it may
  // cover.
  struct KeptBatch {
    BatchKey key;
    ShaderValues materialValues;
    std::vector<Vec4> instances;
    std::vector<Vec4> spheres;
    std::vector<Rect> areas;
  };
  // This frame's opaque batches against the picture.
  struct Matched {
    // For each kept batch, this frame's instances of it that the picture holds, or null.
    std::vector<const Batch*> inPicture;
    std::deque<Batch> pictureParts;
    // What the picture lacks, to be drawn over it.
    std::vector<const Batch*> live;
    std::deque<Batch> liveParts;
    // The kept batches' instances that have changed or gone since.
    std::vector<std::pair<size_t, size_t>> gone;
    // Of what is drawn over the picture, what stood still since the last frame.
    std::vector<const Batch*> standing;
  };

  static bool MayKeep(const Batch& batch);
  static Snapshot SnapshotOf(const Batch& batch);
  Parted Part(std::span<const Batch* const> opaque, const View& view, Color clear);
  // Whether copying back what stood still pays, and can be done under what is left to draw.
  bool Copyable(const Parted& parted) const;
  Vec2Int MarginOf(const View& view) const;
  bool Fits(const View& view) const;
  // How far, in whole pixels, the view has moved within its plane since the picture's, if that is all
  // that it did.
  std::optional<Vec2Int> ShiftOf(const View& view) const;
  // How a view that has zoomed since the picture, and perhaps moved, sees it: each of its pixels is the
  // picture's at the pixel's place times `scale` plus `offset`, in the picture's pixels.
  struct Zoom {
    float scale = 1;
    Vec2 offset{0};
  };
  // For a view of the same scene that sees more of it than the picture's did, or a little less, turned alike,
  // all within the picture. Not for one that zoomed in further: the picture would show
  // blurred.
  std::optional<Zoom> ZoomOf(const View& view) const;
  // Whether the view is turned and sized as the picture's, orthographic both, whatever its zoom.
  bool TurnedAlike(const View& view) const;
  // Whether it has zoomed in further than the picture is shown larger without its own drawn ahead.
  bool MagnifiedPast(const View& view) const;
  // A view that zoomed in sees the picture larger, and blurred, up to this share of its pixels; and further,
  // for the few frames that its own picture takes to be drawn ahead, which one that goes on zooming in past
  // the last share has drawn at once, before it rests.
  static constexpr float kMostMagnified = 0.8f;
  static constexpr float kMostMagnifiedWhileDrawingAhead = 0.6f;
  static constexpr float kMagnifiedToDrawAhead = 0.85f;
  // The view's pixels in the picture at that shift.
  Rect ViewArea(Vec2Int shift) const;
  bool Overlaps(Vec2Int shift) const;
  // Of the view's pixels at that shift, in the picture's, those that it lacks: beyond its edges, or not
  // yet drawn.
  std::vector<Rect> Lacking(Vec2Int shift) const;
  // Of the view's own pixels, those that it lacks of the picture at that zoom, not yet drawn.
  std::vector<Rect> Lacking(const View& view, const Zoom& zoom) const;
  static float PixelsOf(const std::vector<Rect>& areas);
  bool Whole() const { return _pending.empty(); }
  // Whether the view's part of a picture just started is drawn.
  bool ViewWhole() const;
  Matched Match(std::span<const Batch* const> opaque, const Parted& parted) const;
  // Draws the picture anew where the instances that have gone from it were, without them: answers false,
  // having done nothing, where that would cost about as much as drawing everything.
  bool Mend(Matched& matched);
  // Draws into the picture what stands still over it, as a landed building.
  void Add(std::span<const Batch* const> standing);
  void StartPicture(const Scene& scene, const View& view, std::span<const Batch* const> still);
  // Moves the picture under a view that has gone `shift` from its middle: what it holds is copied into the
  // other picture, whose middle the view is, and what that one lacks is drawn in later frames.
  void Recentre(const View& view, Vec2Int shift);
  // Whether the boxes of the meshes that the picture shows lie between the near and the far plane of `view`.
  bool HoldsWithin(const View& view) const;
  // Draws into the picture what stood still, part after part of what it lacks, until `parts` more are
  // whole or about `triangles` have been drawn. Leaves the picture bound.
  void KeepParts(std::span<const Batch* const> still, int parts, size_t triangles);
  // Draws into the picture the parts that it lacks within `seen`, of its pixels, first of all.
  void KeepSeen(std::span<const Batch* const> inPicture, const Rect& seen);
  // Draws into the view the pixels that the picture lacks at that shift, of what it holds elsewhere.
  void DrawLacking(std::span<const Batch* const> inPicture, const View& view, const Surface& surface,
                   Vec2Int shift);
  // Draws those areas of the view, in its own pixels, anew over what the copy left there.
  void DrawOver(std::span<const Batch* const> inPicture, const View& view, const Surface& surface,
                const std::vector<Rect>& areas);
  // For a view that has come to rest at another zoom, or gone on zooming in, while the picture before is
  // copied at that zoom: draws its own part of a picture of it into the other one, a band a frame, and takes
  // that picture once the part is whole, so that no frame in sight draws everything; its margin follows as
  // that of a picture just started. One under way is finished and taken, even where the view has moved on
  // since: a nearer zoom's picture serves the view better than the one in use.
  void DrawAhead(std::span<const Batch* const> opaque, const Parted& parted, const View& view);
  // Of the view headed for, while the picture in use is not of it.
  void DrawRestAhead(std::span<const Batch* const> opaque, const Parted& parted);
  // Clears `_next` for the picture of `view`, to be drawn ahead over about `frames` frames.
  void StartAhead(const Parted& parted, const View& view, size_t frames, bool forRest);
  // Draws some more of it: answers whether it is whole.
  bool DrawOnAhead(std::span<const Batch* const> opaque, const Parted& parted);
  // Of one drawn in bands: the batches of its next band, until the band is whole or about as many triangles
  // as a frame takes have been drawn.
  bool DrawOnAheadBands(std::span<const Batch* const> inPicture);
  void TakeAhead();
  // Whether the picture in use is of the view that its camera is headed for.
  bool OfRest() const;
  bool CopyBack(const Surface& surface, const View& view, Vec2Int shift);
  bool CopyBackZoomed(const Surface& surface, const View& view, const Zoom& zoom);
  // How much deeper `view` sees what the picture holds than its own view did.
  float DepthOffsetIn(const View& view) const;

  // The picture drawn ahead into `_next`: what it is of, what it holds, and how many of those batches are in.
  struct Ahead {
    Scene scene;
    View anchor;
    std::vector<KeptBatch> inPicture;
    size_t trianglesPerFrame = 0;
    size_t batchesDrawn = 0;
    // For a view that zoomed: the bands of the view's own part and a ring around it still to draw, in the
    // picture's pixels, a band a frame at most, as each costs the driver its pixels whatever its triangles.
    // None for the view headed for, which is drawn whole, margin too, over a second.
    std::vector<Rect> bands;
    // All that they cover.
    Rect drawn;
    // Of the view headed for: held until the view on the way there needs it, rather than taken when whole.
    bool forRest = false;
    bool whole = false;
  };
  std::optional<Ahead> _ahead;
  std::vector<Snapshot> _lastFrame;
  // For each of them, the frames in a row that it has stood for.
  std::vector<int> _framesStood;
  Scene _lastScene;
  // A part of the picture still to draw; the view's own part of a picture just started is drawn with the
  // view itself, the others with the view widened to the whole picture.
  struct Pending {
    Rect area;
    bool own = false;
  };
  // What the picture holds, from where, with how wide a margin around that view's pixels; the parts that it
  // lacks, and how many batches of the first of them are in.
  Scene _kept;
  std::vector<KeptBatch> _inPicture;
  // This frame's parts of batches that are drawn over the picture.
  std::deque<Batch> _liveParts;
  Texture _picture;
  // The picture that the next recentring copies into: the one before.
  Texture _next;
  View _anchor;
  Vec2Int _margin{0};
  std::vector<Pending> _pending;
  size_t _batchesKept = 0;
  bool _refused = false;
  float _reach = 0;
  std::optional<View> _headedFor;
  // About a sixth of a second at 60 frames a second.
  static constexpr int kFramesOfRestBeforeKeeping = 10;
  static constexpr int kFramesOfRestBeforeDrawingAhead = 3;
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

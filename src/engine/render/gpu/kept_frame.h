#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/gpu/batch.h"

namespace render {

// The window's last frame, as the window keeps it, beside the draws that made it. A calm frame takes down its
// draws into the window rather than drawing them, and at its end draws them again only over the parts of the
// window where they differ from the last frame's: the walkers of a town, its clouds, pulsing buttons and a
// clock draw a fifth of the window again, where every pixel of it cost a software driver its copy of the
// town, the interface over it and all between. Pixels are left as they were only where every draw over them
// is as it was, so the picture is the one that drawing everything would give. A window that turns out not to
// keep its pixels from one frame to the next, as a driver that swaps between buffers hands back, has the
// frames drawn into a picture of their own, which then goes to the window whole.
class KeptFrame {
 public:
  // Before the frame's first draw into the window: whether it takes down its draws.
  void Start(bool takesDown);
  bool TakesDown() const { return _state == State::TakingDown; }
  // Each of these takes down a draw into the window, to be drawn at the frame's end.
  void AddClear(const Surface& surface, Color color, bool depth);
  void AddBatch(const Batch& batch, const View& view, const Surface& surface);
  // A draw of a picture that `parameters` place, made by `draw` into the bound surface.
  void AddCopy(const Surface& surface, const Texture& picture, Vec4 parameters, std::function<void()> draw);
  // Before a picture is drawn into, uploaded or written: a draw taken down that reads it would see it
  // changed, so then all that was taken down is drawn now.
  void Changing(const TextureData& texture);
  // Draws what was taken down, in full, and lets the rest of the frame draw as it comes: for what cannot wait
  // to the frame's end, as a draw that makes the driver compile, which is timed.
  void StopTakingDown();
  // At the end of the frame's drawing into the window.
  void Finish();
  // Whoever draws into the window between frames says so: the next frame then draws everything.
  void Forget() { _held = Holder::None; }
  // The parts of the window that the last frame drew again over the frame before; none where it drew
  // everything.
  const std::optional<std::vector<Rect>>& Redrawn() const { return _redrawn; }

 private:
  enum class State { Off, TakingDown, DrawingAsItComes };
  // What holds the last frame as its draws made it.
  enum class Holder { None, Window, Picture };
  struct Draw {
    enum class Kind { Clear, Batch, Copy };
    Kind kind = Kind::Clear;
    Surface surface;
    Color color;
    bool depth = false;  // Of a clear: its depth and stencil too.
    render::Batch batch;
    View view;
    ShaderValues materialValues;
    // What it reads, and the version of each that it read.
    std::vector<std::pair<const TextureData*, uint64_t>> reads;
    // Of a batch whose shader moves with time.
    double time = 0;
    Texture picture;
    Vec4 parameters{0};
    std::function<void()> copy;
    // The pixels of the window that it may change, in all and by its parts, once the frame's draws are all
    // there.
    Rect area;
    std::vector<Rect> partAreas;
  };

  // Whether the two may be compared part by part: the same kind of draw of the same thing.
  static bool SameKind(const Draw& last, const Draw& next);
  // The pixels of the window that it may change, in all and of its parts from `first` to `end`.
  static Rect AreaOf(const Draw& draw);
  static Rect AreaOf(const Draw& draw, size_t first, size_t end);
  static Rect PartAreaOf(const Draw& draw, size_t part);
  static void Measure(Draw& draw);
  // Its batch with only the parts that reach into `clip`; none if no part does.
  static std::optional<Batch> PartsWithin(const Draw& draw, const Rect& clip);
  // Adds to `changed` where a draw of the same kind changes the picture.
  static void AddChanges(const Draw& last, const Draw& next, std::vector<Rect>& changed);
  // Where this frame's draws differ from the last frame's; none if nothing can be left as it was.
  std::optional<std::vector<Rect>> Changed() const;
  void DrawTakenDown(std::optional<Rect> clip);
  // Makes the window's draws go into the picture, of the window's size; false if the driver cannot make one.
  bool DrawIntoPicture();
  void ShowPicture();
  // A driver may hand a frame a window that still holds the last one, as a software driver does, or one
  // that holds anything: a few of the last frame's pixels, where it changed and around, are read back after
  // it, and again before the next frame draws over them.
  void SampleWindow(const std::vector<Rect>& changed);
  bool WindowKeptItsPixels() const;
  static std::array<uint8_t, 4> ReadWindowPixel(Vec2Int at);

  State _state = State::Off;
  std::vector<Draw> _draws;
  std::vector<Draw> _lastDraws;
  ShaderValues _globals;
  ShaderValues _lastGlobals;
  struct Picture {
    GlObject color{GlObject::Kind::Texture};
    GlObject depthStencil{GlObject::Kind::Renderbuffer};
    GlObject framebuffer{GlObject::Kind::Framebuffer};
    Vec2Int size{0};
    bool complete = false;
  };
  std::unique_ptr<Picture> _picture;
  Holder _held = Holder::None;
  std::optional<std::vector<Rect>> _redrawn;
  // Until a window is found to have lost its pixels, frames are drawn straight into it, and the picture is
  // not needed.
  bool _windowKeepsPixels = true;
  struct Sample {
    Vec2Int at;
    std::array<uint8_t, 4> color;
  };
  std::vector<Sample> _samples;
  Vec2Int _sampledSize{0};
};

}  // namespace render

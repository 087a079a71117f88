/*
 * Turns a run of world points into camera-facing quads, either as a continuous band or as a row of
 * dots. `Draw` asks the subclass for its points, measures them with `Path`, and hands the
 * resulting corners to the painter. A line answers with its stored points, while a trail records
 * where its node has been once per frame and answers with those samples. The geometry is rebuilt
 * in every `Draw`, since it depends on the camera.
 */
#include "engine/render/line_renderer.h"

#include "engine/base/frame.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace {

// Bounds the work when the spacing is tiny compared with the path; dots past this count are left
// out.
constexpr int kMaxDots = 1000;
// A band is cut into at least this many pieces, so that the keys of its gradient show.
constexpr float kMinPieces = 8;

// A run of points, measured along its length.
class Path {
 public:
  explicit Path(const std::vector<Vec3>& points) {
    for (Vec3 point : points) {
      const float step = _points.empty() ? 0 : glm::distance(point, _points.back());
      // A point this close to the last kept one would give a stretch without a usable direction.
      if (!_points.empty() && step < 1e-4f) continue;
      _distances.push_back(Length() + step);
      _points.push_back(point);
    }
  }

  float Length() const { return _distances.empty() ? 0 : _distances.back(); }
  const std::vector<float>& Distances() const { return _distances; }

  // Needs at least two points. The search leaves out the first and last distances, so `next` has a
  // point before it even at the very ends. With distances 0, 2 and 5, a distance of 3 gives `next`
  // = 2, a third of the way along the second stretch.
  Vec3 At(float distance) const {
    const size_t next =
        std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance) - _distances.begin();
    return math::Lerp(_points[next - 1], _points[next],
                      math::InverseLerp(_distances[next - 1], _distances[next], distance));
  }

 private:
  std::vector<Vec3> _points;
  std::vector<float> _distances;
};

float HalfWidth(const RibbonRenderer& ribbon, float along) {
  return math::Lerp(ribbon.startWidth, ribbon.endWidth, along) * ribbon.widthMultiplier / 2;
}

std::vector<PaintVertex> Dots(const RibbonRenderer& ribbon, const Path& path, const Painter& painter) {
  std::vector<PaintVertex> corners;
  const float first = math::Repeat(ribbon.dotOffset, ribbon.dotSpacing);
  for (int i = 0; i < kMaxDots && first + i * ribbon.dotSpacing <= path.Length(); ++i) {
    const float distance = first + i * ribbon.dotSpacing;
    const float along = distance / path.Length();
    const float half = HalfWidth(ribbon, along);
    AppendQuad(corners, path.At(distance), painter.CameraRight() * half, painter.CameraUp() * half,
               ribbon.gradient.Evaluate(along));
  }
  return corners;
}

std::vector<PaintVertex> Band(const RibbonRenderer& ribbon, const Path& path, const Painter& painter) {
  std::vector<float> cuts = path.Distances();
  // Two points give the cuts 0 and the full length; seven more at eighths make nine cuts and eight
  // quads.
  if (cuts.size() < kMinPieces) {
    for (int i = 1; i < kMinPieces; ++i) cuts.push_back(path.Length() * i / kMinPieces);
    std::ranges::sort(cuts);
  }
  // Half the average gap between cuts. Taking the heading from this far either side of a cut
  // averages the directions at a bend, so the band turns there without splitting.
  const float reach = path.Length() / (2 * cuts.size());
  std::vector<PaintVertex> corners;
  PaintVertex left, right;
  for (size_t i = 0; i < cuts.size(); ++i) {
    const float along = cuts[i] / path.Length();
    const Vec3 heading = math::Normalized(path.At(cuts[i] + reach) - path.At(cuts[i] - reach));
    const Vec3 side =
        math::Normalized(glm::cross(painter.CameraForward(), heading)) * HalfWidth(ribbon, along);
    const Color color = ribbon.gradient.Evaluate(along);
    const PaintVertex nextLeft{path.At(cuts[i]) + side, Vec2(along, 1), color};
    const PaintVertex nextRight{path.At(cuts[i]) - side, Vec2(along, 0), color};
    // The corners go around the quad, and its near edge is the far edge of the quad before, which
    // leaves no gap between them.
    if (i > 0) corners.insert(corners.end(), {right, nextRight, nextLeft, left});
    left = nextLeft;
    right = nextRight;
  }
  return corners;
}

}  // namespace

Bounds RibbonRenderer::WorldBounds() const {
  const std::vector<Vec3> points = WorldPoints();
  // Starting from a real point keeps the world's origin out of the bounds.
  Bounds bounds{points.empty() ? GetNode().Position() : points.front()};
  for (Vec3 point : points) bounds.Encapsulate(point);
  // The width changes evenly along the ribbon, so its widest place is one of the two ends.
  bounds.extents += std::max(HalfWidth(*this, 0), HalfWidth(*this, 1));
  return bounds;
}

void RibbonRenderer::Draw(Painter& painter) const {
  const Path path(WorldPoints());
  // Catches no points and a single point alike, before `At` needs two of them and `along` divides
  // by the length.
  if (path.Length() <= 0) return;
  // The points are in world space already.
  painter.SetTransform(Mat4(1));
  painter.SetDepthTest(true);
  painter.SetAdditive(additive);
  if (dotSpacing > 0) {
    painter.DrawQuads(Dots(*this, path, painter), sprite ? sprite : Sprite::Find("particles/dot"));
  } else {
    painter.DrawQuads(Band(*this, path, painter), sprite ? sprite : Sprite::Find("particles/band"));
  }
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (worldSpace) return points;
  const Mat4 matrix = GetNode().DrawMatrix();
  std::vector<Vec3> world;
  for (Vec3 point : points) world.emplace_back(matrix * Vec4(point, 1));
  return world;
}

TrailRenderer::TrailRenderer() {
  gradient = Gradient::FadeOut();
  endWidth = 0;
}

void TrailRenderer::OnActivated() {
  RibbonRenderer::OnActivated();
  OwnWhileActive(frame::On(Phase::Effects, [this] { Advance(); }));
}

void TrailRenderer::OnDeactivated() {
  RibbonRenderer::OnDeactivated();
  Clear();
}

void TrailRenderer::Advance() {
  // Samples are stored newest first, so the expired ones gather at the back and popping there is
  // enough.
  for (Sample& sample : _samples) sample.age += frame::Delta();
  while (!_samples.empty() && _samples.back().age > lifetime) _samples.pop_back();
  // What is left of an earlier stretch must not be joined to a new one.
  if (_emitting && !_attached) Clear();
  // Updated after the check above, so it still tells there whether the previous frame was
  // emitting. Once emission stops, the old samples stay and age away.
  _attached = _emitting;
  if (!_emitting) return;
  const Vec3 position(GetNode().DrawMatrix()[3]);
  // A resting node adds nothing until its samples have expired; then one new sample takes their
  // place.
  if (_samples.empty() || glm::distance(position, _samples.front().position) >= minDistance) {
    _samples.push_front({position});
  }
}

std::vector<Vec3> TrailRenderer::WorldPoints() const {
  std::vector<Vec3> points;
  if (_samples.empty()) return points;
  // The node's present position leads, so the trail reaches it between samples. Before the first
  // `Advance` of a new stretch `_attached` is still false, which keeps the old samples apart from
  // the node.
  if (_attached && _emitting) points.emplace_back(GetNode().DrawMatrix()[3]);
  for (const Sample& sample : _samples) points.push_back(sample.position);
  return points;
}

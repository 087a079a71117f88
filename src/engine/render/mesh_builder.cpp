/*
 * Builds meshes from simple solids, lathed profiles, extruded outlines and flat polygons. A shape
 * is first made around its own origin, usually by sweeping a profile into a grid of vertices that
 * `StitchGrid` joins, or by adding flat faces and caps. `AddPainted` then facets and colours it,
 * and `Add` transforms it by the current group and its placement and appends it to the whole.
 * Paint, segments, faceting and groups are state that affects the shapes added afterwards, so they
 * must be set first. `Build` turns what has gathered into a mesh.
 */
#include "engine/render/mesh_builder.h"

namespace {

using Shape = MeshBuilder::Shape;

constexpr float kTurn = 2 * math::Pi;
// Neighbouring faces whose normals agree better than this are shaded as one curve.
constexpr float kSmoothCosine = 0.74f;

Vec2 Direction(float radians) { return Vec2(std::cos(radians), std::sin(radians)); }
// Positive when b lies anticlockwise of a: (1, 0) and (0, 1) give 1.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Unlike math::Normalized, this gives the smallest of triangles a normal too.
template <class Vector>
Vector UnitOrZero(Vector vector) {
  const float length = glm::length(vector);
  return length > 1e-12f ? vector / length : Vector(0);
}

// Going along +x the right is -y. On an anticlockwise outline, or a profile that climbs outside
// its axis, the right is the outside.
Vec2 RightOf(Vec2 from, Vec2 to) { return UnitOrZero(Vec2(to.y - from.y, from.x - to.x)); }

Mat4 MatrixOf(const MeshBuilder::Placement& at) {
  return math::Compose(at.position, math::Euler(at.rotation), at.scale);
}

// Winds the triangle to agree with its normals, and drops it if it has no area.
void AddTriangle(Shape& shape, uint32_t a, uint32_t b, uint32_t c) {
  const auto& v = shape.vertices;
  // The cross product is as long as twice the triangle's area. The vertices need their normals
  // before this call, since those decide the winding.
  const Vec3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::dot(facing, facing) < 1e-18f) return;
  if (glm::dot(facing, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
  shape.indices.insert(shape.indices.end(), {a, b, c});
}

// Joins the last `rows` times `columns` vertices into a sheet.
void StitchGrid(Shape& shape, uint32_t rows, uint32_t columns) {
  // The grid must be the last thing added to the shape, row by row, or the wrong vertices are
  // joined.
  const uint32_t first = shape.vertices.size() - rows * columns;
  for (uint32_t row = 0; row + 1 < rows; ++row) {
    for (uint32_t column = 0; column + 1 < columns; ++column) {
      // With five columns and `first` at 0, row 1 and column 2 give corner 7, whose cell is 7, 8,
      // 13, 12, split from 7 to 13. Where a row shrinks to a single point, as at a cone's tip, one
      // of the two triangles has no area and is dropped.
      const uint32_t corner = first + row * columns + column;
      AddTriangle(shape, corner, corner + 1, corner + columns + 1);
      AddTriangle(shape, corner, corner + columns + 1, corner + columns);
    }
  }
}

// A flat face of three or four corners, of a convex solid around the origin.
void AddFace(Shape& shape, const std::vector<Vec3>& corners) {
  const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Vec3 normal = UnitOrZero(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
  // The outside is the side away from the origin, so corners may be listed in either direction.
  // The face's plane must not pass through the origin.
  if (glm::dot(normal, corners[0]) < 0) normal = -normal;
  const uint32_t first = shape.vertices.size();
  for (size_t i = 0; i < corners.size(); ++i) shape.vertices.push_back({corners[i], normal, uvs[i]});
  for (uint32_t i = 2; i < corners.size(); ++i) AddTriangle(shape, first, first + i - 1, first + i);
}

// A point of an outline or a profile, with the normal on the right of the way that it runs.
struct EdgePoint {
  Vec2 position;
  Vec2 normal;
  Vec2 miter;  // Moves both of the point's edges outwards by one unit.
};

// A sharp corner gives two points, one for each of its edges.
std::vector<EdgePoint> WithNormals(const std::vector<Vec2>& points, bool closed) {
  std::vector<EdgePoint> result;
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    // Neighbours wrap around the list. An open line has no edge before its first point or after
    // its last, so those take the normal of the one edge they touch.
    Vec2 before = RightOf(points[(i + count - 1) % count], points[i]);
    Vec2 after = RightOf(points[i], points[(i + 1) % count]);
    if (!closed && i == 0) before = after;
    if (!closed && i + 1 == count) after = before;
    const float agreement = glm::dot(before, after);
    // For a right angle with normals (0, -1) and (1, 0) this gives (1, -1), which moves both edges
    // by exactly one unit. The lower limit stops the miter from shooting far out at very sharp
    // points.
    const Vec2 miter = (before + after) / std::max(1 + agreement, 0.25f);
    // The limit lies near 42 degrees: a regular twelve-sided outline turns by 30 at a corner and
    // is smoothed, while an octagon turns by 45 and keeps its edges.
    if (agreement > kSmoothCosine) {
      result.push_back({points[i], UnitOrZero(before + after), miter});
    } else {
      result.push_back({points[i], before, miter});
      result.push_back({points[i], after, miter});
    }
  }
  // Repeating the first entry lets the grid close around the outline. That entry has the normal of
  // the edge that leads back to the start, so the closing edge is shaded correctly as well.
  if (closed && !result.empty()) result.push_back(result.front());
  return result;
}

// Angles are in turns: -0.25 points down, 0 along +x and 0.25 up. Both ends are included, which
// makes `steps` + 1 points. A radius of 0 repeats one position with turning normals, which
// `RoundedBox` uses. The miters stay zero.
void AppendArc(std::vector<EdgePoint>& profile, Vec2 center, float radius, float fromTurns, float toTurns,
               int steps) {
  for (int i = 0; i <= steps; ++i) {
    const Vec2 normal = Direction(kTurn * std::lerp(fromTurns, toTurns, float(i) / steps));
    profile.push_back({center + normal * radius, normal});
  }
}

// The profile's x is the distance from the y axis and its y the height. It needs two points or
// more, as the texture's v divides by their number less one.
Shape Revolve(const std::vector<EdgePoint>& profile, int segments) {
  Shape shape;
  for (size_t row = 0; row < profile.size(); ++row) {
    const auto& [position, normal, miter] = profile[row];
    // The first column is repeated at the end, so that the texture runs from 0 to 1 without
    // wrapping back within the last segment.
    for (int i = 0; i <= segments; ++i) {
      const Vec2 out = Direction(kTurn * i / segments);
      shape.vertices.push_back({Vec3(out.x * position.x, position.y, out.y * position.x),
                                Vec3(out.x * normal.x, normal.y, out.y * normal.x),
                                Vec2(float(i) / segments, float(row) / (profile.size() - 1))});
    }
  }
  StitchGrid(shape, profile.size(), segments + 1);
  return shape;
}

// Without repeated points, and running anticlockwise.
std::vector<Vec2> Tidied(std::vector<Vec2> outline) {
  const auto same = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-5f; };
  outline.erase(std::unique(outline.begin(), outline.end(), same), outline.end());
  // The end must not repeat the start either, because the outline closes by itself.
  if (outline.size() > 1 && same(outline.front(), outline.back())) outline.pop_back();
  float area = 0;
  // Sums to twice the signed area: 2 for an anticlockwise unit square, -2 for the same square run
  // clockwise.
  for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::ranges::reverse(outline);
  return outline;
}

// A corner can be clipped when it turns left and no other point of the ring lies in its triangle
// or on the border.
bool IsEar(const std::vector<Vec2>& points, const std::vector<uint32_t>& ring, size_t at) {
  const Vec2 a = points[ring[(at + ring.size() - 1) % ring.size()]];
  const Vec2 b = points[ring[at]];
  const Vec2 c = points[ring[(at + 1) % ring.size()]];
  if (Cross(b - a, c - b) <= 0) return false;
  return std::ranges::none_of(ring, [&](uint32_t index) {
    const Vec2 p = points[index];
    // Compared by position, so another ring point on the same spot as a corner does not block the
    // ear.
    if (p == a || p == b || p == c) return false;
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
  });
}

// Fills an anticlockwise outline by clipping ears.
void AddCap(Shape& shape, const std::vector<Vec2>& outline, float z, float normalZ) {
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high = -low;
  for (Vec2 point : outline) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  const uint32_t first = shape.vertices.size();
  for (Vec2 point : outline) {
    // The texture is stretched over the outline's bounding box.
    shape.vertices.push_back({Vec3(point, z), Vec3(0, 0, normalZ), (point - low) / (high - low)});
  }
  std::vector<uint32_t> ring(outline.size());
  std::iota(ring.begin(), ring.end(), 0);
  while (ring.size() >= 3) {
    // If no ear is found the search ends on the last corner, which is then clipped anyway. A
    // corner thus goes in each round, and the loop ends even for an outline that crosses itself. A
    // square takes two rounds and gives two triangles.
    size_t ear = 0;
    while (ear + 1 < ring.size() && !IsEar(outline, ring, ear)) ++ear;
    // `AddTriangle` winds by the normals, so one anticlockwise outline serves caps that face
    // either way.
    AddTriangle(shape, first + ring[(ear + ring.size() - 1) % ring.size()], first + ring[ear],
                first + ring[(ear + 1) % ring.size()]);
    ring.erase(ring.begin() + ear);
  }
}

// Gives each triangle three vertices of its own, so that normals are no longer shared across
// edges. The normal follows the winding that `AddTriangle` settled. Colours are not carried over,
// so this must come before painting.
Shape WithFlatFaces(const Shape& smooth) {
  Shape flat;
  for (size_t i = 0; i < smooth.indices.size(); i += 3) {
    const auto corner = [&](size_t k) { return smooth.vertices[smooth.indices[i + k]]; };
    const Vec3 normal = UnitOrZero(
        glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position));
    for (size_t k = 0; k < 3; ++k) {
      flat.indices.push_back(flat.vertices.size());
      flat.vertices.push_back({corner(k).position, normal, corner(k).uv});
    }
  }
  return flat;
}

// The lower limit keeps at least one step in an arc. With 20 segments a quarter has 5 steps and a
// bevel 2.
int QuarterSteps(int segments) { return std::max(segments / 4, 1); }
int BevelSteps(int segments) { return std::max(segments / 8, 1); }

}  // namespace

const MeshBuilder::Placement MeshBuilder::kOrigin = {};

MeshBuilder& MeshBuilder::Paint(Color color) { return Paint(color, color); }

MeshBuilder& MeshBuilder::Paint(Color bottom, Color top) {
  _bottom = bottom;
  _top = top;
  return *this;
}

MeshBuilder& MeshBuilder::Segments(int aroundACircle) {
  // Fewer than three segments would enclose nothing.
  _segments = std::max(aroundACircle, 3);
  return *this;
}

MeshBuilder& MeshBuilder::Faceted(bool faceted) {
  _faceted = faceted;
  return *this;
}

MeshBuilder& MeshBuilder::Push(const Placement& group) {
  // Multiplying by the group on top nests the new one inside it: its placement is relative to that
  // group.
  _groups.push_back(_groups.back() * MatrixOf(group));
  return *this;
}

MeshBuilder& MeshBuilder::Pop() {
  // The bottom entry must stay, because `Add` and `Push` read the top of the stack.
  if (_groups.size() == 1) throw std::logic_error("MeshBuilder::Pop without a Push");
  _groups.pop_back();
  return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 size, const Placement& at) {
  const Vec3 x(size.x / 2, 0, 0);
  const Vec3 y(0, size.y / 2, 0);
  const Vec3 z(0, 0, size.z / 2);
  // Each row holds a face's way out, its right and its up, scaled to half the box.
  const Vec3 faces[][3] = {{-z, x, y}, {z, -x, y}, {x, z, y}, {-x, -z, y}, {y, x, z}, {-y, x, -z}};
  Shape shape;
  for (const auto& [out, right, up] : faces) {
    AddFace(shape, {out - right - up, out + right - up, out + right + up, out - right + up});
  }
  return AddPainted(std::move(shape), at);
}

// A sphere whose eight octants are moved apart.
MeshBuilder& MeshBuilder::RoundedBox(Vec3 size, float radius, const Placement& at) {
  // Half the shortest side is the most that fits: a box of 2 by 1 by 1 with radius 0.8 gets 0.5.
  radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
  if (radius <= 0) return Box(size, at);
  const int steps = BevelSteps(_segments);
  // Where the octants' centres lie: a side of 4 with radius 1 puts them 1 from the middle.
  const Vec3 core = size / 2.f - radius;
  std::vector<EdgePoint> around;
  // Seen from above, each quarter stays at one corner of the core while its normal turns through
  // 90 degrees. The direction at the quarter's middle gives the corner's signs: 45 degrees is (+,
  // +), 135 is (-, +).
  for (int quarter = 0; quarter < 4; ++quarter) {
    const Vec2 side = glm::sign(Direction(kTurn * (quarter + 0.5f) / 4));
    AppendArc(around, side * Vec2(core.x, core.z), 0, quarter / 4.f, (quarter + 1) / 4.f, steps);
  }
  around.push_back(around.front());
  std::vector<EdgePoint> profile;
  // The two arcs are the lower and upper bevels. The jump from one to the other becomes the
  // upright walls when the grid is stitched.
  AppendArc(profile, Vec2(0, -core.y), radius, -0.25f, 0, steps);
  AppendArc(profile, Vec2(0, core.y), radius, 0, 0.25f, steps);

  Shape shape;
  for (const EdgePoint& row : profile) {
    for (const EdgePoint& column : around) {
      // The profile's x is how far the surface stands out from the core at this height, so its
      // outermost rows shrink to the core's own rectangle.
      const Vec2 plan = column.position + column.normal * row.position.x;
      const Vec3 position(plan.x, row.position.y, plan.y);
      const Vec3 normal(column.normal.x * row.normal.x, row.normal.y, column.normal.y * row.normal.x);
      shape.vertices.push_back({position, normal, Vec2(position / size) + 0.5f});
    }
  }
  StitchGrid(shape, profile.size(), around.size());
  // Each quarter fills this many columns, so steps of it reach the rectangle's four corners. With
  // two steps they are columns 0, 3, 6 and 9. Two triangles close the bottom row and two the top.
  const uint32_t quarter = steps + 1;
  for (uint32_t ring : {size_t{0}, shape.vertices.size() - around.size()}) {
    AddTriangle(shape, ring, ring + quarter, ring + 2 * quarter);
    AddTriangle(shape, ring, ring + 2 * quarter, ring + 3 * quarter);
  }
  return AddPainted(std::move(shape), at);
}

MeshBuilder& MeshBuilder::Sphere(float radius, const Placement& at) {
  std::vector<EdgePoint> profile;
  // Half a circle from the lower pole to the upper. With 20 segments it has 10 steps, so they
  // cover 18 degrees, as the segments do.
  AppendArc(profile, Vec2(0), radius, -0.25f, 0.25f, std::max(_segments / 2, 2));
  return AddPainted(Revolve(profile, _segments), at);
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, const Placement& at) {
  return Frustum(radius, radius, height, at);
}

MeshBuilder& MeshBuilder::RoundedCylinder(float radius, float height, float bevel, const Placement& at) {
  bevel = std::min({bevel, radius, height / 2});
  // A bevel as large as the radius leaves no flat end: the arcs become whole domes and get the
  // finer steps.
  const int steps = bevel < radius ? BevelSteps(_segments) : QuarterSteps(_segments);
  // Starts on the axis with a normal straight down, which makes the end a flat disc up to where
  // the bevel begins. The last point does the same at the top.
  std::vector<EdgePoint> profile = {{Vec2(0, -height / 2), Vec2(0, -1)}};
  AppendArc(profile, Vec2(radius - bevel, bevel - height / 2), bevel, -0.25f, 0, steps);
  AppendArc(profile, Vec2(radius - bevel, height / 2 - bevel), bevel, 0, 0.25f, steps);
  profile.push_back({Vec2(0, height / 2), Vec2(0, 1)});
  return AddPainted(Revolve(profile, _segments), at);
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, const Placement& at) {
  return Frustum(radius, 0, height, at);
}

MeshBuilder& MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, const Placement& at) {
  // The points on the axis close both ends, and running upwards puts the outside on the right.
  // With a top radius of 0 the last two points coincide, and `Lathe` drops one.
  return Lathe({{0, -height / 2}, {bottomRadius, -height / 2}, {topRadius, height / 2}, {0, height / 2}}, at);
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, const Placement& at) {
  // The height includes both domes and cannot be less than the two together: radius 1 with height
  // 1 becomes a sphere 2 high.
  return RoundedCylinder(radius, std::max(height, 2 * radius), radius, at);
}

MeshBuilder& MeshBuilder::Torus(float radius, float tubeRadius, const Placement& at) {
  std::vector<EdgePoint> profile;
  // A full turn, with its first point repeated at the end, closes the tube.
  AppendArc(profile, Vec2(radius, 0), tubeRadius, 0, 1, std::max(_segments / 2, 4));
  return AddPainted(Revolve(profile, _segments), at);
}

// Run the profile upwards for the outside to face away from the axis. Repeated points have no edge
// between them to take a normal from, so they go first. With fewer than two left, nothing is
// added.
MeshBuilder& MeshBuilder::Lathe(const std::vector<Vec2>& profile, const Placement& at) {
  std::vector<Vec2> points = profile;
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 2) return *this;
  return AddPainted(Revolve(WithNormals(points, false), _segments), at);
}

MeshBuilder& MeshBuilder::Rod(Vec3 from, Vec3 to, float radius) {
  const Vec3 along = to - from;
  // A cylinder stands along y, so it is tilted from y about x and then turned about y towards the
  // target. For a rod along +x both angles are 90 degrees.
  const float tilt = std::atan2(std::hypot(along.x, along.z), along.y);
  const Vec3 rotation = glm::degrees(Vec3(tilt, std::atan2(along.x, along.z), 0));
  return Cylinder(radius, glm::length(along), {(from + to) / 2.f, rotation});
}

MeshBuilder& MeshBuilder::Roof(Vec3 size, const Placement& at) {
  const Vec3 half = size / 2.f;
  Shape shape;
  // Each pass adds one slope, one gable and half of the base. Flipping x and z together is a half
  // turn, so the second pass completes the solid. The ridge runs along z.
  for (float side : {-1.f, 1.f}) {
    const float x = side * half.x;
    const float z = side * half.z;
    AddFace(shape, {{x, -half.y, -z}, {x, -half.y, z}, {0, half.y, z}, {0, half.y, -z}});
    AddFace(shape, {{x, -half.y, z}, {-x, -half.y, z}, {0, half.y, z}});
    AddFace(shape, {{x, -half.y, z}, {-x, -half.y, z}, {-x, -half.y, -z}});
  }
  return AddPainted(std::move(shape), at);
}

MeshBuilder& MeshBuilder::Pyramid(Vec3 size, const Placement& at) {
  const Vec3 half = size / 2.f;
  // The corners go around the base, so neighbouring entries share an edge for each sloping side.
  const std::vector<Vec3> base = {-half, half * Vec3(1, -1, -1), half * Vec3(1, -1, 1),
                                  half * Vec3(-1, -1, 1)};
  Shape shape;
  AddFace(shape, base);
  for (size_t i = 0; i < 4; ++i) AddFace(shape, {base[i], base[(i + 1) % 4], Vec3(0, half.y, 0)});
  return AddPainted(std::move(shape), at);
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vec2>& outline, float depth, float bevel,
                                  const Placement& at) {
  const std::vector<Vec2> points = Tidied(outline);
  if (points.size() < 3) return *this;
  // Two bevels must fit in the depth, which may be negative.
  bevel = std::clamp(bevel, 0.f, std::abs(depth) / 2);
  // Here a profile's x is the offset from the outline, outwards when positive, and its y becomes
  // z. Without a bevel the wall is two rows on the outline itself.
  std::vector<EdgePoint> profile = {{Vec2(0, -depth / 2), Vec2(1, 0)}, {Vec2(0, depth / 2), Vec2(1, 0)}};
  if (bevel > 0) {
    profile.clear();
    // The arcs touch the outline at their widest and end inset by the bevel. Depth 1 with bevel
    // 0.1 gives a straight wall from z -0.4 to 0.4 and caps at -0.5 and 0.5.
    AppendArc(profile, Vec2(-bevel, bevel - depth / 2), bevel, -0.25f, 0, BevelSteps(_segments));
    AppendArc(profile, Vec2(-bevel, depth / 2 - bevel), bevel, 0, 0.25f, BevelSteps(_segments));
  }
  const std::vector<EdgePoint> around = WithNormals(points, true);
  Shape shape;
  for (const EdgePoint& row : profile) {
    for (const EdgePoint& column : around) {
      // Moving along the miter rather than the normal shifts both edges of a corner by the same
      // amount, so the bevel keeps an even width.
      shape.vertices.push_back({Vec3(column.position + column.miter * row.position.x, row.position.y),
                                Vec3(column.normal * row.normal.x, row.normal.y)});
    }
  }
  // Must come before the caps, as it joins the vertices added last.
  StitchGrid(shape, profile.size(), around.size());

  std::vector<Vec2> face;
  // The same inset as the wall's outermost rows, so the caps meet them. Sharp corners and the
  // closing entry repeat points, which `Tidied` removes before the ears are clipped.
  for (const EdgePoint& point : around) face.push_back(point.position - point.miter * bevel);
  face = Tidied(std::move(face));
  AddCap(shape, face, -depth / 2, -1);
  AddCap(shape, face, depth / 2, 1);
  return AddPainted(std::move(shape), at);
}

MeshBuilder& MeshBuilder::Quad(Vec2 size, const Placement& at) {
  const Vec2 half = size / 2.f;
  return Polygon({-half, {half.x, -half.y}, half, {-half.x, half.y}}, at);
}

MeshBuilder& MeshBuilder::Disc(float radius, const Placement& at) {
  std::vector<Vec2> outline;
  for (int i = 0; i < _segments; ++i) outline.push_back(Direction(kTurn * i / _segments) * radius);
  return Polygon(outline, at);
}

MeshBuilder& MeshBuilder::Polygon(const std::vector<Vec2>& outline, const Placement& at) {
  Shape shape;
  // The normal of -1 makes flat shapes face -z.
  AddCap(shape, Tidied(outline), 0, -1);
  return AddPainted(std::move(shape), at);
}

// Goes straight to `Add`, so the mesh keeps its own colours and normals, and paint and faceting do
// not touch it. A null mesh throws.
MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Placement& at) {
  const Shape shape{{mesh.Vertices().begin(), mesh.Vertices().end()},
                    {mesh.Indices().begin(), mesh.Indices().end()}};
  return Add(shape, MatrixOf(at));
}

// Copies what has gathered, so the builder can be extended and built again.
Mesh MeshBuilder::Build() const { return Mesh(_whole.vertices, _whole.indices); }

// Keeps the triangles whose front faces at least one of the viewing directions, and judges by
// facing alone, not by what stands in the way. Without views the mesh comes out empty.
Mesh MeshBuilder::BuildSeenAlong(std::span<const Vec3> views, float slack) const {
  constexpr uint32_t kUnused = std::numeric_limits<uint32_t>::max();
  // Maps each old vertex to its new index. Vertices that triangles share stay shared, and those no
  // kept triangle uses are left out.
  std::vector<uint32_t> kept(_whole.vertices.size(), kUnused);
  Shape seen;
  const auto keep = [&](uint32_t index) {
    if (kept[index] == kUnused) {
      kept[index] = seen.vertices.size();
      seen.vertices.push_back(_whole.vertices[index]);
    }
    seen.indices.push_back(kept[index]);
  };
  const std::vector<uint32_t>& indices = _whole.indices;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = _whole.vertices[indices[i]].position;
    // Triangles are wound so that this points out of their fronts.
    const Vec3 front = UnitOrZero(glm::cross(_whole.vertices[indices[i + 1]].position - a,
                                             _whole.vertices[indices[i + 2]].position - a));
    // A view points away from the eye, so a front that is seen gives a negative product. A slack
    // of 0.1 also keeps triangles turned away by up to nearly 6 degrees.
    const auto sees = [&](Vec3 view) { return glm::dot(front, UnitOrZero(view)) <= slack; };
    if (std::ranges::none_of(views, sees)) continue;
    for (size_t corner = 0; corner < 3; ++corner) keep(indices[i + corner]);
  }
  return Mesh(std::move(seen.vertices), std::move(seen.indices));
}

std::vector<Vec2> MeshBuilder::StarOutline(int points, float outerRadius, float innerRadius) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    // The quarter turn puts the first tip at the top, and odd corners are the inner ones. Five
    // points give ten corners, 36 degrees apart.
    outline.push_back(Direction(kTurn * (0.25f + 0.5f * i / points)) * (i % 2 ? innerRadius : outerRadius));
  }
  return outline;
}

std::vector<Vec2> MeshBuilder::RoundedRectOutline(Vec2 size, float radius, int cornerSegments) {
  radius = std::min({radius, size.x / 2, size.y / 2});
  std::vector<EdgePoint> arcs;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const Vec2 side = glm::sign(Direction(kTurn * (quarter + 0.5f) / 4));
    // The straight sides need no points of their own, since they join one arc's end to the next
    // one's start. With radius 0 an arc is a single spot, and `Tidied` leaves just the four
    // corners.
    AppendArc(arcs, side * (size / 2.f - radius), radius, quarter / 4.f, (quarter + 1) / 4.f,
              std::max(cornerSegments, 1));
  }
  std::vector<Vec2> outline;
  for (const EdgePoint& point : arcs) outline.push_back(point.position);
  return Tidied(std::move(outline));
}

MeshBuilder& MeshBuilder::AddPainted(Shape shape, const Placement& at) {
  if (shape.vertices.empty()) return *this;
  // Comes before the colours, which faceting would lose.
  if (_faceted) shape = WithFlatFaces(shape);
  float low = std::numeric_limits<float>::max();
  float high = -low;
  // Heights are measured before the placement applies, so the colours turn with the shape.
  for (const MeshVertex& vertex : shape.vertices) {
    low = std::min(low, vertex.position.y);
    high = std::max(high, vertex.position.y);
  }
  for (MeshVertex& vertex : shape.vertices) {
    // In a shape 2 high, y = -1 takes the bottom colour and y = 0 the middle. A shape without
    // height takes the bottom colour throughout, which avoids dividing by zero.
    vertex.color = math::Lerp(_bottom, _top, high > low ? (vertex.position.y - low) / (high - low) : 0.f);
  }
  return Add(shape, MatrixOf(at));
}

MeshBuilder& MeshBuilder::Add(const Shape& shape, const Mat4& transform) {
  // The placement applies first, then the groups from the innermost outwards.
  const Mat4 matrix = _groups.back() * transform;
  const float determinant = glm::determinant(glm::mat3(matrix));
  // A scale of 0 on some axis flattens the shape and leaves no inverse for the normals, so nothing
  // is added.
  if (determinant == 0) return *this;
  // The inverse transpose keeps normals at right angles to their surfaces under uneven scaling. It
  // also changes their length, hence the normalising below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  // Read before the vertices go in: the shape's indices count from 0 and must be moved past those
  // already there.
  const uint32_t first = _whole.vertices.size();
  for (MeshVertex vertex : shape.vertices) {
    vertex.position = Vec3(matrix * Vec4(vertex.position, 1));
    vertex.normal = UnitOrZero(normalMatrix * vertex.normal);
    _whole.vertices.push_back(vertex);
  }
  // A mirror image is wound the other way.
  const std::array<size_t, 3> order = {0, determinant < 0 ? 2u : 1u, determinant < 0 ? 1u : 2u};
  for (size_t i = 0; i < shape.indices.size(); i += 3) {
    for (size_t corner : order) _whole.indices.push_back(first + shape.indices[i + corner]);
  }
  return *this;
}

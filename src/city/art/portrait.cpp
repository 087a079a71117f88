/*
 * Draws a building's mesh into a square bitmap on the CPU and wraps it as a sprite. The public
 * calls fetch the mesh and return a sprite whose texture carries the paint job. That job lays down
 * the medal if one is wanted, turns and lights the vertices as the city camera sees them, fits
 * them to the picture and fills the triangles against a depth buffer. It all happens at twice the
 * final size, and shrinking comes last.
 */
#include "city/art/portrait.h"

#include "city/art/building_model.h"
#include "city/controller/city_camera.h"
#include "look/theme.h"

namespace CityBuilder::art {
namespace {

constexpr int kSide = 512;
constexpr int kPaintedSide = 2 * kSide;  // Shrinking it smooths the edges.
constexpr float kFilledShare = 0.96f;
constexpr float kMedalFilledShare = 0.74f;

// A vertex in the picture: pixels from the top left, and depth.
struct Corner {
  Vec3 position;
  Vec3 color;
};

// The light of assets/shaders/include/lighting.glsl, for a normal in the camera's space.
Vec3 Lit(Color albedo, Vec3 normal) {
  // The vector points left, up and towards the viewer. A dot product of 0 gives 0.52; from about
  // 0.83 upwards a surface is fully lit, and from about -0.9 downwards fully shaded.
  const float light = math::Clamp01(glm::dot(normal, Vec3(-0.5f, 0.56f, -0.66f)) * 0.58f + 0.52f);
  const Vec3 shade = math::Lerp(Vec3(0.52f, 0.48f, 0.68f), Vec3(1.06f, 1.05f, 1.03f), light);
  return glm::min(Vec3(albedo.ToVec4()) * shade + Vec3(kSunlight.ToVec4()), 1.f);
}

std::vector<Corner> Project(const Mesh& mesh, float filledShare, Vec2 centre) {
  const Quat toView = glm::inverse(CityCamera::ViewRotation());
  std::vector<Corner> corners;
  // Starting from a real vertex keeps the origin out of the bounds, and means that the mesh must
  // have at least one.
  Bounds bounds{toView * mesh.Vertices().front().position};
  for (const MeshVertex& vertex : mesh.Vertices()) {
    corners.push_back({toView * vertex.position, Lit(vertex.color, toView * vertex.normal)});
    bounds.Encapsulate(corners.back().position);
  }
  // One scale for both axes keeps the proportions, and the longer side decides it: 4 units wide by
  // 2 high at a share of 0.96 gives 983.04 / 4, about 246 pixels to a unit.
  const float scale = filledShare * kPaintedSide / std::max(bounds.Size().x, bounds.Size().y);
  for (Corner& corner : corners) {
    // Rows count downwards, so y is flipped. Depth is only shifted, by the same amount for each
    // corner, which keeps the order that the depth test needs.
    corner.position =
        (corner.position - bounds.center) * Vec3(scale, -scale, 1) + Vec3(centre, kPaintedSide / 2.f);
  }
  return corners;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Nothing is clipped here: the corners must already lie inside the picture, as Project's shares
// and centres ensure.
void FillTriangle(Bitmap& picture, std::vector<float>& depths, const Corner& a, const Corner& b,
                  const Corner& c) {
  const Vec2 toB(b.position - a.position);
  const Vec2 toC(c.position - a.position);
  const float area = Cross(toB, toC);
  if (area <= 0) return;  // It faces away.
  const Vec2Int low(glm::min(a.position, glm::min(b.position, c.position)));
  const Vec2Int high(glm::max(a.position, glm::max(b.position, c.position)));
  for (int y = low.y; y <= high.y; ++y) {
    for (int x = low.x; x <= high.x; ++x) {
      const Vec2 toPixel = Vec2(x, y) + 0.5f - Vec2(a.position);
      // The weights are shares of the triangle's area. With corners (0,0), (4,0) and (0,4) the
      // area is 16, and pixel (1,1), taken at its middle (1.5,1.5), gets 0.375, 0.375 and 0.25.
      const float ofB = Cross(toPixel, toC) / area;
      const float ofC = Cross(toB, toPixel) / area;
      const float ofA = 1 - ofB - ofC;
      // The small slack lets both neighbours claim a pixel on their shared edge, so rounding
      // leaves no gap between them.
      if (std::min({ofA, ofB, ofC}) < -1e-4f) continue;
      const float depth = ofA * a.position.z + ofB * b.position.z + ofC * c.position.z;
      float& nearest = depths[y * kPaintedSide + x];
      if (depth >= nearest) continue;
      nearest = depth;
      const Vec3 color = ofA * a.color + ofB * b.color + ofC * c.color;
      picture.SetPixel(x, y, {color.r, color.g, color.b});
    }
  }
}

// The round medal that a building wears on the season's track: a gold rim around a sky that pales towards a
// lawn, on which the building stands.
void PaintMedal(Bitmap& picture) {
  const Vec2 middle(kPaintedSide / 2.f);
  const float outer = kPaintedSide * 0.49f;
  const float rim = kPaintedSide * 0.045f;
  const Color gold = look::Gold;
  const Color deepGold = Color::Hex(0xe89a1c);
  const Color skyTop = Color::Hex(0x8fd3ff);
  const Color skyLow = look::Cream;
  const Color lawn = Color::Hex(0x7ad05a);
  const Color lawnEdge = Color::Hex(0x4cb43f);
  for (int y = 0; y < kPaintedSide; ++y) {
    for (int x = 0; x < kPaintedSide; ++x) {
      const Vec2 offset = Vec2(x, y) + 0.5f - middle;
      const float distance = glm::length(offset);
      if (distance > outer) continue;
      if (distance > outer - rim) {
        const float shine = math::Clamp01(0.5f - offset.y / outer * 0.5f);
        picture.SetPixel(x, y, math::Lerp(deepGold, gold, shine));
        continue;
      }
      const float height = (offset.y + outer) / (2 * outer);  // 0 at the top, 1 at the bottom.
      // The lawn is an ellipse measured in its own radii, so 1 is its edge. Its top lies 0.12 of
      // the outer radius below the middle.
      const Vec2 ground = (offset - Vec2(0, outer * 0.42f)) / Vec2(outer * 0.95f, outer * 0.3f);
      const float onGround = glm::length(ground);
      if (onGround < 1) {
        picture.SetPixel(x, y, math::Lerp(lawn, lawnEdge, math::Clamp01(onGround * onGround)));
      } else {
        picture.SetPixel(x, y, math::Lerp(skyTop, skyLow, math::Clamp01(height * 1.3f)));
      }
    }
  }
}

Bitmap Paint(const Mesh& mesh, bool onMedal) {
  Bitmap picture(kPaintedSide, kPaintedSide);
  std::vector<float> depths(kPaintedSide * kPaintedSide, std::numeric_limits<float>::max());
  // The medal leaves the depths alone, so the building covers it wherever the two meet.
  if (onMedal) PaintMedal(picture);
  const std::vector<Corner> corners =
      onMedal ? Project(mesh, kMedalFilledShare, Vec2(kPaintedSide / 2.f, kPaintedSide * 0.47f))
              : Project(mesh, kFilledShare, Vec2(kPaintedSide / 2.f));
  const std::span<const uint32_t> indices = mesh.Indices();
  for (size_t i = 0; i < indices.size(); i += 3) {
    FillTriangle(picture, depths, corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]]);
  }
  return picture.Resized(kSide, kSide);
}

}  // namespace

Sprite TakePortrait(std::string_view templateKey, bool onMedal) {
  const Mesh mesh = StillBuildingMesh(templateKey);
  if (!mesh) return {};
  // Painting one takes a tenth of a second or more, which no frame can spare: it is painted away from them,
  // and the mesh is the portrait's own.
  return Sprite(Texture::Generated(kSide, kSide, [mesh, onMedal] { return Paint(mesh, onMedal); },
                                   {.mipmaps = true, .paintsAnywhere = true}));
}

Sprite TakePortrait(std::string_view templateKey) { return TakePortrait(templateKey, false); }

Sprite TakeSeasonPassPortrait(std::string_view templateKey) { return TakePortrait(templateKey, true); }

}  // namespace CityBuilder::art

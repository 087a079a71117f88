#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/mesh_builder.h"

class Node;

namespace CityBuilder::art {

namespace paint {
inline constexpr Color White = Color::Hex(0xffffff);
inline constexpr Color Cream = Color::Hex(0xfff1d6);
inline constexpr Color Rose = Color::Hex(0xffb3c1);
inline constexpr Color Butter = Color::Hex(0xffe28a);
inline constexpr Color Mint = Color::Hex(0xb2f0d8);
inline constexpr Color Sky = Color::Hex(0xb9dfff);
inline constexpr Color Lilac = Color::Hex(0xd5c6ff);
inline constexpr Color Peach = Color::Hex(0xffc79c);
inline constexpr Color Brick = Color::Hex(0xe2725b);
inline constexpr Color Red = Color::Hex(0xff5a5f);
inline constexpr Color Orange = Color::Hex(0xff9838);
inline constexpr Color Gold = Color::Hex(0xffcf33);
inline constexpr Color Teal = Color::Hex(0x1fbfae);
inline constexpr Color Blue = Color::Hex(0x4d8dff);
inline constexpr Color Purple = Color::Hex(0x7d6bf0);
inline constexpr Color Pink = Color::Hex(0xff7ec4);
inline constexpr Color Slate = Color::Hex(0x5b5f8f);
inline constexpr Color Stone = Color::Hex(0xcfcbe0);
inline constexpr Color Wood = Color::Hex(0xb0733f);
inline constexpr Color Glass = Color::Hex(0x62b8f5);
inline constexpr Color Water = Color::Hex(0x55ccff);
inline constexpr Color Leaf = Color::Hex(0x3fb562);
inline constexpr Color Lawn = Color::Hex(0x95e06c);
inline constexpr Color Paving = Color::Hex(0xf3e3c3);
}  // namespace paint

// Added to all of a building, since both of the walls that are seen stand half in the shade.
inline constexpr Color kSunlight = Color::Hex(0x100d06);

// The two walls that the camera sees: Front faces -z, and Side +x.
enum class Face { Front, Side };

// A box of walls, for doors, windows and roofs to refer to.
struct Block {
  Vec3 size;
  Vec3 base{0};  // The middle of its floor.

  Vec3 Top(float above = 0) const { return base + Vec3(0, size.y + above, 0); }
  float Width(Face face) const { return face == Face::Front ? size.x : size.z; }
};

// A mesh builder that knows the parts of buildings. The origin is the middle of the lot, on the ground; a
// lot of one cell reaches 0.72 each way, and each further cell adds 1.
class BuildingModel : public MeshBuilder {
 public:
  // A part that turns about its pivot for ever.
  struct Rotor {
    MeshBuilder mesh;
    Vec3 pivot;
    Vec3 axis;
    float secondsPerTurn = 0;
  };

  void Lot(int cellsX, int cellsZ, Color ground);
  // A flat rectangle on the lot: a path, a bed, a pool.
  void Patch(Color color, Vec2 size, Vec2 at, float height = 0.062f);
  Block Walls(Color color, Vec3 size, Vec3 base = Vec3(0));
  // A round wall; gives the middle of its top.
  Vec3 Drum(Color color, float radius, float height, Vec3 base = Vec3(0));

  // Until the matching Pop, x runs along the wall from its middle, y up from its foot, and -z out of it.
  void OnWall(const Block& block, Face face);
  void Window(const Block& block, Face face, Vec2 at, Vec2 size = {0.17f, 0.21f});
  // Evenly along the wall, at that height.
  void WindowRow(const Block& block, Face face, int count, float height, Vec2 size = {0.17f, 0.21f});
  // A row on both walls for each storey, the first at that height.
  void Storeys(const Block& block, int front, int side, float firstHeight, int count = 1);
  void Door(const Block& block, Face face, Color color, float along = 0, Vec2 size = {0.22f, 0.38f});
  void Awning(const Block& block, Face face, Color stripe, float height);
  void Clock(const Block& block, Face face, float height, float radius);
  // Around the top of a round wall, on the side that is seen.
  void Portholes(Vec3 center, float radius, int count);

  // The gable looks out over that face.
  void GableRoof(const Block& block, Face gable, Color roof, Color wall, float height);
  void HipRoof(const Block& block, Color color, float height);
  void FlatRoof(const Block& block, Color rim);
  void ConeRoof(Color color, float radius, float height, Vec3 base);
  void Dome(Color color, float radius, Vec3 base);
  // Wedges of two colours, as on a tent or a parasol.
  void StripedCone(Color first, Color second, float radius, float topRadius, float height, Vec3 base);
  void Chimney(Vec3 base, float height);
  void Flag(Color color, Vec3 base, float height = 0.5f);

  void Bush(Vec2 at, float radius = 0.13f, Color color = paint::Leaf);
  void SmallTree(Vec2 at, float height = 0.75f, Color leaves = paint::Leaf);
  void Flowers(Vec2 from, Vec2 to, int count);
  void Fence(Vec2 from, Vec2 to, Color color = paint::White);
  void Parasol(Vec2 at, Color stripe);
  void Bench(Vec2 at, float heading);

  // Gives the builder of the part, whose origin is the pivot.
  MeshBuilder& AddRotor(Vec3 pivot, Vec3 axis, float secondsPerTurn);

  // The shade that its walls cast on the lot, a mesh of its own so that it can be left out.
  MeshBuilder shade;
  bool HasShade() const { return _hasShade; }

  std::deque<Rotor> rotors;
  std::optional<Vec3> smoke;
  std::optional<Vec3> spray;
  std::optional<Bounds> square;  // Where citizens may walk on the lot.

 private:
  Vec2 _lotReach{0};
  Color _ground;
  bool _hasShade = false;
};

// Registers the template "Buildings/<name>".
void RegisterBuilding(std::string_view name, void (*design)(BuildingModel&));
// What a live feature's building does besides standing there, such as the fruit stand's tooltip and tap: the
// feature registers it with its templates, and the building's template adds it to each one it makes.
void AddToBuilding(std::string_view name, void (*behaviour)(Node&));
// Carries out the design of a registered building and makes its meshes, as its template does the first time,
// for a caller that makes them ahead of the frame that places it. Nothing for any other key.
void PrepareBuilding(std::string_view templateKey);
// The whole of a registered building as one still mesh; null for any other key.
Mesh StillBuildingMesh(std::string_view templateKey);

void RegisterHouses();
void RegisterParks();
void RegisterLandmarks();

}  // namespace CityBuilder::art

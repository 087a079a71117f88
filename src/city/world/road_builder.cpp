#include "city/world/road_builder.h"

#include "city/art/landscape.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace CityBuilder {
namespace {

constexpr Vec3Int kNextX{1, 0, 0};
constexpr Vec3Int kNextZ{0, 0, 1};

}  // namespace

void Road::SetAngle(float degrees) { GetNode().SetLocalRotation(_restRotation * math::Euler(0, 0, degrees)); }

void Road::OnCreated() { _restRotation = GetNode().LocalRotation(); }

void RoadBuilder::Build() {
  const int size = _city->Settings().size;
  for (int x = -1; x < size; ++x) {
    for (int z = -1; z < size; ++z) BuildCorner({x, 0, z});
  }
}

void RoadBuilder::BuildAroundBuilding(const PlaceList& places) {
  for (const Place* place : places) {
    BuildCorner(place->Cell());
    // The corners on the grid's low edges belong to no place.
    if (place->X() == 0) BuildCorner(place->Cell() - kNextX);
    if (place->Z() == 0) BuildCorner(place->Cell() - kNextZ);
    if (place->X() == 0 && place->Z() == 0) BuildCorner(place->Cell() - kNextX - kNextZ);
  }
}

void RoadBuilder::CleanUp() {
  GetNode().DestroyChildren();
  _roads.clear();
  _roadPos.clear();
}

// Lays the cell's +z and +x borders, and the junction where they meet.
void RoadBuilder::BuildCorner(Vec3Int cell) {
  const Arms arms = GetRoadValues(cell);
  const Vec3 center = _city->GetWorldPosition(cell);
  const float half = _city->Settings().gridSize / 2;
  AddRoad({.minusX = arms.minusX}, center + Vec3(0, 0, half));
  AddRoad({.minusZ = arms.minusZ}, center + Vec3(half, 0, 0));
  AddRoad(arms, center + Vec3(half, 0, half));
}

RoadBuilder::Arms RoadBuilder::GetRoadValues(Vec3Int cell) const {
  const auto buildingAt = [this](Vec3Int at) {
    const Place* place = _city->GetPlace(at);
    return place ? place->Building() : nullptr;
  };
  const Ref<IBuilding> own = buildingAt(cell);
  const Ref<IBuilding> nextX = buildingAt(cell + kNextX);
  const Ref<IBuilding> nextZ = buildingAt(cell + kNextZ);
  const Ref<IBuilding> opposite = buildingAt(cell + kNextX + kNextZ);
  return {
      .minusX = own != nextZ, .minusZ = own != nextX, .plusX = nextX != opposite, .plusZ = nextZ != opposite};
}

// Unturned, the straight runs along x, the bend joins +x and +z, and the T lacks -z.
RoadBuilder::Piece RoadBuilder::GetRoadTemplate(Arms arms) const {
  const Data::CitySettings& settings = _city->Settings();
  const int alongX = arms.minusX + arms.plusX;
  const int alongZ = arms.minusZ + arms.plusZ;
  if (alongX + alongZ == 0) return {};
  if (alongZ == 0) return {settings.road, 0};
  if (alongX == 0) return {settings.road, 90};
  if (alongX == 2 && alongZ == 2) return {settings.roadX, 0};
  if (alongX == 2) return {settings.roadT, arms.plusZ ? 0.f : 180.f};
  if (alongZ == 2) return {settings.roadT, arms.plusX ? 90.f : -90.f};
  if (arms.plusZ) return {settings.road90, arms.plusX ? 0.f : -90.f};
  return {settings.road90, arms.plusX ? 90.f : 180.f};
}

void RoadBuilder::AddRoad(Arms arms, Vec3 position) {
  const Piece piece = GetRoadTemplate(arms);
  if (!piece.templateKey.empty() && !UpdateRoadIfNeeded(piece, position)) CreateRoad(piece, position);
}

// Turns a piece of the right kind that lies there already; one of another kind is taken up.
bool RoadBuilder::UpdateRoadIfNeeded(const Piece& piece, Vec3 position) {
  const auto laid = std::ranges::find(_roadPos, position);
  if (laid == _roadPos.end()) return false;
  const auto road = _roads.begin() + (laid - _roadPos.begin());
  Node& node = (*road)->GetNode();
  if (node.Name() == piece.templateKey) {
    (*road)->SetAngle(piece.angle);
    return true;
  }
  node.SetActive(false);  // A navigation mesh that is built in this frame must not see it.
  node.Destroy();
  _roads.erase(road);
  _roadPos.erase(laid);
  return false;
}

void RoadBuilder::CreateRoad(const Piece& piece, Vec3 position) {
  const Ref<Road> road = Instantiate<Road>(piece.templateKey, GetNode());
  if (!road) return;
  road->GetNode().SetPosition(position);
  road->SetAngle(piece.angle);
  _roads.push_back(road);
  _roadPos.push_back(position);
}

}  // namespace CityBuilder

#pragma once

#include <string>
#include <vector>

#include "city/world/place.h"
#include "engine/scene/component.h"

namespace CityBuilder {

class City;

// One piece of road. Its node has the name of its template, and its local z points up.
class Road : public Component {
 public:
  // About its local z, from the way its template lies.
  void SetAngle(float degrees);

  void OnCreated() override;

 private:
  Quat _restRotation{1, 0, 0, 0};
};

// Lays road along every cell border that has a building on one side and something else on the other.
// The pieces are its node's children.
class RoadBuilder : public Component {
 public:
  explicit RoadBuilder(Ref<City> city) : _city(city) {}

  void Build();
  // Only at the +x, +z corner of each place.
  void BuildAroundBuilding(const PlaceList& places);
  void CleanUp();
  // In laying order.
  const std::vector<Ref<Road>>& Roads() const { return _roads; }

 private:
  // The ways in which road leaves a point.
  struct Arms {
    bool minusX = false;
    bool minusZ = false;
    bool plusX = false;
    bool plusZ = false;
  };
  struct Piece {
    std::string templateKey;  // Empty for no road.
    float angle = 0;
  };

  void BuildCorner(Vec3Int cell);
  Arms GetRoadValues(Vec3Int cell) const;
  Piece GetRoadTemplate(Arms arms) const;
  void AddRoad(Arms arms, Vec3 position);
  bool UpdateRoadIfNeeded(const Piece& piece, Vec3 position);
  void CreateRoad(const Piece& piece, Vec3 position);

  Ref<City> _city;
  std::vector<Ref<Road>> _roads;
  std::vector<Vec3> _roadPos;  // Index for index with the roads.
};

}  // namespace CityBuilder

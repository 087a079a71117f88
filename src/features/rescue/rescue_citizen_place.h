#pragma once

#include <functional>
#include <vector>

#include "city/citizens/destination_source.h"
#include "city/rewards/map_reward.h"
#include "engine/async/task.h"
#include "engine/render/sprite.h"

class ArrowHelper;

namespace CityBuilder {
class Character;
class CityController;
}  // namespace CityBuilder

// Anywhere within a rectangle of the ground: the camp, for its citizens to pace about in.
class WanderingPlaceSource : public CityBuilder::IDestinationSource {
 public:
  WanderingPlaceSource(Vec3 center, Vec3Int size, float gridSize);
  Vec3 NextPosition(Vec3 offset, float forceGridSize) const override;

  Vec3 Origin() const { return _origin; }
  Vec3 MaxPosition() const { return _maxPosition; }

 private:
  Vec3 _origin;
  Vec3 _maxPosition;
};

// A place in the camp for one stranded citizen, who calls for help until rescued.
class RescueCharacter : public Component {
 public:
  void Init(Ref<CityBuilder::Character> character);
  void Rescue(CityBuilder::DestinationSource destination, float time, Node& parent);
  // A sad face or a cry for help, at random.
  Sprite GetBubbleImage();

  Ref<CityBuilder::Character> Character() const { return _character; }
  bool Rescued() const { return _rescued; }

  // Set in the template.
  std::vector<Sprite> _popupSadImages;

 private:
  Ref<CityBuilder::Character> _character;
  bool _rescued = false;
  bool _sadBubble = false;
};

// The camp of stranded citizens on the map. When the city reaches it, they walk happily to the town hall.
class RescueCitizenPlace : public Component {
 public:
  static constexpr char kTemplate[] = "City/RescueCamp";
  static constexpr char kSound[] = "rescue_stickman";

  void Build(Node& root);
  void Init(CityBuilder::CityController& controller, int population, Action onArrowHelperClicked);
  void CreateCitizens(int population);
  // Calls `finish` once the citizens have walked off towards the town hall.
  void OnRescue(Action finish);
  void BuildRoads();

  CityBuilder::MapReward& MapReward() const { return *_mapReward; }
  const std::vector<Ref<RescueCharacter>>& Citizens() const { return _citizens; }
  int SlotsCount() const { return static_cast<int>(_rescueCharacters.size()); }
  Node& RoadsRoot() const { return *_roadsRoot; }

  void OnDestroyed() override;

  // Set in the template.
  float _animationTime = 2;
  float _reachingCityTime = 3;

 private:
  Task<> RescueCharacters(Action finish);

  Ref<CityBuilder::MapReward> _mapReward;
  Ref<Node> _roadsRoot;
  std::string _roadTemplate = "Roads/Crossing";
  static constexpr char kBorderRoadTemplate[] = "Roads/Straight";
  std::vector<Ref<RescueCharacter>> _rescueCharacters;
  Ref<ArrowHelper> _arrowHelper;
  Ref<CityBuilder::CityController> _controller;
  std::vector<Ref<RescueCharacter>> _citizens;
};

void RegisterRescueCampTemplate();

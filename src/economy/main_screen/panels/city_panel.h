#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

class Animator;
class Image;
class Label;

namespace CityBuilder {
class CityController;
}

// The badge of the city's rank.
class CityBadgePanel : public Component {
 public:
  void Build(Node& root);
  // Answers whether the rank-up animation was started, which takes a badge other than the present one.
  bool UpdateState(Sprite badge, bool doAnim);
  void ChangeBadgeEvent();

 private:
  Ref<Animator> badgeAnimator;
  Ref<Image> badgeIcon;
  Sprite _badge;
};

// The city's badge, name and number of citizens.
class CityPanel : public Component {
 public:
  void Build(Node& root);
  void Init(CityBuilder::CityController& cityController);
  // Flies them in from that screen point; each is counted as it lands.
  void AddPeople(int count, Vec3 start);
  void Add();
  bool UpdateState(Sprite badge, bool doAnim) {
    return cityBadgePanel->UpdateState(std::move(badge), doAnim);
  }

 private:
  void SetPeopleLabel(int people);
  void OnCitizenArrived();
  void PlayPeopleBounceAnimation();

  Ref<Label> peopleLabel;
  Ref<Node> peopleIcon;
  Ref<CityBadgePanel> cityBadgePanel;
  int housedPeople = 0;
  Tween _tweener;
};

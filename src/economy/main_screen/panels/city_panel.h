#pragma once

#include "engine/animation/tween.h"
#include "engine/async/reactive.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

class Animator;
class Image;
class Label;
class TextInput;

namespace UiPackage {
class UiButton;
}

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
  Ref<Animator> _badgeAnimator;
  Ref<Image> _badgeIcon;
  Sprite _badge;
};

// The city's badge, name and number of citizens. The name can be edited, but the city keeps its own.
class CityPanel : public Component {
 public:
  void Build(Node& root);
  void Init(CityBuilder::CityController& cityController);
  void OnCityNameSelected();
  void OnCityNameChanged(const std::string& value);
  // Flies them in from that screen point; each is counted as it lands.
  void AddPeople(int count, Vec3 start);
  void Add();
  bool UpdateState(Sprite badge, bool doAnim) {
    return _cityBadgePanel->UpdateState(std::move(badge), doAnim);
  }

 private:
  void SetPeopleLabel(int people);
  void UpdateCityName();
  void OnCitizenArrived();
  void PlayPeopleBounceAnimation();

  Ref<Label> _peopleLabel;
  Ref<Label> _nameFieldLoc;
  Ref<TextInput> _nameField;
  Ref<UiPackage::UiButton> _nameFieldButton;
  Subscription _languageChanged;
  Subscription _nameEdited;
  Ref<Node> _peopleIcon;
  Ref<CityBadgePanel> _cityBadgePanel;
  Ref<CityBuilder::CityController> _controller;
  int _housedPeople = 0;
  Tween _tweener;
};

#pragma once

#include "engine/async/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

class Image;

namespace CityBuilder {
class CityController;
}

namespace UiPackage {
class UiButton;
}

// The button at the screen's edge that stands for something out of view.
class ArrowHelperIcon : public Component {
 public:
  static constexpr char kTemplate[] = "City/ArrowHelperIcon";

  void Build(Node& root);
  void Init(Sprite sprite, Action onClick);
  Node& Arrow() const { return *_arrow; }

 private:
  Ref<Image> _icon;
  Ref<Node> _arrow;
  Ref<UiPackage::UiButton> _button;
};

// Points to its node from the edge of the home screen while that is out of view and the city is idle.
class ArrowHelper : public Component {
 public:
  void Init(CityBuilder::CityController& cityController);
  ArrowHelperIcon& HelperIcon() const { return *_helperIcon; }
  void HideArrow();
  // For good.
  void Deactivate();
  void DestroyIcon();

  void OnLateFrame() override;
  void OnDestroyed() override { DestroyIcon(); }

  Vec3 offset{0};  // From the node to the point that is aimed at.

 protected:
  virtual bool IsAllowedIn(const CityBuilder::CityController& city) const;

 private:
  void PlaceIcon();

  Ref<CityBuilder::CityController> _cityController;
  Ref<ArrowHelperIcon> _helperIcon;
  bool _updateIconOnMainScreen = true;
};

// Shows in build mode instead.
class MetaRewardArrowHelper : public ArrowHelper {
 private:
  bool IsAllowedIn(const CityBuilder::CityController& city) const override;
};

#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "ui/tweens/mb_tween_base.h"

class CanvasGroup;
class Image;
class LayoutElement;
class UiRect;

namespace ZUVududo {

// A canvas group's alpha.
class MBTweenCanvasGroup : public MBTweenBase {
 public:
  float startAlpha = 1;
  float endAlpha = 1;
  Ref<CanvasGroup> target;

 protected:
  float GetFactor(int startFactor) const override;
  void UpdateTweenWithFactor(float factor) override;
};

// The sizes that a layout element asks for; a pair whose start and end are equal is left alone.
class MBTweenLayoutElement : public MBTweenBase {
 public:
  static MBTweenLayoutElement& ChangeLayoutTo(Ref<LayoutElement> element, Vec2 flexible, Vec2 preferred,
                                              Vec2 minimum, float duration);

  Vec2 startFlexible{0};
  Vec2 endFlexible{0};
  Vec2 startPrefrred{0};
  Vec2 endPrefrred{0};
  Vec2 startMin{0};
  Vec2 endMin{0};
  Ref<LayoutElement> target;

 protected:
  void ResolveTargets() override;
  void UpdateTweenWithFactor(float factor) override;
};

// A tween of an interface rectangle, by default its own node's.
class RectTween : public MBTweenBase {
 public:
  Ref<UiRect> target;

 protected:
  void ResolveTargets() override;
};

// The size delta.
class MBTweenRectTransformSize : public RectTween {
 public:
  Vec2 startSize{0};
  Vec2 endSize{0};

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// The anchored position.
class MBTweenRectTransformPosition : public RectTween {
 public:
  Vec2 startPosition{0};
  Vec2 endPosition{0};

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// The anchored position, from the x and y of points in space.
class MBTweenUIPosition : public RectTween {
 public:
  static MBTweenUIPosition& MoveTo(Ref<UiRect> rect, Vec3 position, float duration);

  Vec3 startPosition{0};
  Vec3 endPosition{0};

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// Shows sprites one after the other, and the first again at the end.
class ZUVududOpriteAnimation : public MBTweenBase {
 public:
  Ref<Image> targetImage;
  std::vector<Sprite> sprites;

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

}  // namespace ZUVududo

#pragma once

#include "engine/async/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

class Image;
class Label;
class RewardDefinition;

// A reward's icon with its amount, which can also pop up for a moment.
class RewardPanel : public Component {
 public:
  static RewardPanel& AddTo(Node& parent, float size);

  // With `showIncrement` the amount has a plus before it.
  void Init(Sprite powerupSprite, const RewardDefinition& reward, bool showIncrement);
  void SetAmount(const RewardDefinition& reward);
  void SetAmount(int amount);
  // Ignored while it is up.
  void ShowRewardTooltip();

  void OnDeactivated() override { _isPoppedUp = false; }

 private:
  Task<> DestroyTooltipRoutine();

  Ref<Image> _powerupIcon;
  Ref<Label> _label;
  float _tooltipDuration = 1;
  float _iconPosY = 12;
  bool _showIncrement = false;
  bool _isPoppedUp = false;
};

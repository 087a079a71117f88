#pragma once

#include <string>
#include <vector>

#include "core/rewards/chest_kind.h"
#include "core/rewards/reward_type.h"
#include "engine/render/sprite.h"

class Archive;

// How a kind of reward is shown.
class IconRewardData {
 public:
  const Sprite& Icon() const { return _icon; }
  ERewardType Type() const { return _type; }
  const std::string& Name() const { return _name; }
  // The template that shows it on the city map.
  const std::string& MapReward3dObj() const { return _mapReward3dObj; }
  // Whether the reward is a period of unlimited use.
  bool IsInfinite() const;
  void Fields(Archive& archive);

 private:
  Sprite _icon;
  ERewardType _type = ERewardType::None;
  std::string _name;
  std::string _mapReward3dObj;
};

// The pictures of the rewards. A kind without an entry gives null.
class IconRewardsData {
 public:
  const IconRewardData* GetIconRewardByType(ERewardType type) const;
  Sprite GetIconByType(ERewardType type) const;
  void Fields(Archive& archive);

 private:
  std::vector<IconRewardData> _iconRewards;
};

// How a type of chest is shown.
class IconChestData {
 public:
  const Sprite& Icon() const { return _icon; }
  ChestKind Type() const { return _type; }
  // The templates of the chest that is opened, and of the one on the city map.
  const std::string& ChestObj() const { return _chestObj; }
  const std::string& MapReward3dObj() const { return _mapReward3dObj; }
  void Fields(Archive& archive);

 private:
  Sprite _icon;
  ChestKind _type = ChestKind::None;
  std::string _chestObj;
  std::string _mapReward3dObj;
};

// The pictures of the chests. A type without an entry gives null, or an empty key.
class IconChestsData {
 public:
  const IconChestData* GetChestByType(ChestKind type) const;
  Sprite GetChestIconByType(ChestKind type) const;
  std::string GetChestObjByType(ChestKind type) const;
  void Fields(Archive& archive);

 private:
  std::vector<IconChestData> _iconChests;
};

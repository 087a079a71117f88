#pragma once

#include <memory>
#include <string>

#include "core/player/pre_level_booster_type.h"
#include "core/rewards/reward_type.h"
#include "engine/render/sprite.h"

class Archive;
class PreLevelBoosterSettings;
class ProductPackageDefinition;
class RemoteSettingsSystem;

// One kind of booster that can be taken into a level.
class PreLevelBoosterDef {
 public:
  using PreLevelBoosterType = ::PreLevelBoosterType;

  PreLevelBoosterType Type() const { return _type; }
  int InitialAmount() const { return _initialAmount; }
  int UnlockLevel() const { return _unlockLevel; }
  // The icon of its reward.
  Sprite Icon() const;
  // The id of the product record that sells this kind.
  const std::string& ProductId() const { return _productId; }
  // Null if the sheet has no such record.
  std::shared_ptr<ProductPackageDefinition> ProductDefinition() const { return _productDefinition; }
  void CreateProductDefinition(const RemoteSettingsSystem& remoteSettings);

  // The booster of a counted or a timed reward; None for any other reward.
  static PreLevelBoosterType GetPreLevelBoosterFromReward(ERewardType rewardType);
  static ERewardType GetRewardFromPreLevelBooster(PreLevelBoosterType boosterType, bool timed);

  void Fields(Archive& archive);

 private:
  PreLevelBoosterType _type = PreLevelBoosterType::None;
  int _initialAmount = 0;
  int _unlockLevel = 0;
  std::string _productId;
  std::shared_ptr<ProductPackageDefinition> _productDefinition;
};

// The kind's name, as analytics receives it.
std::string ToString(PreLevelBoosterDef::PreLevelBoosterType type);

/*
 * Goes through the rewards and then the products of a loaded config model and returns a message
 * for the first row whose type or offer tag is unknown, so one run names one fault and a bad
 * reward keeps the products from being checked.
 */
#include "economy/sheets/remote_config_model_validator.h"

#include "core/config/remote_config_model.h"
#include "economy/products/product_package_definition.h"
#include "economy/rewards/reward_definition.h"
#include "economy/sheets/economy_records.h"

namespace Halvex::Data::Remote::Config::Model {

std::string RemoteConfigModelValidator::ValidateModel(const RemoteConfigModel& model) {
  for (const RCM_Reward* reward : model.GetAll<RCM_Reward>()) {
    if (RewardDefinition::GetRewardTypeFromName(reward->type) == ERewardType::None) {
      return "Reward: " + reward->id + " has invalid type";
    }
  }
  for (const RCM_Product* product : model.GetAll<RCM_Product>()) {
    if (ProductPackageDefinition::GetTagFromName(product->offerTag) == OfferTag::Invalid) {
      return "Product: " + product->id + " has invalid offerTag";
    }
  }
  return std::string(EverythingIsOkMsg);
}

}  // namespace Halvex::Data::Remote::Config::Model

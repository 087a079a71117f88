#pragma once

#include "core/player/booster_types.h"
#include "core/player/pre_level_booster_type.h"
#include "core/transactions/transaction_types.h"

// The items under which boosters are reported; `unknown` for anything that is not a booster.
namespace Tracking::TrackingConverters {

TransactionItem Convert(Boosters::BoosterTypes booster);
TransactionItem Convert(PreLevelBoosterType type);

}  // namespace Tracking::TrackingConverters

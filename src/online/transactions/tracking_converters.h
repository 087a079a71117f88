#pragma once

#include "board/boosters/booster_types.h"
#include "core/transactions/transaction_types.h"
#include "economy/boosters/pre_level_booster_def.h"

// The items under which boosters are reported; `unknown` for anything that is not a booster.
namespace Tracking::TrackingConverters {

TransactionItem Convert(Boosters::BoosterTypes booster);
TransactionItem Convert(PreLevelBoosterDef::PreLevelBoosterType type);

}  // namespace Tracking::TrackingConverters

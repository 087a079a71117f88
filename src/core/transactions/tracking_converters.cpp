/*
 * Translates two booster enumerations into reported items through fixed switches. The reported
 * name often differs from the game's: HORIZONTAL_LINE_BLAST goes out as glove, Firework as rocket.
 */
#include "core/transactions/tracking_converters.h"

using Tracking::TransactionItem;

TransactionItem Tracking::TrackingConverters::Convert(Boosters::BoosterTypes booster) {
  using enum Boosters::BoosterTypes;
  switch (booster) {
    case HAMMER: return TransactionItem::hammer;
    case HORIZONTAL_LINE_BLAST: return TransactionItem::glove;
    case VERTICAL_LINE_BLAST: return TransactionItem::drums;
    case MAGIC_WAND: return TransactionItem::magic_wand;
    // A booster without a case of its own also ends here, so a new one needs a line above.
    default: return TransactionItem::unknown;
  }
}

TransactionItem Tracking::TrackingConverters::Convert(PreLevelBoosterType type) {
  using enum PreLevelBoosterType;
  switch (type) {
    case Firework: return TransactionItem::rocket;
    case Dynamite: return TransactionItem::dynamite;
    case Star: return TransactionItem::star;
    // Star already takes the item star, so SuperStar is told apart as bottle.
    case SuperStar: return TransactionItem::bottle;
    default: return TransactionItem::unknown;
  }
}

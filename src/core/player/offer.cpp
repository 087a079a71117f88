/*
 * Decides when a saved offer is over, and archives its fields.
 */
#include "core/player/offer.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

bool Offer::Expired() const {
  const int64_t now = Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
  // An end of 500 is over at 500 itself; an amount of -1 does not count as sold out.
  return (expiryTimeStampSecs > 0 && expiryTimeStampSecs <= now) || amount == 0;
}

void Offer::Fields(Archive& archive) {
  archive("amount", amount);
  archive("expiryTimeStampSecs", expiryTimeStampSecs);
  archive("packageId", packageId);
  archive("productId", productId);
}

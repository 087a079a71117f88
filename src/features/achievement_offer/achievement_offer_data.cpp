/*
 * Keeps the ticket count, the pending tickets and the expiry of the achievement offer, and derives
 * from them whether the offer is unlocked. Tickets are first set as pending, then granted; the
 * grant that reaches the target starts the clock, and a purchase begins a new cycle. The target
 * and the duration are not saved, so SetSettings has to run before the unlocked state means
 * anything.
 */
#include "features/achievement_offer/achievement_offer_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

}  // namespace

void AchievementOfferPartialData::Fields(Archive& archive) {
  archive("_expirationTime", _expirationTime);
  archive("_tickets", _tickets);
  archive("_ticketsToGive", _ticketsToGive);
  archive("_needsToShowOnBoarding", _needsToShowOnBoarding);
  archive("_showBadgeIfNeeded", _showBadgeIfNeeded);
  archive("_showBadgeIf30min", _showBadgeIf30min);
  archive("_purchased", _purchased);
}

// The reminder of the last half hour is left as it is.
void AchievementOfferPartialData::InternalReset() {
  _expirationTime = -1;
  _tickets = 0;
  _ticketsToGive = 0;
  _needsToShowOnBoarding = true;
  _showBadgeIfNeeded = true;
  _purchased = false;
}

AchievementOfferData::AchievementOfferData() : JsonComposedPersistentData("achievement_offer_data") {
  AddData(_data);
}

void AchievementOfferData::Fields(Archive& archive) { archive("_data", _data); }

bool AchievementOfferData::OfferUnlocked() {
  // Until SetSettings raises the target from 0, even a count of 0 passes this test.
  _isOfferUnlocked.SetValue(_data._tickets >= _maxTickets);
  return _isOfferUnlocked.Value();
}

// Negative while no offer runs, because the stored time is then -1; read it together with
// OfferUnlocked.
int64_t AchievementOfferData::GetRemainingTime() const { return _data._expirationTime - Now(); }
bool AchievementOfferData::CanGiveTickets() { return _data._ticketsToGive != 0 && !OfferUnlocked(); }
bool AchievementOfferData::HasNoTickets() { return _data._tickets == 0 && !OfferUnlocked(); }

void AchievementOfferData::SetTicketsToGive(int tickets) {
  _data._ticketsToGive = tickets;
  _data.SetDirty();
}

void AchievementOfferData::GiveTickets(int tickets) {
  // Tickets above the target are dropped: 4 plus 3 with a target of 5 gives 5.
  _data._tickets = std::min(_data._tickets + tickets, _maxTickets);
  _data._ticketsToGive = 0;
  if (OfferUnlocked()) _data._expirationTime = Now() + _expirationTime;
  _data.SetDirty();
}

void AchievementOfferData::Purchase() {
  _data.Reset();
  // Set after the reset, which clears it.
  _data._purchased = true;
  _data.SetDirty();
  // Called for its side effect: subscribers of the property learn that the offer is locked again.
  OfferUnlocked();
}

void AchievementOfferData::UpdateExpirationDate(int64_t seconds) {
  // A negative number brings the end nearer.
  _data._expirationTime += seconds;
  _data.SetDirty();
}

void AchievementOfferData::SetNeedsToShowOnBoarding(bool value) {
  _data._needsToShowOnBoarding = value;
  _data.SetDirty();
}

void AchievementOfferData::SetShowBadgeIfNeeded(bool value) {
  _data._showBadgeIfNeeded = value;
  _data.SetDirty();
}

void AchievementOfferData::SetShowBadgeIf30min(bool value) {
  _data._showBadgeIf30min = value;
  _data.SetDirty();
}

void AchievementOfferData::SetSettings(int maxTickets, int expirationTime) {
  _maxTickets = maxTickets;
  _expirationTime = expirationTime;
}

#pragma once

#include <cstdint>

#include "core/persistence/persistent_data.h"
#include "engine/async/reactive.h"

// The saved part of the achievement offer: its golden tickets and the state of its cycle.
class AchievementOfferPartialData : public PersistentBaseData {
 public:
  void Fields(Archive& archive) override;

  int64_t _expirationTime = -1;  // Game-clock seconds; -1 while no offer runs.
  int _tickets = 0;
  int _ticketsToGive = 0;
  bool _needsToShowOnBoarding = true;
  bool _showBadgeIfNeeded = true;
  bool _showBadgeIf30min = true;
  bool _purchased = false;

 private:
  void InternalReset() override;
};

// Tickets earned by levels unlock a special product for a while; buying it or letting it run out starts over.
class AchievementOfferData : public JsonComposedPersistentData {
 public:
  AchievementOfferData();

  int Tickets() const { return _data._tickets; }
  int TicketsToGive() const { return _data._ticketsToGive; }
  int MaxTickets() const { return _maxTickets; }
  bool NeedsToShowOnBoarding() const { return _data._needsToShowOnBoarding; }
  bool ShowBadgeIfNeeded() const { return _data._showBadgeIfNeeded; }
  bool ShowBadgeIf30min() const { return _data._showBadgeIf30min; }
  bool IsPurchased() const { return _data._purchased; }
  int64_t ExpirationTime() const { return _data._expirationTime; }

  // Each evaluation also updates IsOfferUnlocked.
  bool OfferUnlocked();
  const Property<bool>& IsOfferUnlocked() const { return _isOfferUnlocked; }
  int64_t GetRemainingTime() const;
  bool CanGiveTickets();
  bool HasNoTickets();
  bool HasExpirationDate() const { return _data._expirationTime != -1; }

  void SetTicketsToGive(int tickets);
  // Up to the target; a grant that unlocks the offer starts its clock.
  void GiveTickets(int tickets);
  void GiveTickets() { GiveTickets(_data._ticketsToGive); }
  // The whole cycle starts again, and the next one sells the follow-up package.
  void Purchase();
  void UpdateExpirationDate(int64_t seconds);
  void SetNeedsToShowOnBoarding(bool value);
  void SetShowBadgeIfNeeded(bool value);
  void SetShowBadgeIf30min(bool value);
  void SetSettings(int maxTickets, int expirationTime);

  void Fields(Archive& archive) override;

 private:
  AchievementOfferPartialData _data;
  int _expirationTime = 0;  // The offer's duration.
  int _maxTickets = 0;
  Property<bool> _isOfferUnlocked{false};
};

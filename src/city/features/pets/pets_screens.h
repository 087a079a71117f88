/*
 * Declares the pet variants of nine screens, each derived straight from its common screen. In
 * seven of them Build stores the portrait's widget and SetPet later passes a pet to it, so Build
 * has to come first for the pet to show. The variants share no pet base class, so a change to this
 * pattern has to be repeated in each.
 */
#pragma once

#include "board/boosters/pre_level_boosters_popup.h"
#include "city/features/pets/pets_feature.h"
#include "economy/end_game_offer/egp_screen.h"
#include "features/achievement_offer/achievement_offer_screens.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "features/resting_bonus/resting_bonus_screens.h"
#include "ui/hud/retry_quit_level_popup.h"
#include "ui/level_end/banner_screens.h"
#include "ui/level_end/clear_score_level_won_screen.h"
#include "ui/level_end/lose_level_screen.h"

// The level's screens with the player's pet on them. Each is its common screen with a portrait at its
// window's corner.

class PetsCelebrationScreen : public CelebrationScreen {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  // Null until Build has run; SetPet skips a null widget. The same holds for the field in the
  // other screens.
  Ref<PetWidget> _widget;
};

class PetsEGPScreen : public EGPScreenNew {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  Ref<PetWidget> _widget;
};

class PetsPreLevelBoostersPopup : public PreLevelBoostersPopup {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  Ref<PetWidget> _widget;
};

class PetsRetryQuitLevelPopup : public RetryQuitLevelPopup {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  Ref<PetWidget> _widget;
};

class PetsLoseLevelScreen : public LoseLevelScreen {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  Ref<PetWidget> _widget;
};

class PetsLevelWonScreen : public ClearScoreLevelWonScreen {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  Ref<PetWidget> _widget;
};

class PetsPiggyLevelWonScreen : public ClearScorePiggyBankLevelWonScreen {
 public:
  void Build(Node& root);
  void SetPet(EPet pet);
  Ref<PetWidget> _widget;
};

// Only the look changes of these two.
class PetsAchievementOfferBuyScreen : public AchievementOfferBuyScreen {
 public:
  // No SetPet and no stored widget here: the portrait is added once in Build and not touched again
  // by this class.
  void Build(Node& root);
};

class PetsRestingBonusWelcomePopup : public RestingBonus::RestingBonusWelcomePopup {
 public:
  void Build(Node& root);
};

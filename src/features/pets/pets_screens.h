#pragma once

#include "economy/end_game_offer/egp_screen.h"
#include "features/achievement_offer/achievement_offer_screens.h"
#include "features/pets/pets_feature.h"
#include "features/piggy_bank/piggy_bank_level_won_screen.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "features/resting_bonus/resting_bonus_screens.h"
#include "ui/boosters/pre_level_boosters_popup.h"
#include "ui/hud/retry_quit_level_popup.h"
#include "ui/level_end/banner_screens.h"
#include "ui/level_end/clear_score_level_won_screen.h"
#include "ui/level_end/lose_level_screen.h"

// The level's screens with the player's pet on them. Each is its common screen with a portrait at its
// window's corner.

// Adds the pet's portrait to a screen's built layout.
Ref<PetWidget> AddPetWidget(Node& root);

// A common screen with the pet's portrait added; SetPet chooses the pet it shows.
template <class Screen>
class WithPet : public Screen {
 public:
  void Build(Node& root) {
    Screen::Build(root);
    _widget = AddPetWidget(root);
  }
  void SetPet(EPet pet) {
    if (_widget) _widget->Init(pet);
  }
  Ref<PetWidget> _widget;
};

class PetsCelebrationScreen : public WithPet<CelebrationScreen> {};
class PetsEGPScreen : public WithPet<EGPScreenNew> {};
class PetsPreLevelBoostersPopup : public WithPet<PreLevelBoostersPopup> {};
class PetsRetryQuitLevelPopup : public WithPet<RetryQuitLevelPopup> {};
class PetsLoseLevelScreen : public WithPet<LoseLevelScreen> {};
class PetsLevelWonScreen : public WithPet<ClearScoreLevelWonScreen> {};
class PetsPiggyLevelWonScreen : public WithPet<ClearScorePiggyBankLevelWonScreen> {};

// The feature chooses no pet on these two; only their look changes.
class PetsAchievementOfferBuyScreen : public WithPet<AchievementOfferBuyScreen> {};
class PetsRestingBonusWelcomePopup : public WithPet<RestingBonus::RestingBonusWelcomePopup> {};

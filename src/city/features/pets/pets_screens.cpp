/*
 * Hangs a pet's portrait on nine screens and popups of the game. Each Build runs its base screen's
 * Build and then AddPetWidget, which looks for a "Window" node and picks the portrait's place and
 * tilt by whether there is one. Seven of the classes keep the widget, and their SetPet hands the
 * chosen pet to it through ShowPet. RegisterPetsScreens makes all nine known to the UI system.
 */
#include "city/features/pets/pets_screens.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace {

// At the bottom left corner of the screen's window, leaning out of it, where no title or button stands; at
// the top of the screen without one. At the top left it covered the start of a long title.
Ref<PetWidget> AddPetWidget(Node& root) {
  const Ref<Node> window = root.FindDescendant("Window");
  // A screen without a "Window" node gets the portrait on its root; the same test then picks the
  // tilt and the corner, so the three choices have to stay in step.
  const Ref<PetWidget> widget = PetWidget::Add(window ? *window : root);
  const look::Widget placed = look::Widget(widget->GetNode()).Rotate(window ? 8 : -8);
  if (window) {
    placed.Straddle(anchor::BottomLeft, 40, 20);
  } else {
    placed.Straddle(anchor::TopLeft, 180, -420);
  }
  return widget;
}

// Does nothing while the widget is null, so SetPet may come before Build, but that pet is not
// remembered and has to be set again afterwards.
void ShowPet(const Ref<PetWidget>& widget, EPet pet) {
  if (widget) widget->Init(pet);
}

}  // namespace

void PetsCelebrationScreen::Build(Node& root) {
  // The base goes first: a window that it adds must be in the tree before AddPetWidget searches
  // for it. The other Build methods here keep the same order.
  CelebrationScreen::Build(root);
  _widget = AddPetWidget(root);
}

void PetsCelebrationScreen::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsEGPScreen::Build(Node& root) {
  EGPScreenNew::Build(root);
  _widget = AddPetWidget(root);
}

void PetsEGPScreen::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsPreLevelBoostersPopup::Build(Node& root) {
  PreLevelBoostersPopup::Build(root);
  _widget = AddPetWidget(root);
}

void PetsPreLevelBoostersPopup::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsRetryQuitLevelPopup::Build(Node& root) {
  RetryQuitLevelPopup::Build(root);
  _widget = AddPetWidget(root);
}

void PetsRetryQuitLevelPopup::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsLoseLevelScreen::Build(Node& root) {
  LoseLevelScreen::Build(root);
  _widget = AddPetWidget(root);
}

void PetsLoseLevelScreen::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsLevelWonScreen::Build(Node& root) {
  ClearScoreLevelWonScreen::Build(root);
  _widget = AddPetWidget(root);
}

void PetsLevelWonScreen::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsPiggyLevelWonScreen::Build(Node& root) {
  ClearScorePiggyBankLevelWonScreen::Build(root);
  _widget = AddPetWidget(root);
}

void PetsPiggyLevelWonScreen::SetPet(EPet pet) { ShowPet(_widget, pet); }

void PetsAchievementOfferBuyScreen::Build(Node& root) {
  AchievementOfferBuyScreen::Build(root);
  // The widget is not kept, so the portrait stays as PetWidget::Add made it.
  AddPetWidget(root);
}

void PetsRestingBonusWelcomePopup::Build(Node& root) {
  RestingBonus::RestingBonusWelcomePopup::Build(root);
  AddPetWidget(root);
}

void RegisterPetsScreens() {
  using UiPackage::RegisterScreen;
  RegisterScreen<PetsCelebrationScreen>();
  RegisterScreen<PetsEGPScreen>();
  RegisterScreen<PetsPreLevelBoostersPopup>();
  RegisterScreen<PetsRetryQuitLevelPopup>();
  RegisterScreen<PetsLoseLevelScreen>();
  RegisterScreen<PetsLevelWonScreen>();
  RegisterScreen<PetsPiggyLevelWonScreen>();
  RegisterScreen<PetsAchievementOfferBuyScreen>();
  RegisterScreen<PetsRestingBonusWelcomePopup>();
}

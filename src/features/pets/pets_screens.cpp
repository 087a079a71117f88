#include "features/pets/pets_screens.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace {

int ShownButtons(const Node& window) {
  const Ref<Node> footer = window.Find("Footer");
  int shown = 0;
  for (int i = 0; footer && i < footer->ChildCount(); ++i) shown += footer->Child(i).IsActiveSelf() ? 1 : 0;
  return shown;
}

}  // namespace

// At the bottom left corner of the screen's window, leaning out of it, where no title or button stands; at
// the top of the screen without one. At the top left it covered the start of a long title. Two buttons
// side by side reach that corner: then it leans out of the window's side above them.
Ref<PetWidget> AddPetWidget(Node& root) {
  const Ref<Node> window = root.FindDescendant("Window");
  const Ref<PetWidget> widget = PetWidget::Add(window ? *window : root);
  const look::Widget placed = look::Widget(widget->GetNode()).Rotate(window ? 8 : -8);
  if (window) {
    placed.Straddle(anchor::BottomLeft, 40, ShownButtons(*window) > 1 ? 250 : 20);
  } else {
    placed.Straddle(anchor::TopLeft, 180, -420);
  }
  return widget;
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

/*
 * Builds the popups that introduce the thief and announce his capture, each in a version with and
 * without the pet. Build lays out the widgets and keeps references to them; Init then fills in
 * click actions and prices and starts the animation, so it must come after Build. AddFigures is
 * shared by all of them, and the show and close hooks scale its root in and out. The caught screen
 * leaves the reward and its own closing to the callbacks it was given.
 */
#include "features/catch_thief/catch_the_thief_screens.h"

#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/pets/pets_feature.h"
#include "live/features_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/ab/ab_test_utils.h"
#include "publisher/ads/ad.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr float kFiguresSeconds = 0.5f;
constexpr float kInterstitialDelay = 1;
constexpr float kButtonWidth = 380;
constexpr char kCaughtTrigger[] = "ThiefCaught";
constexpr char kRunTrigger[] = "ThiefRun";

// The thief with his sack, the policeman's badge, and the pet when there is one. Scaled in as the popup
// opens.
struct Figures {
  Ref<Node> root;
  Ref<Animator> animator;
};

// Falls back to the cat when the feature system or the pets feature is absent, so the popup has a
// pet to draw either way.
EPet CurrentPet() {
  const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  const Ref<PetsFeature> pets = features ? features->GetFeature<PetsFeature>() : nullptr;
  return pets ? pets->CurrentPet() : EPet::Cat;
}

// With the pet the thief moves from -40 to -60 and the badge from 210 to 230, and the pet takes
// its place beside them at -280.
Figures AddFigures(Node& parent, bool withPet) {
  const look::Widget stage = look::Group(parent, "Figures", {720, 330});
  look::Rays(stage, 520, look::Blue);
  const look::Widget thief = look::Icon(stage, "city/thief", 300).At(withPet ? -60 : -40, 0);
  const look::Widget badge = look::Icon(stage, "city/police", 170).At(withPet ? 230 : 210, -40).Rotate(-10);
  if (withPet) {
    const Ref<PetWidget> pet = PetWidget::Add(stage, 170);
    look::Widget(pet->GetNode()).At(-280, -60).Rotate(6);
    pet->Init(CurrentPet());
  }
  // Each trigger constant names both a state and the trigger that enters it, so Init can start the
  // state with the same constant. The caught state goes back to Idle when it ends, while the run
  // state names no follower.
  Animator& animator = stage.Add<Animator>();
  animator.State("Idle", clips::Bob(thief, 10));
  animator.State(kRunTrigger, clips::Sway(thief, 8, 0.5f).Add(clips::Bob(badge, 12, 1)))
      .OnTrigger(kRunTrigger);
  animator.State(kCaughtTrigger, clips::Shake(thief, 24, 0.5f).Add(clips::Bump(badge)))
      .OnTrigger(kCaughtTrigger)
      .Then("Idle");
  return {stage, animator};
}

void ScaleFigures(const Ref<Node>& figures, float from, float to) {
  if (!figures) return;
  // The starting size is set at once, since the tween is given only its target: opening goes from
  // 0 to 1 and closing from 1 to 0, each in half a second.
  figures->SetLocalScale(Vec3(from));
  tween::Scale(figures, to, kFiguresSeconds);
}

}  // namespace

void CatchTheThiefPresentationScreen::BuildFigures(Node& parent, bool withPet) {
  const Figures figures = AddFigures(parent, withPet);
  _3dObjects = figures.root;
  _thiefAnimator = figures.animator;
}

void CatchTheThiefPresentationScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_CATCH_THE_THIEF_PRESENTATION_TITLE", look::Blue);
  BuildFigures(popup.body, false);
  look::Paragraph(popup.body, "ID_CATCH_THE_THIEF_PRESENTATION_DESCRIPTION_1");
  look::Paragraph(popup.body, "ID_CATCH_THE_THIEF_PRESENTATION_DESCRIPTION_2");
  _okButton = look::Button(popup.footer, "Continue", look::Green, "ID_CATCH_THE_THIEF_PRESENTATION_BUTTON")
                  .Width(kButtonWidth * 1.3f);
  // Only its button closes it, so that the thief always comes after it.
  popup.close.Hidden();
}

// Must fill the same members as the base's Build, because the inherited Init and hooks use them.
void CatchTheThiefPresentationScreenPets::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_CATCH_THE_THIEF_PRESENTATION_TITLE", look::Blue);
  BuildFigures(popup.body, true);
  look::Paragraph(popup.body, "ID_CATCH_THE_THIEF_PRESENTATION_DESCRIPTION_1");
  look::Paragraph(popup.body, "ID_CATCH_THE_THIEF_PRESENTATION_DESCRIPTION_2");
  _okButton = look::Button(popup.footer, "Continue", look::Green, "ID_CATCH_THE_THIEF_PRESENTATION_BUTTON")
                  .Width(kButtonWidth * 1.3f);
  // Only its button closes it, so that the thief always comes after it.
  popup.close.Hidden();
}

void CatchTheThiefPresentationScreen::Init(Action okClicked) {
  _okButton->Init(std::move(okClicked));
  _thiefAnimator->SetTrigger(kRunTrigger);
  AD::DelayOpenPlaque(ADName::extra_fail, kInterstitialDelay);
}

void CatchTheThiefPresentationScreen::OnShow() { ScaleFigures(_3dObjects, 0, 1); }

void CatchTheThiefPresentationScreen::OnClose() { ScaleFigures(_3dObjects, 1, 0); }

void ThiefCaughtScreen::BuildScreen(Node& root, bool withPet) {
  const look::PopupParts popup = BuildPopup(root, "ID_THIEF_CAUGHT_TITLE", look::Blue);
  const Figures figures = AddFigures(popup.body, withPet);
  _3dObjects = figures.root;
  _thiefAnimator = figures.animator;
  look::Heading(popup.body, "ID_THIEF_CAUGHT_DESC");
  look::Paragraph(popup.body, "ID_THIEF_CAUGHT_DESC_2");
  const look::Widget fine =
      look::PriceButton(popup.footer, "Fine", look::Green, "ID_THIEF_CAUGHT_FINE_BUTTON", "", "icons/coin")
          .Width(kButtonWidth);
  const look::Widget arrest = look::PriceButton(popup.footer, "Arrest", look::Blue,
                                                "ID_THIEF_CAUGHT_ARREST_BUTTON", "", "icons/video")
                                  .Width(kButtonWidth);
  _rvArrestButton = arrest;
  _rvArrestButton->aDName = ADName::double_mfzs;
  _rvArrestButton->SetRvType(RvType::ThiefCaught);
  // The same widget is kept twice, as the button to press and as the label that Init writes to.
  _arrestCoinsCostLabel = arrest;
  _fineButton = fine;
  _fineCoinsCostLabel = fine;
  // The catch is recorded only through the two buttons, so the popup offers no close button.
  popup.close.Hidden();
}

void ThiefCaughtScreen::Build(Node& root) { BuildScreen(root, false); }

void ThiefCaughtScreenPets::Build(Node& root) { BuildScreen(root, true); }

void ThiefCaughtScreen::Init(int coins, int multiplierCoinsRv, Action fineClicked, Action arrestClicked) {
  _fineClicked = std::move(fineClicked);
  _arrestClicked = std::move(arrestClicked);
  _fineButton->Init([this] { FineClicked(); });
  // When no video can be offered, the arrest button is switched off and the fine is the only
  // choice.
  if (ABTestUtils::IsRvAvailable(RvType::ThiefCaught)) {
    _rvArrestButton->Init([this] { ArrestClicked(); });
    // Shows the multiplier, not the sum: with 100 coins and a multiplier of 3 the fine button
    // reads 100 and this one is given 3.
    _arrestCoinsCostLabel->SetTerm("ID_X_VALUE", multiplierCoinsRv);
  } else {
    _rvArrestButton->GetNode().SetActive(false);
  }
  _fineCoinsCostLabel->SetText(std::to_string(coins));
  _thiefAnimator->SetTrigger(kCaughtTrigger);
  SoundsSystem::Play("catch_thief");
  AD::DelayOpenPlaque(ADName::extra_fail, kInterstitialDelay);
}

// The callback comes first because it reads the button's rectangle as the start of the coins'
// flight, while the button is still active.
void ThiefCaughtScreen::FineClicked() {
  CallIfSet(_fineClicked);
  HideButtons();
}

void ThiefCaughtScreen::ArrestClicked() {
  CallIfSet(_arrestClicked);
  HideButtons();
}

// The popup stays open while the coins fly; hiding both buttons keeps a second press from paying
// and counting the same thief again.
void ThiefCaughtScreen::HideButtons() {
  _fineButton->GetNode().SetActive(false);
  _rvArrestButton->GetNode().SetActive(false);
}

Rect ThiefCaughtScreen::FineButtonRect() const { return UiRect::Of(_fineButton->GetNode()).ScreenRect(); }

Rect ThiefCaughtScreen::ArrestButtonRect() const {
  return UiRect::Of(_rvArrestButton->GetNode()).ScreenRect();
}

void ThiefCaughtScreen::OnShow() { ScaleFigures(_3dObjects, 0, 1); }

void ThiefCaughtScreen::OnClose() {
  ScaleFigures(_3dObjects, 1, 0);
  SoundsSystem::Play("window_close");
}

/*
 * Shows emoji bubbles over random citizens in view. Init makes a fixed set of overlays, each with
 * its own TimeToShow; once that has passed, OnFrame gives the overlay a character and sets the
 * next time. CheckOverlays reruns on changes of mode or tutorial and either draws new first delays
 * or hides the bubbles. ShowCharacterEmojis and ForceShowingTimes step in from outside and write
 * the same TimeToShow, so the normal cycle goes on from there.
 */
#include "city/overlays/emojis_controller.h"

#include "city/citizens/character.h"
#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/overlays/ui_overlay.h"
#include "city/state/city_settings.h"
#include "city/town_features.h"
#include "core/services/service_locator.h"
#include "core/utils/list_extensions.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "ui/screens/ui_system.h"

namespace CityBuilder {
namespace {

// In world units: about the width of a bubble at the town's usual zoom.
constexpr float kBubbleSpacing = 1.6f;

// A random moment between x and y seconds from now.
double TimeWithin(Vec2 seconds) { return frame::Time() + rng::Cosmetic().Range(seconds.x, seconds.y); }

bool WantsBubble(const Ref<Character>& character) {
  return character && character->CanShowEmoji && !character->ShowEmoji;
}

}  // namespace

void EmojisController::Init(CityController& cityController,
                            const Data::CharacterSettings& characterSettings) {
  _cityController = cityController;
  // Has to be set before the calls below, which read the interval and the popup's template from
  // it.
  _characterSettings = &characterSettings;
  ResetShowingTimes();
  // Old overlays and subscriptions are dropped first, so a repeated Init does not double them.
  DestroyOverlays();
  for (int i = 0; i < characterSettings.maxAmountTooltips; ++i) CreateOverlay();
  _subscriptions.Clear();
  _subscriptions.Add(cityController.ModeReactive().Subscribe([this] { CheckOverlays(); }));
  _subscriptions.Add(cityController.IsOnTutorial.Subscribe([this] { CheckOverlays(); }));
}

void EmojisController::CreateOverlay() {
  const auto overlay = Instantiate<UI::CharacterOverlay>(_characterSettings->popupTemplate, GetNode());
  Node& node = overlay->GetNode();
  if (!overlay->isInWorldCanvas) {
    // Overlays that are not made for a world canvas move to the tooltips' canvas and keep their
    // local placement.
    node.SetParent(UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode(), Keep::Local);
  }
  // Keeps the bubble unseen until it is first shown.
  node.SetLocalScale(0);
  overlay->Setup(_cityCamera->GetCamera());
  _overlays.push_back(overlay);
}

void EmojisController::DestroyOverlays() {
  for (const Ref<UI::CharacterOverlay>& overlay : std::exchange(_overlays, {})) {
    if (overlay) overlay->GetNode().Destroy();
  }
}

std::vector<Ref<UI::CharacterOverlay>> EmojisController::LiveOverlays() const {
  // Works on a copy: null entries are left out for the caller but stay in _overlays.
  std::vector<Ref<UI::CharacterOverlay>> overlays = _overlays;
  if (std::erase(overlays, Ref<UI::CharacterOverlay>()) > 0) logging::Error("Overlay should be null");
  return overlays;
}

void EmojisController::AddCharacter(Ref<Character> character) {
  // A character listed twice would be twice as likely to be picked.
  if (std::ranges::find(_characters, character) == _characters.end()) _characters.push_back(character);
}

// True in every mode other than Build, and in Build too as long as the rescue is not collected.
bool EmojisController::IsBuildingState() const {
  if (_cityController->ModeReactive().Value() != CityController::CityMode::Build) return true;
  return !town_features::RescueCollected();
}

void EmojisController::CheckOverlays() {
  _canShowPopup = !_cityController->IsOnTutorial.Value() && IsBuildingState();
  for (const Ref<UI::CharacterOverlay>& overlay : LiveOverlays()) {
    if (_canShowPopup) {
      // Drawn separately for each overlay, so that the bubbles do not all appear at once.
      overlay->TimeToShow = TimeWithin(_characterSettings->popupFirstDelay);
    } else {
      overlay->Hide();
    }
  }
}

void EmojisController::OnFrame() {
  // Leaves early, before the overlays are copied, if nobody could take a bubble.
  if (!_canShowPopup || std::ranges::none_of(_characters, WantsBubble)) return;
  for (const Ref<UI::CharacterOverlay>& overlay : LiveOverlays()) {
    if (frame::Time() <= overlay->TimeToShow) continue;
    const Ref<Character> character = PickCharacter();
    // The pick does not depend on the overlay, so the remaining ones would find nobody either.
    // TimeToShow is left as it is, and the search is repeated in the next frame.
    if (!character) return;
    overlay->SetTarget(character->GetNode());
    overlay->Show(_characterSettings->popupDuration);
    overlay->TimeToShow = TimeAfterNextBubble();
  }
}

// A bubble keeps clear of those already shown, which would otherwise hide one another over a crowd such as
// the stranded citizens' camp.
bool EmojisController::IsBesideABubble(const Character& character) const {
  return std::ranges::any_of(LiveOverlays(), [&character](const Ref<UI::CharacterOverlay>& overlay) {
    const Ref<Character> shown = overlay->GetCharacter();
    // Compares squares, which saves a root: the limit is 1.6 * 1.6 = 2.56. Characters 1 apart in
    // both x and z give 2 and are too close; 1.2 apart in both gives 2.88 and is far enough.
    return shown && math::SqrLength(shown->GetNode().Position() - character.GetNode().Position()) <
                        kBubbleSpacing * kBubbleSpacing;
  });
}

Ref<Character> EmojisController::PickCharacter() const {
  const Vec3 center = _cityCamera->GroundCenter();
  // Half the height of the orthographic view, so the reach of the search grows and shrinks with
  // the zoom.
  const float limit = _cityCamera->GetCamera().orthographicSize;
  std::vector<Ref<Character>> candidates;
  for (const Ref<Character>& character : _characters) {
    if (WantsBubble(character) && character->IsVisible(center, limit) && !IsBesideABubble(*character))
      candidates.push_back(character);
  }
  // OnFrame takes a null result to mean that nobody is suitable.
  return ListExtensions::GetRandomObject(candidates);
}

double EmojisController::TimeAfterNextBubble() const {
  // Counted from the moment a bubble appears, so its own duration is added to the pause. A pause
  // of 4 seconds and a duration of 3 put the next one 7 seconds from now.
  return TimeWithin(_delay) + _characterSettings->popupDuration;
}

// Shows bubbles at once, without asking _canShowPopup or whether a character wants one. The
// shorter list sets the number: 5 characters and 3 overlays make 3 bubbles, and an empty list
// makes none, so Pick is never given one.
void EmojisController::ShowCharacterEmojis(const std::vector<Ref<Character>>& characters, float duration) {
  const std::vector<Ref<UI::CharacterOverlay>> overlays = LiveOverlays();
  for (size_t i = 0; i < std::min(characters.size(), overlays.size()); ++i) {
    overlays[i]->SetTarget(rng::Pick(characters)->GetNode());
    // One to three seconds after this bubble's end, so that OnFrame does not reuse the overlay
    // while it still shows.
    overlays[i]->TimeToShow = frame::Time() + duration + rng::Cosmetic().Range(1, 3);
    overlays[i]->Show(duration);
  }
}

// The new delays stay in force until ResetShowingTimes, whereas the permission to show lasts just
// until the next CheckOverlays works it out again.
void EmojisController::ForceShowingTimes(float minDelay, float maxDelay) {
  _delay = {minDelay, maxDelay};
  _canShowPopup = true;
  for (const Ref<UI::CharacterOverlay>& overlay : LiveOverlays()) {
    overlay->ForceHide();
    // Uses the _delay set above, so the first bubble comes after a pause plus one popup duration.
    overlay->TimeToShow = TimeAfterNextBubble();
  }
}

// Reads the settings, so Init must have stored them first.
void EmojisController::ResetShowingTimes() { _delay = _characterSettings->popupInterval; }

}  // namespace CityBuilder

#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace CityBuilder {

namespace Data {
struct CharacterSettings;
}
namespace UI {
class CharacterOverlay;
}

class Character;
class CityCamera;
class CityController;

// Now and then puts one of a few reused bubbles over a citizen who is allowed one and is near the middle of
// the screen.
class EmojisController : public Component {
 public:
  explicit EmojisController(Ref<CityCamera> cityCamera) : _cityCamera(cityCamera) {}

  void Init(CityController& cityController, const Data::CharacterSettings& characterSettings);
  void AddCharacter(Ref<Character> character);
  void RemoveCharacter(Ref<Character> character) { std::erase(_characters, character); }

  // At once, over random ones of these.
  void ShowCharacterEmojis(const std::vector<Ref<Character>>& characters, float duration);
  // Replaces the range of the pause after a bubble, until it is reset.
  void ForceShowingTimes(float minDelay, float maxDelay);
  void ResetShowingTimes();
  // False only in build mode after a rescue.
  bool IsBuildingState() const;

  void OnFrame() override;
  void OnDestroyed() override { DestroyOverlays(); }

 private:
  void CreateOverlay();
  void DestroyOverlays();
  void CheckOverlays();
  std::vector<Ref<UI::CharacterOverlay>> LiveOverlays() const;
  Ref<Character> PickCharacter() const;
  bool IsBesideABubble(const Character& character) const;
  double TimeAfterNextBubble() const;

  Ref<CityCamera> _cityCamera;
  Ref<CityController> _cityController;
  const Data::CharacterSettings* _characterSettings = nullptr;
  std::vector<Ref<Character>> _characters;
  std::vector<Ref<UI::CharacterOverlay>> _overlays;
  Vec2 _delay{0};  // The shortest and the longest pause.
  bool _canShowPopup = false;
  SubscriptionGroup _subscriptions;
};

}  // namespace CityBuilder

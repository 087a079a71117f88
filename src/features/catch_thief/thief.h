#pragma once

#include <functional>

#include "city/citizens/character.h"
#include "engine/ui/pointer.h"

class ArrowHelper;

namespace CityBuilder {

class CityController;

// A citizen who runs along the roads with a sack until somebody taps him.
class Thief : public Character, public PointerHandler {
 public:
  static constexpr char kTemplate[] = "City/Thief";
  static constexpr char kRunTrigger[] = "ThiefRun";
  static constexpr char kSpawnTrigger[] = "Spawn";
  // On the town's figure of a thief.
  static void RegisterTemplate();

  void Init(DestinationSource source, CityController& cityController,
            std::function<void(Ref<Thief>)> arrested, Action onArrowHelperClicked);
  // Nothing in the game calls it: the feature sets _canBeClickable itself.
  void ChangeInput(bool clickable) { _canBeClickable = clickable; }
  void OnPointerClick(const PointerEvent& event) override;
  void OnDestroyed() override;

  // Set in the template.
  Ref<ArrowHelper> arrowHelper;
  // Set by the feature: only while the city is idle and not levelling up.
  bool _canBeClickable = false;

 protected:
  void WalkAnimation() override;

 private:
  std::function<void(Ref<Thief>)> _arrestedCallback;
};

}  // namespace CityBuilder

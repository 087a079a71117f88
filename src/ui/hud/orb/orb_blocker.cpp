#include "ui/hud/orb/orb_blocker.h"

#include "board/orbs/orb_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"

namespace {

Ref<TutorialSystem> Tutorials() { return Orvalis::ServiceLocator::GetService<TutorialSystem>(); }

}  // namespace

void OrbBlocker::OnActivated() {
  _disposables.emplace();
  const int unlockLevel = OrbSystem::UnlockLevel();
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  if (unlockLevel < level || IsIntroduced()) return ClearTutorialObjects();
  _animator->SetEnabled(true);
  _animator->SetBool(Unlocked, false);
  RegisterEvents(unlockLevel);
}

void OrbBlocker::OnDeactivated() {
  _disposables.reset();
  Reset();
}

void OrbBlocker::RegisterEvents(int unlockLevel) {
  const Ref<TutorialSystem> tutorials = Tutorials();
  _disposables->Add(tutorials->ActiveTutorialSequence().Stream().Pairwise().Subscribe(
      [this](const Change<TutorialSequence*>& change) {
        if (change.previous && change.previous->TutorialID() == _tutorialSequence.TutorialID() &&
            !change.current)
          Reset();
      }));
  _disposables->Add(
      tutorials->ActiveTutorialAction().Subscribe([this](const TutorialActionDefinition* action) {
        if (action == &_activationAction) _animator->SetBool(Unlocked, true);
      }));
  const Property<int>& level = PlayerData::Current().GetPlayerProgressionData().CurrentLevelReactive();
  if (level.Value() <= unlockLevel) {
    // At its level the lock lets taps through to the orb's own button.
    _disposables->Add(level.Subscribe([this, unlockLevel](int current) {
      if (current == unlockLevel) _blockerButton->SetEnabled(false);
    }));
  }
  _disposables->Add(_blockerButton->Clicked.Subscribe([this, unlockLevel] {
    if (PlayerData::Current().GetPlayerProgressionData().CurrentLevel() < unlockLevel)
      _animator->SetTrigger(ShowMessage);
  }));
}

// Once the orb's tutorial is over, the lock has no more to do.
void OrbBlocker::Reset() {
  if (IsIntroduced()) ClearTutorialObjects();
}

// A tutorial counted as seen before the orb's level, as on a profile that skips them all, leaves the lock on
// the orb until then.
bool OrbBlocker::IsIntroduced() const {
  return OrbSystem::IsUnlocked() && Tutorials()->IsTutorialFinished(_tutorialSequence.TutorialID());
}

void OrbBlocker::ClearTutorialObjects() {
  if (_blockerButton) _blockerButton->SetEnabled(false);
  GetNode().Destroy();
}

/*
 * Builds the row of booster slots and the button that goes into each, and keeps the button in step
 * with the inventory and the player's level. AddTo creates the parts, and Init then ties them to
 * one booster and subscribes to its quantity. Each update goes through RefreshQuantity, which
 * picks between lock, count and plus and switches the tutorial on or off. Deinit ends the
 * subscription and the click handling.
 */
#include "ui/boosters/booster_bar_ui.h"

#include "board/boosters/booster_data.h"
#include "board/boosters/boosters_system.h"
#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "level/sheets/level_records.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_templates.h"

namespace {

// Up to and including this level, even an owned booster shows its lock.
constexpr int kLastLockedLevel = 2;
constexpr float kButtonSize = 168;
constexpr char kRefuse[] = "Refuse";

}  // namespace

BoosterButton& BoosterButton::AddTo(Node& slot) {
  const look::Widget face = look::Box(slot, Vec2(kButtonSize), look::GlossyBox(look::Blue, 48)).Clickable();
  auto& button = face.Add<BoosterButton>();
  button._button = face;
  button._button->greysOut = false;
  button._icon = look::Icon(face, "", 124).At(0, 7);
  button._locker = look::Icon(face, "icons/lock", 92).At(0, 7);
  // The same badge serves as the node to show or hide and as the label for the count.
  const look::Widget badge = look::Badge(face, "").Straddle(anchor::BottomRight, -10, 22);
  button._amountBg = badge;
  button._amount = badge;
  button._plus = look::Badge(face, "+", look::Green).Straddle(anchor::BottomRight, -10, 22);
  button._animator = face.Add<Animator>();
  button._animator->State("Idle");
  button._animator->State(kRefuse, clips::Wiggle(*button._locker, 18)).OnTrigger(kRefuse);
  const TutorialActionDefinition& tap = TutorialSequence::Load("Booster").Action("Booster_Tap");
  button._tutorialUIElement = face.Add<TutorialUIElement>(std::vector{&tap});
  button._tutorialActionObserverTemplateUi =
      face.Add<TutorialActionObserverCreateUiTemplateUntilButtonClicked>(
          tap, button._button, std::vector<std::string>{tutorial_templates::kTapHand});
  // Off until RefreshQuantity finds the player at the unlock level.
  button.EnableTutorial(false);
  return button;
}

void BoosterButton::Init(const Boosters::BoosterData& booster, Action onClick) {
  _boosterType = booster.Type();
  _icon->SetSprite(booster.ButtonIcon());
  GetNode().SetName(fmt::format("Button_{}", Boosters::ToString(_boosterType)));
  _disposable = PlayerData::Current().GetBoosterInventory().Subscribe(
      _boosterType, [this](int quantity) { RefreshQuantity(quantity); });
  // Clears earlier listeners, so that a repeated Init does not make one tap count twice.
  _button->RemoveAllListeners();
  // The lock is looked at on each tap, so a change of quantity needs no new listener. A locked
  // button wiggles its lock instead.
  _button->AddListener([this, onClick] { _locker->IsActive() ? _animator->SetTrigger(kRefuse) : onClick(); });
}

void BoosterButton::Deinit() {
  _disposable.Dispose();
  _button->RemoveAllListeners();
}

void BoosterButton::Enable(bool enabled) { _button->SetInteractable(enabled); }

void BoosterButton::EnableTutorial(bool enabled) {
  _tutorialUIElement->SetEnabled(enabled);
  _tutorialActionObserverTemplateUi->SetEnabled(enabled);
}

// A tutorial config decides first. Without one, an owned booster counts as unlocked from level 1,
// and one not owned waits for the remote setting.
int BoosterButton::GetBoosterUnlockLevel(int quantity) const {
  if (const auto* config = Boosters::BoostersSystem::GetTutorialConfig(_boosterType))
    return config->unlockLevel;
  if (quantity > 0) return 1;
  const auto remote = Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>();
  return remote->GetConfigModel<rcm::RCM_GameplayTutorials>()->unlockAllBoostersLevel;
}

bool BoosterButton::IsBoosterAvailableByLevel(int quantity) const {
  return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() >= GetBoosterUnlockLevel(quantity);
}

void BoosterButton::RefreshQuantity(int quantity) {
  PlayerData& player = PlayerData::Current();
  const int level = player.GetPlayerProgressionData().CurrentLevel();
  const bool available =
      IsBoosterAvailableByLevel(quantity) || player.GetBoosterInventory().HasUnlockedBoosters(_boosterType);
  const bool locked = level <= kLastLockedLevel || !available;
  // With an unlock level of 5, the tutorial runs at level 5 but not at 6. An owned booster without
  // a config gets level 1, where it is still locked, so it shows no tutorial.
  EnableTutorial(!locked && level == GetBoosterUnlockLevel(quantity));
  _amount->SetText(std::to_string(quantity));
  _locker->SetActive(locked);
  _icon->GetNode().SetActive(!locked);
  _amountBg->SetActive(!locked && quantity > 0);
  _plus->SetActive(!locked && quantity <= 0);
}

void BoosterBarUI::Build(Node& root) {
  // The centres are 216 apart and the slots 168 wide, which leaves gaps of 48 around the middle of
  // the root.
  for (const float x : {-324.f, -108.f, 108.f, 324.f}) {
    _boosterSlots.push_back(look::Group(root, "Slot", Vec2(kButtonSize)).At(x, 0).GetNode());
  }
}

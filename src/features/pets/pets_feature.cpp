/*
 * Swaps common screens for versions with a pet on them while the feature is enabled, and puts the
 * common ones back when it is disabled. PetsFeature reads the settings, draws a random pet and
 * owns the PetsScreenSetter, which registers the replacements. The pet lives in the setter's
 * CurrentPet and is read when a screen appears, not when it is registered. The thief screens and
 * the icon id are always replaced; the level's screens follow the gameplay objective.
 */
#include "features/pets/pets_feature.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "city/sheets/city_records.h"
#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/catch_thief/catch_the_thief_screens.h"
#include "features/pets/pets_screens.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "live/features_system.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiScreen;
using UiPackage::UiSystem;

namespace {

constexpr int kPriority = 2;

// Shows the current pet on the screen that has just become active.
template <class TPetsScreen>
UiPackage::ScreenAction ShowPetOn(PetsScreenSetter& setter) {
  // The setter is captured by reference, so a pet drawn after registration is still the one shown.
  // In return, the setter must live as long as these callbacks can run. A screen of another type
  // is left untouched.
  return [&setter](UiScreen& screen) {
    if (auto* pets = dynamic_cast<TPetsScreen*>(&screen)) pets->SetPet(setter.CurrentPet);
  };
}

}  // namespace

Ref<PetWidget> PetWidget::Add(Node& parent, float size) {
  const look::Widget frame = look::Card(parent, Vec2(size), look::Cream).Named("Pet");
  // The picture takes 86% of the frame: at the default size of 230 it is about 198 wide, which
  // leaves a margin of some 16 on each side.
  const look::Widget picture = look::Icon(frame, "pets/cat", size * 0.86f);
  PetWidget& widget = frame.Add<PetWidget>();
  widget._petImages = {{EPet::Cat, Sprite::Find("pets/cat")}, {EPet::Dog, Sprite::Find("pets/dog")}};
  widget._petImage = picture;
  return widget;
}

void PetWidget::Init(EPet pet) {
  const auto found = _petImages.find(pet);
  // Both checks are needed: the pet may be missing from the map, or its entry may hold a sprite
  // that was not found.
  if (found != _petImages.end() && found->second) _petImage->SetSprite(found->second);
}

PetsScreenSetter::PetsScreenSetter(ScreenFactorySystem& screenFactory, FeaturesSystem& features,
                                   UiPackage::ScreenEntryManager& screenEntries)
    : _screenFactorySystem(screenFactory), _featuresSystem(features), _screenEntryManager(screenEntries) {}

// The flag must be the same one later given to RemoveScreens, or the two calls would not cover the
// same screens.
void PetsScreenSetter::SetScreens(bool showGameplay) {
  UiSystem::Instance()->GetIconManager().SetIconId(PetsIconId, kPriority);
  _screenEntryManager.OverrideScreen<CatchTheThiefPresentationScreen, CatchTheThiefPresentationScreenPets>(
      kPriority);
  _screenEntryManager.OverrideScreen<ThiefCaughtScreen, ThiefCaughtScreenPets>(kPriority);
  if (!showGameplay) return;
  // The level-won screen goes through a delegate rather than an override, because which of two
  // screens to open is decided at the moment of winning.
  _screenFactorySystem->AddDelegate<ScreenFactorySystem::LevelWonScreenCreator>(
      [this](const ScreenFactorySystem::Goals& goals, int levelNumber, int starsCount, Action closeCallback) {
        return LevelWinScreen(goals, levelNumber, starsCount, closeCallback);
      },
      PetsScreenDelegateId, kPriority);
  _screenEntryManager.OverrideScreen<CelebrationScreen, PetsCelebrationScreen>(
      kPriority, ShowPetOn<PetsCelebrationScreen>(*this));
  // The coin offer always opens as its newer variant, so that is the screen the pet's version stands in for.
  _screenEntryManager.OverrideScreen<EGPScreenNew, PetsEGPScreen>(kPriority, ShowPetOn<PetsEGPScreen>(*this));
  _screenEntryManager.OverrideScreen<PreLevelBoostersPopup, PetsPreLevelBoostersPopup>(
      kPriority, ShowPetOn<PetsPreLevelBoostersPopup>(*this));
  _screenEntryManager.OverrideScreen<RetryQuitLevelPopup, PetsRetryQuitLevelPopup>(
      kPriority, ShowPetOn<PetsRetryQuitLevelPopup>(*this));
  _screenEntryManager.OverrideScreen<LoseLevelScreen, PetsLoseLevelScreen>(
      kPriority, ShowPetOn<PetsLoseLevelScreen>(*this));
  _screenEntryManager.OverrideScreen<AchievementOfferBuyScreen, PetsAchievementOfferBuyScreen>(kPriority);
  _screenEntryManager.OverrideScreen<RestingBonus::RestingBonusWelcomePopup, PetsRestingBonusWelcomePopup>(
      kPriority);
}

// Mirrors SetScreens entry by entry. A replacement added there needs its counterpart here, in the
// same half of the showGameplay check, or it would outlast the feature.
void PetsScreenSetter::RemoveScreens(bool showGameplay) {
  UiSystem::Instance()->GetIconManager().RemoveIconId(PetsIconId);
  _screenEntryManager.RemoveOverride<CatchTheThiefPresentationScreen, CatchTheThiefPresentationScreenPets>();
  _screenEntryManager.RemoveOverride<ThiefCaughtScreen, ThiefCaughtScreenPets>();
  if (!showGameplay) return;
  _screenFactorySystem->RemoveDelegate<ScreenFactorySystem::LevelWonScreenCreator>(PetsScreenDelegateId);
  _screenEntryManager.RemoveOverride<CelebrationScreen, PetsCelebrationScreen>();
  _screenEntryManager.RemoveOverride<EGPScreenNew, PetsEGPScreen>();
  _screenEntryManager.RemoveOverride<PreLevelBoostersPopup, PetsPreLevelBoostersPopup>();
  _screenEntryManager.RemoveOverride<RetryQuitLevelPopup, PetsRetryQuitLevelPopup>();
  _screenEntryManager.RemoveOverride<LoseLevelScreen, PetsLoseLevelScreen>();
  _screenEntryManager.RemoveOverride<AchievementOfferBuyScreen, PetsAchievementOfferBuyScreen>();
  _screenEntryManager.RemoveOverride<RestingBonus::RestingBonusWelcomePopup, PetsRestingBonusWelcomePopup>();
}

// Always answers with a screen, so the creators below it are not asked.
Ref<LevelWonScreen> PetsScreenSetter::LevelWinScreen(const ScreenFactorySystem::Goals& goals, int levelNumber,
                                                     int starsCount, const Action& closeCallback) {
  const Ref<PiggyBankFeature> piggy = _featuresSystem->GetFeature<PiggyBankFeature>();
  // The piggy bank version appears only when that feature exists, can be shown and is not waiting
  // for its next round; otherwise the plain pets version below opens.
  if (piggy && piggy->CanBeShown() && !piggy->IsWaitingNext()) {
    return UiSystem::ShowScreen<PetsPiggyLevelWonScreen>([&](PetsPiggyLevelWonScreen& screen) {
      screen.Init(goals, levelNumber, starsCount, closeCallback);
      // Set by hand here, since this screen is not opened through an override with a ShowPetOn
      // callback.
      screen.SetPet(CurrentPet);
      piggy->InitWinScreen(screen);
    });
  }
  return UiSystem::ShowScreen<PetsLevelWonScreen>([&](PetsLevelWonScreen& screen) {
    screen.Init(goals, levelNumber, starsCount, closeCallback);
    screen.SetPet(CurrentPet);
  });
}

void PetsFeature::GetRandomPet() {
  // The number is cast straight to the enum, 0 to Cat and 1 to Dog, so the enum must stay gapless
  // from 0 and kPetCount must follow it. Before Enable there is no setter, and the call does
  // nothing.
  if (_screenSetter) _screenSetter->CurrentPet = static_cast<EPet>(rng::Range(0, kPetCount));
}

void PetsFeature::Enable() {
  _screenSetter = std::make_unique<PetsScreenSetter>(*ServiceLocator::GetService<ScreenFactorySystem>(),
                                                     *ServiceLocator::GetService<FeaturesSystem>(),
                                                     UiSystem::Instance()->GetScreenEntryManager());
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_PetsSettings>();
  // Missing settings count as the objective being off. The answer is kept in a member so that
  // Disable undoes exactly what was done here, without reading the settings again.
  _gameplayObjective = _settings && _settings->gameplayObjective;
  _screenSetter->SetScreens(_gameplayObjective);
  if (_gameplayObjective) {
    auto& boosters = *ServiceLocator::GetService<PrelevelBoostersSystem>();
    // The old level must be saved before it is overwritten, as Disable restores it from here. The
    // 0 removes the level requirement while the pets are on.
    _originalPreLevelUnlockLevel = boosters.PopUpUnlockLevel;
    boosters.PopUpUnlockLevel = 0;
  }
  GetRandomPet();
}

void PetsFeature::Disable() {
  if (_gameplayObjective) {
    // The service may already be gone by now, in which case there is nothing to restore.
    if (const auto boosters = ServiceLocator::TryGetService<PrelevelBoostersSystem>())
      boosters->PopUpUnlockLevel = _originalPreLevelUnlockLevel;
  }
  // The setter itself is kept, so callbacks that hold a reference to it stay valid and CurrentPet
  // still answers. The next Enable replaces it.
  if (_screenSetter) _screenSetter->RemoveScreens(_gameplayObjective);
}

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "live/feature.h"
#include "live/screen_factory_system.h"

class FeaturesSystem;
class Image;
class ScreenFactorySystem;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_PetsSettings;
}
namespace UiPackage {
class ScreenEntryManager;
}

// The numbers are the pets' places in the citizen settings' list of characters.
enum class EPet { Cat = 0, Dog = 1 };
inline constexpr int kPetCount = 2;

// The current pet's picture on a screen.
class PetWidget : public Component {
 public:
  using PetDic = std::map<EPet, Sprite>;

  // Adds a framed portrait to `parent`.
  static Ref<PetWidget> Add(Node& parent, float size = 230);
  // A pet without a picture leaves the image as it was.
  void Init(EPet pet);

  PetDic _petImages;
  Ref<Image> _petImage;
};

// Puts the pets versions of screens in place of the common ones, and takes them away again.
class PetsScreenSetter {
 public:
  static constexpr char PetsScreenDelegateId[] = "pets_screen";
  static constexpr char PetsIconId[] = "pets";

  PetsScreenSetter(ScreenFactorySystem& screenFactory, FeaturesSystem& features,
                   UiPackage::ScreenEntryManager& screenEntries);

  void SetScreens(bool showGameplay);
  void RemoveScreens(bool showGameplay);
  Ref<LevelWonScreen> LevelWinScreen(const ScreenFactorySystem::Goals& goals, int levelNumber, int starsCount,
                                     const Action& closeCallback);

  EPet CurrentPet = EPet::Cat;

 private:
  Ref<ScreenFactorySystem> _screenFactorySystem;
  Ref<FeaturesSystem> _featuresSystem;
  UiPackage::ScreenEntryManager& _screenEntryManager;  // The screen service's, which outlives the feature.
};

// A pet, a cat or a dog, who moves into the town hall; with the gameplay objective on it also keeps the
// player company on the level's screens.
class PetsFeature : public Feature {
 public:
  EPet CurrentPet() const { return _screenSetter ? _screenSetter->CurrentPet : EPet::Cat; }
  void GetRandomPet();

 protected:
  void Enable() override;
  void Disable() override;

 private:
  const Halvex::Data::Remote::Config::Model::RCM_PetsSettings* _settings = nullptr;
  std::unique_ptr<PetsScreenSetter> _screenSetter;
  int _originalPreLevelUnlockLevel = 0;
  bool _gameplayObjective = false;
};

// The pets versions of the level's screens.
void RegisterPetsScreens();

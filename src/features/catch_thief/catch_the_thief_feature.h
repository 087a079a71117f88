#pragma once

#include <map>
#include <memory>
#include <string>

#include "economy/main_screen/main_screen_command_queue.h"
#include "engine/async/event.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class CatchTheThiefData;
class CatchTheThiefFeature;
namespace CityBuilder {
class CityController;
class Thief;
}  // namespace CityBuilder
namespace Halvex::Data::Remote::Config::Model {
struct RCM_CatchTheThief;
}
namespace UiPackage {
class UiScreen;
}

// The thief's two screens, and what the home screen does around them.
class CatchTheThiefUiController {
 public:
  explicit CatchTheThiefUiController(Action onBoardingClose)
      : _onBoardingCloseCallback(std::move(onBoardingClose)) {}

  void ShowOnBoardingScreen(Action boardingClose);
  void CloseOnBoardingScreen();
  void ShowThiefCaughtScreen(int coins, int coinsMultiplierRv, Action fineClicked, Action arrestClicked);
  void CloseThiefCaughtScreen();

 private:
  Action _onBoardingCloseCallback;
};

// Shows the thief to a player who has not met him yet.
class CatchTheThiefMainScreenCommand : public MainScreenCommand {
 public:
  static constexpr char kId[] = "CatchTheThiefMain";

  CatchTheThiefMainScreenCommand(CatchTheThiefFeature& feature, CatchTheThiefUiController& uiController);
  bool CanExecute() override;

 private:
  void OnExecute() override;
  void OnBoardingClosed();

  Ref<CatchTheThiefFeature> _feature;
  CatchTheThiefUiController* _uiController;  // The feature's, which outlives its commands.
};

namespace SRDebugerPanel {
// Switches the feature, and sends a thief to the next visit of the city.
class SRDebugFeatureCatchTheThief : public SRDebugFeature {
 public:
  using SRDebugFeature::SRDebugFeature;
  void ThiefReadyToBeCaught();

 protected:
  std::string Category() const override { return "CatchTheThief抓贼啊"; }
  void DescribeFeature(DebugOptions& options) override {
    options.Button("ThiefReadyToBeCaught小偷随时准备被抓", [this] { ThiefReadyToBeCaught(); });
  }
};
}  // namespace SRDebugerPanel

class CatchTheThiefDebug : public FeatureDebug {
 public:
  using FeatureDebug::FeatureDebug;
  // A thief comes at the next visit to the city.
  void ThiefReadyToBeCaught();
  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
};

// Now and then a thief runs along the city's roads; a tap catches him, and he pays a fine, or more after a
// video.
class CatchTheThiefFeature : public Feature {
 public:
  // The thief's template for each A/B suffix; the first serves any other.
  using TemplateDic = std::map<std::string, std::string>;

  CatchTheThiefData& Data() const;
  bool IsCatchTheThiefAvailable() const { return IsEnabled() && IsRightLevel(); }
  Ref<CityBuilder::Thief> CurrentThief() const { return _thief; }

  void OnBoardingClose();
  void SpawnThief();
  void ShowThiefCaughtScreen(Ref<CityBuilder::Thief> character);
  void OnThiefFine();
  void OnThiefArrested();
  void OnArrowHelperClicked();

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void OnMainScreen(const Ref<UiPackage::UiScreen>& screen);
  void OnCityLoaded(CityBuilder::CityController& controller);
  void ThiefCaught(bool arrested);
  void UpdateThiefInput();
  std::string GetThiefTemplate() const;

  TemplateDic _templateDic{{"", "City/Thief"}};
  const Halvex::Data::Remote::Config::Model::RCM_CatchTheThief* _settings = nullptr;
  std::unique_ptr<CatchTheThiefUiController> _uiController;
  std::shared_ptr<CatchTheThiefMainScreenCommand> _mainCommand;
  Ref<CityBuilder::CityController> _cityController;
  Ref<CityBuilder::Thief> _thief;
  SubscriptionGroup _thiefSubscriptions;
  bool _cityLevelUpState = true;
  bool _cityIdleState = true;
};

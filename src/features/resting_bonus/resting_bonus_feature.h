#pragma once

#include <memory>

#include "features/resting_bonus/resting_bonus_data.h"
#include "live/feature.h"
#include "live/feature_debug.h"

namespace Halvex::Data::Remote::Config::Model {
struct RCM_RestingBonus;
}

namespace RestingBonus {

class ShowExtraMovesCommand;
class ShowRestingBonusPresentationPopupCommand;

// Time away earns extra moves: the home screen hands them to a stock, and each level starts with the whole
// stock added to its moves, one fewer each time.
class RestingBonusFeature : public Feature {
 public:
  static constexpr char IndicatorTemplate[] = "RestingBonusIndicator";
  static constexpr char GameplayIndicatorTemplate[] = "RestingBonusGameplayAnim";
  static constexpr char MovesIndicatorProjectileTemplate[] = "RestingBonusMovesProjectile";

  RestingBonusData& Data() const { return *GetData<RestingBonusData>(); }
  int ExtraMoves() const { return Data().ExtraMoves(); }
  bool HasRequiredLevel() const;

  void CalculateMovesToGive();
  void GiveExtraMoves();
  void UpdateLastActiveTime();
  // The level's start took one move off the stock.
  void SpendOneMove();

  void OnAppQuit() override;
  void OnAppFocusChanged(bool hasFocus) override;

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void AddPresentationCommand();
  void RemovePresentationCommand();
  void AddGameplayCommand();
  void RemoveGameplayCommand();

  const Halvex::Data::Remote::Config::Model::RCM_RestingBonus* _settings = nullptr;
  std::shared_ptr<ShowRestingBonusPresentationPopupCommand> _showWelcomePopupCommand;
  std::shared_ptr<ShowExtraMovesCommand> _showExtraMovesCommand;
};

// What the debug page can do to the stock.
class RestingBonusDebug : public FeatureDebug {
 public:
  explicit RestingBonusDebug(RestingBonusFeature& feature) : FeatureDebug(feature), _feature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;

  void AddMove();
  void AddMovesToGive();

 private:
  Ref<RestingBonusFeature> _feature;
};

}  // namespace RestingBonus

namespace SRDebugerPanel {
class SRDebugRestingBonusFeature : public SRDebugFeature {
 public:
  explicit SRDebugRestingBonusFeature(Feature& feature) : SRDebugFeature(feature) {}

 protected:
  std::string Category() const override { return "RestingBonus离线奖金"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  RestingBonus::RestingBonusDebug& Debug() const { return Companion<RestingBonus::RestingBonusDebug>(); }
};
}  // namespace SRDebugerPanel

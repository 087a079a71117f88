#pragma once

#include <memory>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/persistence/server_copies_data.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class BuildingStashUiController;

namespace BuildingStashMessages {
struct BuildingCountUpdated {
  int count = 0;
};
}  // namespace BuildingStashMessages

// The save record of the stash.
class BuildingStashData : public JsonComposedPersistentData {
 public:
  static Event<bool>& OnBuildingsPendingChanged();

  BuildingStashData() : JsonComposedPersistentData("frictionlessmeta_data") { AddData(_serverCopies); }

  const std::vector<int>& BuildingsPending() const { return _buildingsPending; }
  int SpecialBuildingsPendingCount() const { return _specialBuildingsCount; }
  void AddPendingBuilding(int id, bool isSpecial);
  void RemovePendingBuilding(bool isSpecial);
  void ClearPendingBuildings();
  ServerCopiesData& ServerCopies() { return _serverCopies; }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;
  void SetInternalDirty();

  std::vector<int> _buildingsPending;
  int _specialBuildingsCount = 0;
  ServerCopiesData _serverCopies;
};

// The buildings that the player has earned but not yet placed, oldest first.
class BuildingStash : public Feature {
 public:
  // In place of an id: the player chooses the building when it is placed.
  static constexpr int kRegularBuilding = 0;
  // A regular building, or one that the buildings' sheet has.
  static bool IsKnownBuilding(int id);

  BuildingStash();
  ~BuildingStash() override;

  BuildingStashData& Data() const { return *GetData<BuildingStashData>(); }
  const std::vector<int>& BuildingsPending() const { return Data().BuildingsPending(); }
  int PendingCount() const { return static_cast<int>(BuildingsPending().size()); }
  int SpecialBuildingsPendingCount() const { return Data().SpecialBuildingsPendingCount(); }

  void AddPendingBuilding(int id);
  void RemovePendingBuilding();
  // Unlike the other two it publishes no count.
  void ClearPendingBuildings() { Data().ClearPendingBuildings(); }

 private:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

  std::unique_ptr<BuildingStashUiController> _uiController;
};

// What the debug tools can do to the stash.
class BuildingStashDebug : public FeatureDebug {
 public:
  explicit BuildingStashDebug(BuildingStash& stash) : FeatureDebug(stash), _stash(stash) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
  // A special building is shown on its screen as it comes.
  void AddPendingBuilding(int id);
  void ClearPendingBuildings();

 private:
  Ref<BuildingStash> _stash;
};

namespace SRDebugerPanel {
class SRBuildingStashFeature : public SRDebugFeature {
 public:
  using SRDebugFeature::SRDebugFeature;

 protected:
  std::string Category() const override { return "Build Stash建立藏匿处"; }
  bool HasEnabledOption() const override { return false; }
  void DescribeFeature(DebugOptions& options) override;
};
}  // namespace SRDebugerPanel

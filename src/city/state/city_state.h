#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/async/reactive.h"

class Archive;
class BuildingDefinition;

// The saved form of one building that is on offer.
class BuildingSelectionInfo {
 public:
  BuildingSelectionInfo() = default;
  BuildingSelectionInfo(int id, std::optional<RewardDefinition> reward)
      : _id(id), _reward(std::move(reward)) {}

  int Id() const { return _id; }
  const std::optional<RewardDefinition>& Reward() const { return _reward; }
  void Fields(Archive& archive);

 private:
  int _id = 0;
  std::optional<RewardDefinition> _reward;
};

namespace CityBuilder {

// A building on offer, and what placing it pays.
struct BuildingPlacementInfo {
  const BuildingDefinition* Definition = nullptr;  // Null if the catalogue does not know the id.
  std::optional<RewardDefinition> Reward;
};
using BuildingChoices = std::vector<BuildingPlacementInfo>;

}  // namespace CityBuilder

namespace CityBuilder::Data {

class BuildingSettings;

// A placed building, by the cell where its footprint starts.
struct BuildingState {
  int id = 0;
  int x = 0;
  int z = 0;

  void Fields(Archive& archive);
};

// The city's one saved record: a JSON text in the preference store.
class CityState {
 public:
  static constexpr char kSaveKey[] = "CITY_SAVE";
  // Where a text that could not be read is kept, since a new city is saved over it.
  static constexpr char kBrokenSaveKey[] = "CITY_SAVE.broken";

  // Null when nothing is saved, or when the text is damaged.
  static std::unique_ptr<CityState> Load();
  static void Delete();
  void Save(bool fireEvent = true);
  // Puts the state in the preferences without writing them, for a group of saves that writes them with the
  // records it holds.
  void Stage();
  void SaveIfDirty();
  Observable<const CityState*> OnStateSaved() const { return _onStateSaved; }

  // Saves what has changed every five seconds, on losing the focus and on quitting.
  void StartSavingCycle();
  void StopSavingCycle() { _savingCycle.Clear(); }
  void Dispose();
  bool IsDirty() const { return _isDirty; }
  void SetDirty() { _isDirty = true; }
  void ResetDirtyState() { _isDirty = false; }

  // In placing order, without the town hall.
  std::vector<BuildingState>& Buildings() { return _buildings; }
  const std::vector<BuildingState>& Buildings() const { return _buildings; }
  void AddBuilding(int id, int x, int z);
  // Leaves the state clean.
  void AddBuildingDebug(int id, int x, int z) { _buildings.push_back({id, x, z}); }

  int TotalHousedPeople() const { return _totalHousedPeople; }
  void SetTotalHousedPeople(int count) { SetCount(_totalHousedPeople, count); }
  // Those who wait in the town hall for a house.
  int People() const { return _people; }
  void SetPeople(int count) { SetCount(_people, count); }
  // The player's level at the last level check; 0 before the first.
  int GameLevel() const { return _gameLevel; }
  void SetGameLevel(int level) { SetCount(_gameLevel, level); }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { Set(_name, std::move(name)); }
  int Seed() const { return _seed; }
  void SetSeed(int seed) { Set(_seed, seed); }
  int IsBuildModeBuildingId() const { return _isBuildModeBuildingId; }
  void SetIsBuildModeBuildingId(int id) { Set(_isBuildModeBuildingId, id); }
  int BuildingsBySelection() const { return _buildingsBySelection; }
  void SetBuildingsBySelection(int count) { Set(_buildingsBySelection, count); }

  // The offer is saved, so that a restart does not draw a new one.
  using Selection = std::optional<std::vector<BuildingSelectionInfo>>;
  const Selection& CurrentSelection() const { return _currentSelection; }
  void SetCurrentSelection(Selection selection) { Set(_currentSelection, std::move(selection)); }
  std::optional<BuildingChoices> GetCurrentChoices(const BuildingSettings& settings) const;
  void SetCurrentChoices(const std::optional<BuildingChoices>& choices);
  void ResetChoices() { SetCurrentSelection(std::nullopt); }

  // Takes over all that is saved but `level`, and saves.
  void ForceNewState(const CityState& newState);

  void Fields(Archive& archive);

 private:
  template <class T>
  void Set(T& field, T value) {
    field = std::move(value);
    SetDirty();
  }
  void SetCount(int& field, int value);

  std::vector<BuildingState> _buildings;
  int _totalHousedPeople = 0;
  int _people = 0;
  int _level = 0;
  int _gameLevel = 0;
  std::optional<std::string> _dataVersion;
  std::string _name;
  int _seed = 0;
  int _isBuildModeBuildingId = 0;
  int _buildingsBySelection = 0;
  Selection _currentSelection;

  Subject<const CityState*> _onStateSaved;
  SubscriptionGroup _savingCycle;
  bool _isDirty = false;
};

}  // namespace CityBuilder::Data

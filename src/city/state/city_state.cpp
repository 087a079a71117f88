#include "city/state/city_state.h"

#include <cstdlib>

#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "core/messages/app_messages.h"
#include "core/player/player_limits.h"
#include "engine/base/platform.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/system/prefs.h"

void BuildingSelectionInfo::Fields(Archive& archive) {
  archive("_id", _id);
  archive("_reward", _reward);
}

namespace CityBuilder::Data {
namespace {

constexpr double kSecondsBetweenSaves = 5;
// Cells from the town's middle: many times any map's size.
constexpr int64_t kFarthestCell = 10'000;

}  // namespace

void BuildingState::Fields(Archive& archive) {
  archive("id", id);
  archive("x", x);
  archive("z", z);
}

void CityState::Fields(Archive& archive) {
  archive("buildings", _buildings);
  if (archive.IsReading()) {
    // However it was written, a town has no more buildings than cells, nor any far off its map, where the
    // arithmetic of a footprint would overflow.
    const auto faraway = [](const BuildingState& building) {
      return std::abs(int64_t(building.x)) > kFarthestCell || std::abs(int64_t(building.z)) > kFarthestCell;
    };
    if (const size_t dropped = std::erase_if(_buildings, faraway))
      logging::Warning("A town had {} buildings far off its map; they are left out", dropped);
    player_limits::Cut(_buildings, CitySettings::Get().MaxBuildings(), "A town");
  }
  archive("totalHousedPeople", _totalHousedPeople);
  archive("people", _people);
  archive("level", _level);
  archive("gameLevel", _gameLevel);
  archive("dataVersion", _dataVersion);
  archive("name", _name);
  archive("seed", _seed);
  archive("isBuildModeBuildingId", _isBuildModeBuildingId);
  archive("buildingsBySelection", _buildingsBySelection);
  archive("currentSelection", _currentSelection);
}

std::unique_ptr<CityState> CityState::Load() {
  const std::string text = prefs::GetString(kSaveKey);
  if (text.empty()) return nullptr;
  try {
    auto state = std::make_unique<CityState>();
    records::Read(Json::Parse(text), *state);
    return state;
  } catch (const DataError& error) {
    logging::Error("CityState ERROR:{}", error.what());
    prefs::SetString(kBrokenSaveKey, text);
    broker::Publish(GlobalGameMessages::BrokenDataMessage{kSaveKey, text});
    return nullptr;
  }
}

void CityState::Delete() { prefs::DeleteKey(kSaveKey); }

void CityState::Stage() { prefs::SetString(kSaveKey, records::Write(*this).Dump()); }

void CityState::Save(bool fireEvent) {
  Stage();
  // Those told first put the upload in the outbox, in the same preferences: written once, both reach the disk
  // in one step, and a frame of the town pays for one write of them rather than two.
  if (fireEvent) _onStateSaved.OnNext(this);
  const bool written = prefs::Save();
  _isDirty = !written;  // The cycle tries again when the disk has refused.
}

void CityState::SaveIfDirty() {
  if (_isDirty) Save();
}

void CityState::StartSavingCycle() {
  const auto saveChanges = [this] { SaveIfDirty(); };
  StopSavingCycle();
  _savingCycle.Add(timers::Every(kSecondsBetweenSaves, saveChanges));
  _savingCycle.Add(platform::Quitting().Subscribe(saveChanges));
  _savingCycle.Add(platform::FocusChanged().Subscribe([this](bool focused) {
    if (!focused) SaveIfDirty();
  }));
}

void CityState::Dispose() {
  Save();
  StopSavingCycle();
}

void CityState::AddBuilding(int id, int x, int z) {
  AddBuildingDebug(id, x, z);
  SetDirty();
}

void CityState::SetCount(int& field, int value) {
  value = std::max(value, 0);
  if (value != field) Set(field, value);
}

std::optional<BuildingChoices> CityState::GetCurrentChoices(const BuildingSettings& settings) const {
  if (!_currentSelection) return std::nullopt;
  BuildingChoices choices;
  for (const BuildingSelectionInfo& saved : *_currentSelection) {
    choices.push_back({settings.FindBuilding(saved.Id()), saved.Reward()});
  }
  return choices;
}

void CityState::SetCurrentChoices(const std::optional<BuildingChoices>& choices) {
  ResetChoices();
  if (!choices) return;
  _currentSelection.emplace();
  for (const BuildingPlacementInfo& choice : *choices) {
    if (choice.Definition) _currentSelection->emplace_back(choice.Definition->ID(), choice.Reward);
  }
}

void CityState::ForceNewState(const CityState& newState) {
  const int ownLevel = _level;
  records::Read(records::Write(newState), *this);
  _level = ownLevel;
  Save();
}

}  // namespace CityBuilder::Data

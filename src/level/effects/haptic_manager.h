#pragma once

#include <vector>

#include "core/services/system.h"
#include "core/tuning/piece_tuning.h"
#include "engine/async/task.h"
#include "engine/input/haptics.h"

class Archive;

// The service through which every vibration goes. Its sequences are in assets/tuning/HapticManager.json.
class HapticManager : public Orvalis::System {
 public:
  static constexpr int MAX_SIMULTANEOUS_HAPTICS = 5;

  // The occasions that have a sequence.
  enum class HapticDuration {
    CollisionEnter = 0,
    Merge = 1,
    BoosterApplied = 2,
    PlacingBuilding = 3,
    PlacingBuildingTileChange = 4,
    TownLevelUp = 5,
    HumanSpawned = 6,
    HumanCounterUI = 7,
    SpecialBuildingUnlocked = 8,
    ChestReadyToOpen = 9,
    PlayButton = 10,
    UICounter = 11,
  };

  // One pattern, and the seconds from its start to the next.
  struct HapticTypeDelay {
    haptics::Pattern HapticType = haptics::Pattern::None;
    float Delay = 0;
    void Fields(Archive& archive);
  };

  void OnAllSystemsReady() override;

  // Dropped while five sequences run.
  void ApplyHaptic(HapticDuration kind) { AddHaptic(kind); }
  void ApplyHaptic(haptics::Pattern pattern);
  void AddCollisionEnter() { AddHaptic(HapticDuration::CollisionEnter); }
  void AddBoosterApplied() { AddHaptic(HapticDuration::BoosterApplied); }
  // By the step of the chain, from 1. Never dropped.
  void AddMerge(int chain) { AddMergeHaptic(chain); }
  int RunningCount() const { return _currentRunningHapticsCount; }

  // For the debug page. Without ForceDelay a sequence waits for each pattern's own length.
  bool ForceDelay() const { return _forceDelay; }
  void SetForceDelay(bool force) { _forceDelay = force; }
  const std::vector<HapticTypeDelay>& HapticDebugList() const { return _hapticDebugList; }
  void SetHapticDebug(haptics::Pattern pattern, int index, float delay);
  void AddDebugMerge(int chain);

  void OnCreated() override;
  void Fields(Archive& archive);

 private:
  struct HapticData {
    HapticDuration Kind{};
    std::vector<HapticTypeDelay> HapticTypesDelays;
    void Fields(Archive& archive);
  };

  struct HapticMergeData {
    EMergeType MergeType{};
    std::vector<HapticTypeDelay> HapticTypesDelays;
    void Fields(Archive& archive);
  };

  void AddHaptic(HapticDuration kind);
  void AddMergeHaptic(int chain);
  bool IsVibrationOn() const;
  Task<> PlaySequence(std::vector<HapticTypeDelay> sequence);

  std::vector<HapticData> _hapticDataList;
  std::vector<HapticMergeData> _hapticMergeDataList;
  bool _forceDelay = true;
  std::vector<HapticTypeDelay> _hapticDebugList;
  bool _settingsKnown = false;
  int _currentRunningHapticsCount = 0;
};

/*
 * Turns occasions of the game into vibration sequences. A request looks up its sequence in lists
 * read from the tuning at creation, checks the player's setting and starts PlaySequence, which
 * counts itself as running until it ends. Merges are not held to the limit on that count, but they
 * do add to it.
 */
#include "level/effects/haptic_manager.h"

#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"

void HapticManager::HapticTypeDelay::Fields(Archive& archive) {
  archive("HapticType", HapticType);
  archive("Delay", Delay);
}

void HapticManager::HapticData::Fields(Archive& archive) {
  // The key in the tuning file differs from the member's name; renaming either must leave the two
  // matched here.
  archive("HapticDuration", Kind);
  archive("HapticTypesDelays", HapticTypesDelays);
}

void HapticManager::HapticMergeData::Fields(Archive& archive) {
  archive("MergeType", MergeType);
  archive("HapticTypesDelays", HapticTypesDelays);
}

void HapticManager::Fields(Archive& archive) {
  archive("_hapticDataList", _hapticDataList);
  archive("_hapticMergeDataList", _hapticMergeDataList);
  archive("_hapticDebugList", _hapticDebugList);
}

void HapticManager::OnCreated() { tuning::Read("HapticManager", *this); }

// Until this call the player's data is not asked for, and vibration counts as off.
void HapticManager::OnAllSystemsReady() { _settingsKnown = true; }

bool HapticManager::IsVibrationOn() const {
  return _settingsKnown && PlayerData::Current().GetSettingsData().VibrationActive();
}

void HapticManager::ApplyHaptic(haptics::Pattern pattern) {
  if (IsVibrationOn()) haptics::Play(pattern);
}

void HapticManager::AddHaptic(HapticDuration kind) {
  const auto entry = std::ranges::find(_hapticDataList, kind, &HapticData::Kind);
  // An occasion without a tuned sequence is silent, not an error.
  if (entry == _hapticDataList.end()) return;
  if (!_settingsKnown) return FDebug::debug::LogError("AddHaptic:_settingsData==null");
  if (IsVibrationOn() && _currentRunningHapticsCount < MAX_SIMULTANEOUS_HAPTICS) {
    Start(PlaySequence(entry->HapticTypesDelays));
  }
}

void HapticManager::AddMergeHaptic(int chain) {
  if (!_settingsKnown) return FDebug::debug::LogError("AddMergeHaptic:_settingsData==null");
  const auto level = std::min(EMergeType(chain), EMergeType::MERGE_5);
  const auto entry = std::ranges::find(_hapticMergeDataList, level, &HapticMergeData::MergeType);
  if (entry != _hapticMergeDataList.end() && IsVibrationOn()) Start(PlaySequence(entry->HapticTypesDelays));
}

void HapticManager::SetHapticDebug(haptics::Pattern pattern, int index, float delay) {
  // at() throws for an index outside the tuned list, which this never grows.
  _hapticDebugList.at(index) = {pattern, delay};
}

void HapticManager::AddDebugMerge(int chain) {
  // Chain 0 plays the first entry, and a chain past the end plays the whole list.
  const int count = std::clamp(chain + 1, 0, int(_hapticDebugList.size()));
  if (IsVibrationOn()) Start(PlaySequence({_hapticDebugList.begin(), _hapticDebugList.begin() + count}));
}

// Takes the sequence by value, because it runs on after the caller returns and the debug list may
// change meanwhile.
Task<> HapticManager::PlaySequence(std::vector<HapticTypeDelay> sequence) {
  ++_currentRunningHapticsCount;
  for (const auto& [pattern, delay] : sequence) {
    haptics::Play(pattern);
    co_await Seconds(_forceDelay ? delay : haptics::Seconds(pattern));
  }
  --_currentRunningHapticsCount;
}

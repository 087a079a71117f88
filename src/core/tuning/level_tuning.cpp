/*
 * Ties the tuning records for a level's play and its ending to their asset keys, and computes the
 * few values that are not stored directly. The end sequence samples two curves by particle number
 * through one helper, while the score multiplier is picked from a list by chain step. Nested
 * records are handed to the archive whole and have a Fields of their own.
 */
#include "core/tuning/level_tuning.h"

#include "core/tuning/chain_step.h"
#include "engine/data/archive.h"

namespace {

// Spreads the particles over the curve: with a count of 4, indices 0 to 3 give 0, 0.25, 0.5 and
// 0.75, and later ones stay at 1. The casts keep the division from truncating to 0. With a count
// of 0, index 0 and up give 1, so nothing is divided by zero.
float CurveTime(int index, int count) {
  return index < count ? static_cast<float>(index) / static_cast<float>(count) : 1;
}

}  // namespace

void AdaptiveShooterData::Fields(Archive& archive) {
  archive("active", active);
  archive("numTiersToAdapt", numTiersToAdapt);
  archive("keepMinTierOnAdaptive", keepMinTierOnAdaptive);
}

void ShooterPieceData::Fields(Archive& archive) {
  archive("swipeScreenRelation", swipeScreenRelation);
  // A positive speed shoots downwards: StartSpeed turns 1 into (0, -1, 0).
  archive("_shootSpeed", _shootSpeed);
  archive("clampXPosition", clampXPosition);
  archive("shooterQueueSize", shooterQueueSize);
  archive("adaptiveShooterData", adaptiveShooterData);
}

void QueueData::Fields(Archive& archive) { archive("_queueType", _queueType); }

// Without a list the factor is 1, which leaves scores unchanged and keeps the chain lookup from
// being handed an empty list.
float ScoreSystemSettings::GetScoreMultiplier(int step) const {
  return scoreChainReactionMultiplier.empty() ? 1 : EntryForChainStep(scoreChainReactionMultiplier, step);
}

void ScoreSystemSettings::Fields(Archive& archive) {
  archive("scoreChainReactionMultiplier", scoreChainReactionMultiplier);
  archive("powerupMergePoints", powerupMergePoints);
  archive("blockerRemoveLifePoints", blockerRemoveLifePoints);
  archive("blockerDestroyPoints", blockerDestroyPoints);
  archive("defaultLevelStarThresholds", defaultLevelStarThresholds);
}

float EndLevelSequenceSettings::GetFlyTimeForParticle(int index) const {
  return flyTimeCurve.Evaluate(CurveTime(index, particlesPerCurve));
}

// Takes the same curve time as the fly time, so a particle's delay and flight are read at the same
// point of their curves.
float EndLevelSequenceSettings::GetDelayTimeForParticle(int index) const {
  return delayCurve.Evaluate(CurveTime(index, particlesPerCurve));
}

void EndLevelSequenceSettings::Fields(Archive& archive) {
  archive("maxSpeed", maxSpeed);
  archive("waitToLoseTime", waitToLoseTime);
  archive("waitToEndSequenceToFinishTime", waitToEndSequenceToFinishTime);
  archive("maxPowerupsToSpawn", maxPowerupsToSpawn);
  archive("powerupsSettings", powerupsSettings);
  archive("delayCurve", delayCurve);
  archive("flyTimeCurve", flyTimeCurve);
  archive("particlesPerCurve", particlesPerCurve);
}

void BoardDeathAnimData::Fields(Archive& archive) {
  archive("boardDeathAnimTime", boardDeathAnimTime);
  archive("boardDeathAnimCurve", boardDeathAnimCurve);
}

void VisualsLevelData::Fields(Archive& archive) { archive("boardDeathAnimData", boardDeathAnimData); }

void BoardBackgroundData::Fields(Archive& archive) {
  archive("_bgColor", _bgColor);
  archive("_bgShadowColor", _bgShadowColor);
  archive("_bgTextureRef", _bgTextureRef);
}

void LivesDefinition::Fields(Archive& archive) {
  archive("_maxLives", _maxLives);
  archive("_secondsForNewLive", _secondsForNewLive);
  // While this is set, SecondsForNewLive gives 60 whatever _secondsForNewLive holds. The stored
  // wait is not touched, so clearing the flag brings it back.
  archive("_debug", _debug);
}

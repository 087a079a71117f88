/*
 * Reads the settings asset on construction, then turns its physics numbers into engine state. Once
 * all systems are ready, and again after a data change, UpdateData copies the values from GameData
 * into the world's settings and into the one material that the pieces share.
 */
#include "core/tuning/game_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

// testLevelDefinition has no entry here, so it is not taken from the asset.
void GameDebugSettings::Fields(Archive& archive) {
  archive("physicsSleepAlert", physicsSleepAlert);
  archive("automaticShooter", automaticShooter);
  archive("mergeAllowed", mergeAllowed);
  archive("hideGameplayCheatPanel", hideGameplayCheatPanel);
  archive("DebugShowState", DebugShowState);
  archive("GitCommandShortHash", GitCommandShortHash);
}

GameSettings::GameSettings()
    : _piecePhysicMaterial(std::make_shared<PhysicsMaterial>()), _gameData(&GameData::Get()) {
  // The members are built before this body runs, so the asset's values replace the defaults and
  // not the reverse.
  tuning::Read("GameSettings", *this);
}

void GameSettings::OnAllSystemsReady() {
  CheckProgression();
  UpdateData();
  BreadcrumbsLogger::SetCrashlyticsKey("Commit Hash", _debugSettings.GitCommandShortHash);
}

void GameSettings::UpdatePhysics() {
  const PhysicsGameData& data = _gameData->PhysicsData();
  physics::Settings& world = physics::GetSettings();
  world.gravity = data.Gravity();
  world.sleepThreshold = data.sleepThreshold;
  world.solverIterations = data.defaultSolverIterations;
  // Written into the existing object, because colliders that hold this shared pointer would miss a
  // replacement.
  _piecePhysicMaterial->dynamicFriction = data.dynamicFriction;
  _piecePhysicMaterial->staticFriction = data.staticFriction;
  _piecePhysicMaterial->bounciness = data.bounciness;
}

void GameSettings::OnDataChanged() {
  // Physics goes first, so that the callback already finds the new values in place. The level list
  // is not checked again here.
  UpdateData();
  CallIfSet(OnDataChangedCallback);
}

void GameSettings::Fields(Archive& archive) {
  archive("_debugSettings", _debugSettings);
  archive("_progressionSettings", _progressionSettings);
  archive("_shopSettings", _shopSettings);
  archive("_confingWaitingTimeout", _confingWaitingTimeout);
}

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/services/system.h"

class Archive;
class GameData;
class LevelsProgressionData;
class ProgressionSettings;
class ShopSettings;
struct PhysicsMaterial;

// The switches that the debug shortcuts turn.
struct GameDebugSettings {
  // What the debug overlay prints on pieces.
  enum class ShowState { NUMBER = 0, ID = 1, LOGIC_STATE = 2, HEALTH = 3 };

  bool physicsSleepAlert = false;
  bool automaticShooter = false;
  bool mergeAllowed = true;
  bool hideGameplayCheatPanel = false;
  std::string testLevelDefinition;  // A level's text, which tools set to have it played; else empty.
  ShowState DebugShowState = ShowState::NUMBER;
  std::string GitCommandShortHash = "not set";

  void Fields(Archive& archive);
};

// The service that holds the tuning assets, from assets/tuning/GameSettings.json. They can be used
// as soon as it is made, before its Init.
class GameSettings : public AssetSystem {
 public:
  GameSettings();

  // Runs after tuning values that changed in mid-game have been applied.
  std::function<void()> OnDataChangedCallback;

  GameData& GetGameData() const { return *_gameData; }
  GameDebugSettings& DebugSettings() { return _debugSettings; }
  const GameDebugSettings& DebugSettings() const { return _debugSettings; }
  // Every piece's colliders share it.
  const std::shared_ptr<PhysicsMaterial>& PiecePhysicMaterial() const { return _piecePhysicMaterial; }
  // These three are defined beside the level list and the shop's settings, which core does not know.
  ProgressionSettings& GetProgressionSettings() const;
  // The level list in use.
  const LevelsProgressionData* GetLevelsProgressionData() const;
  ShopSettings& GetShopSettings() const;
  // How many seconds the loading waits for the A/B manager.
  float ConfingWaitingTimeout() const { return _confingWaitingTimeout; }

  void OnAllSystemsReady() override;
  void UpdateData() { UpdatePhysics(); }
  // Hands the physics values to the engine and to the pieces' material.
  void UpdatePhysics();
  void OnDataChanged();

  void Fields(Archive& archive);

 private:
  // Loads the level list that the sheets name.
  void CheckProgression() const;

  GameDebugSettings _debugSettings;
  std::shared_ptr<PhysicsMaterial> _piecePhysicMaterial;
  GameData* _gameData;
  std::string _progressionSettings;
  std::string _shopSettings;
  float _confingWaitingTimeout = 3;
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tuning/icon_tables.h"
#include "core/tuning/level_tuning.h"
#include "core/tuning/piece_tuning.h"
#include "engine/base/math.h"
#include "engine/render/sprite.h"

class Archive;
class BackgroundTextureLoader;
class OrbGameData;
class PiecesSkinData;
class PortalsData;
class TextSettingsDataSO;

// When the main screen asks the player to rate the game.
struct AppRaterData {
  bool enabled = false;
  int _showAppRaterAfterLevel = 50;

  int ShowAppRaterAfterLevel() const { return _showAppRaterAfterLevel; }
  void Fields(Archive& archive);
};

// The root tuning asset, assets/tuning/GameData.json. It holds the small records itself and the
// larger assets by name; those are read when they are first asked for.
class GameData {
 public:
  static constexpr int kMaxLengthLabel = 12;

  // The asset itself, which is also what GameSettings hands out.
  static GameData& Get();

  // Where the screens' explosion animations may send things, in world units.
  Rect AnimationBounds;

  const PhysicsGameData& PhysicsData() const { return _physicsData; }
  const RotationPieceData& RotationData() const { return _rotationData; }
  const MergePieceData& MergeData() const { return _mergeData; }
  const ShooterPieceData& ShooterData() const { return _shooterData; }
  const QueueData& GetQueueData() const { return _queueData; }
  const VisualsLevelData& VisualLevelData() const { return _visualsLevelData; }
  const LivesDefinition& GetLivesDefinition() const { return _livesDefinition; }
  LivesDefinition& GetLivesDefinition() { return _livesDefinition; }
  const PieceParametersData& GetPieceParametersData() const { return _pieceParametersData; }
  const FireworkTargetData& GetFireworkTargetData() const { return _fireworkTargetData; }
  const ScoreSystemSettings& GetScoreSystemSettings() const { return _scoreSystemSettings; }
  const EndLevelSequenceSettings& GetEndLevelSequenceSettings() const { return _endLevelSequenceSettings; }
  const SoundSettings& GetSoundSettings() const { return _soundSettings; }
  const IconRewardsData& GetIconRewardsData() const { return _iconRewards; }
  const IconChestsData& GetIconChestsData() const { return _iconChests; }
  const AppRaterData& GetAppRaterData() const { return _appRaterData; }

  // Each folder reads its own assets, by the names that this one holds.
  PiecesSkinData& GetPiecesSkinData() const;
  PiecesSkinData& PiecesSkinDataFruits() const;
  const TextSettingsDataSO& GetTextSettingsDataSO() const;
  const OrbGameData& GetOrbGameData() const;
  const PortalsData& GetPortalsData() const;
  BackgroundTextureLoader& BgLoader() const;

  // Chooses and remembers a board's background; the list repeats. Null if the list is empty.
  const BoardBackgroundData* GetBackgroundCurrentData(bool bonusLevel, int level);
  const BoardBackgroundData* CurrentBoardBgData() const { return _currentBoardBgData; }

  const std::vector<Sprite>& AvatarImages() const { return _avatarImages; }
  const std::vector<Sprite>& EmoteImages() const { return _emoteImages; }
  // The avatar of that name ("avatarFace3") or key, or the player's own picture; failing that, a random one.
  Sprite GetAvatarSprite(std::string_view name) const;

  // In the language of the first call since ClearOpponentNames.
  const std::vector<std::string>& OpponentNames();
  void ClearOpponentNames() { _opponentNames.clear(); }
  // At most kMaxLengthLabel characters.
  std::string GetRandomOpponentName();
  // The first kMaxLengthLabel characters of a name.
  static std::string CutToLabel(const std::string& name);

  void Fields(Archive& archive);

 private:
  std::string _textSettingsDataSO;
  std::string _piecesSkinData;
  std::string _piecesSkinDataFruits;
  std::vector<Sprite> _avatarImages;
  std::vector<Sprite> _emoteImages;
  std::vector<BoardBackgroundData> _boardBgDatas;
  BoardBackgroundData _bonusLevelBoardData;
  AppRaterData _appRaterData;
  PhysicsGameData _physicsData;
  RotationPieceData _rotationData;
  MergePieceData _mergeData;
  ShooterPieceData _shooterData;
  QueueData _queueData;
  VisualsLevelData _visualsLevelData;
  LivesDefinition _livesDefinition;
  PieceParametersData _pieceParametersData;
  FireworkTargetData _fireworkTargetData;
  IconRewardsData _iconRewards;
  IconChestsData _iconChests;
  std::string _portalsData;
  std::string _orbGameData;
  ScoreSystemSettings _scoreSystemSettings;
  EndLevelSequenceSettings _endLevelSequenceSettings;
  SoundSettings _soundSettings;

  std::vector<std::string> _opponentNames;
  const BoardBackgroundData* _currentBoardBgData = nullptr;
};

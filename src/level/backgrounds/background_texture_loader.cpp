/*
 * Keeps the pictures for the player's current level and looks them up afresh only when their key
 * changes. The update methods find the level's entry in the progression and game data and do
 * nothing if there is none. The unload methods drop the key with the picture, so the next update
 * loads it again.
 */
#include "level/backgrounds/background_texture_loader.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "engine/base/global.h"
#include "engine/engine.h"
#include "level/progression/levels_progression_data.h"
#include "pieces/model/piece_skins.h"

namespace {

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

const LevelsProgressionData* Progression() {
  return Orvalis::ServiceLocator::GetService<GameSettings>()->GetLevelsProgressionData();
}

}  // namespace

void BackgroundTextureLoader::UpdateBackgroundNBoard() {
  UpdateBackground();
  UpdateBoardBackground();
}

void BackgroundTextureLoader::UpdateBackground() {
  const auto* episode = Progression() ? Progression()->GetEpisodeDataByLevel(CurrentLevel()) : nullptr;
  if (!episode || episode->BgSpriteReference() == _currentBgSpriteGUID) return;
  _currentBgSpriteGUID = episode->BgSpriteReference();
  _currentBackground = Sprite::Find(_currentBgSpriteGUID);
}

void BackgroundTextureLoader::UpdateBoardBackground() {
  const int episode = Progression() ? Progression()->GetEpisodeNumber(CurrentLevel()) : 0;
  const BoardBackgroundData* board =
      GameData::Get().GetBackgroundCurrentData(IsFruitReSkinEnabled(), episode);
  if (!board || board->BgTextureRef() == _currentBoardTextureGUID) return;
  _currentBoardTextureGUID = board->BgTextureRef();
  // The old texture goes before the new one is there, so CurrentBoard is null in between. An empty
  // key starts no load and leaves it null.
  _currentBoard = {};
  _isLoadingBoard = !_currentBoardTextureGUID.empty();
  if (_isLoadingBoard) _boardLoad = LoadBoard(_currentBoardTextureGUID);
}

// The key is taken by value because the coroutine reads it a frame after the call.
Task<> BackgroundTextureLoader::LoadBoard(std::string key) {
  co_await NextFrame();
  _currentBoard = Texture::Find(key);
  _isLoadingBoard = false;
}

Task<Texture> BackgroundTextureLoader::GetCurrentBoardAsync() {
  while (_isLoadingBoard) co_await NextFrame();
  co_return _currentBoard;
}

void BackgroundTextureLoader::UnloadCurrentBackground() {
  _currentBackground = {};
  _currentBgSpriteGUID.clear();
}

void BackgroundTextureLoader::UnloadCurrentBoard() {
  _boardLoad = {};
  // Without this, a caller in GetCurrentBoardAsync could wait on for a load that was dropped.
  _isLoadingBoard = false;
  _currentBoard = {};
  _currentBoardTextureGUID.clear();
}

BackgroundTextureLoader& GameData::BgLoader() const { return Global<BackgroundTextureLoader>(); }

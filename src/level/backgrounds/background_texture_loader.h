#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/render/sprite.h"

// Holds the pictures behind the current episode and board. GameData::BgLoader gives the one instance.
// An episode's `_bgSpriteReference` is one of "backgrounds/" + meadow, beach, candy, desert, autumn, snow,
// sunset, lagoon; the gameplay camera shows it by itself.
class BackgroundTextureLoader {
 public:
  // Looks up what the player's level needs. The background is ready on return; the board's texture loads on
  // a frame of its own, as a picture from the disk would.
  void UpdateBackgroundNBoard();
  void UpdateBackground();
  void UpdateBoardBackground();

  // Null while there is none.
  const Sprite& CurrentBackground() const { return _currentBackground; }
  const Texture& CurrentBoard() const { return _currentBoard; }
  // The board's texture once it has loaded; null when the board has none.
  Task<Texture> GetCurrentBoardAsync();

  void UnloadCurrentBackground();
  void UnloadCurrentBoard();

 private:
  Task<> LoadBoard(std::string key);

  Sprite _currentBackground;
  Texture _currentBoard;
  Task<> _boardLoad;
  bool _isLoadingBoard = false;
  std::string _currentBgSpriteGUID;
  std::string _currentBoardTextureGUID;
};

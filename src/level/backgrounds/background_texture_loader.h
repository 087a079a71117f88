#pragma once

#include <string>

#include "engine/render/sprite.h"

// Holds the pictures behind the current episode and board. GameData::BgLoader gives the one instance.
// An episode's `_bgSpriteReference` is one of "backgrounds/" + meadow, beach, candy, desert, autumn, snow,
// sunset, lagoon; the gameplay camera shows it by itself.
class BackgroundTextureLoader {
 public:
  // Looks up what the player's level needs. Art is found at once, so both are ready on return.
  void UpdateBackgroundNBoard();
  void UpdateBackground();
  void UpdateBoardBackground();

  // Null while there is none.
  const Sprite& CurrentBackground() const { return _currentBackground; }
  const Texture& CurrentBoard() const { return _currentBoard; }

  void UnloadCurrentBackground();
  void UnloadCurrentBoard();

 private:
  Sprite _currentBackground;
  Texture _currentBoard;
  std::string _currentBgSpriteGUID;
  std::string _currentBoardTextureGUID;
};

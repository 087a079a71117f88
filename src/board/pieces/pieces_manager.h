#pragma once

#include <vector>

#include "engine/scene/component.h"

class Piece;

// Creates, keeps and destroys the pieces of a level.
// Switched off: the board has no pieces yet.
class PiecesManager : public Component {
 public:
  const std::vector<Ref<Piece>>& GameplayPieces() const { return _gameplayPieces; }

 private:
  std::vector<Ref<Piece>> _gameplayPieces;
};

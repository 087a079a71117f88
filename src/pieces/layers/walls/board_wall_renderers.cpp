/*
 * Shows a wall segment's lives and breaks them as they are lost. The template is filled once
 * through SetSides and SetComplements; each use then starts with Init, which picks the side to
 * show and gathers its parts in `_healthPieces`, lowest life first. Hit and the darkening both
 * work on that list, so Init has to come before them.
 */
#include "pieces/layers/walls/board_wall_renderers.h"

void PieceLayerBoardWallRenderer::SetSides(DestructibleWallSideInfo interior,
                                           DestructibleWallSideInfo exterior) {
  _interiorSideInfo = std::move(interior);
  _exteriorSideInfo = std::move(exterior);
}

void PieceLayerBoardWallRenderer::SetComplements(std::vector<Ref<PieceLayerLifePartBase>> firstLevel,
                                                 std::vector<Ref<PieceLayerLifePartBase>> secondLevel) {
  _complementHealthPiecesLV1 = std::move(firstLevel);
  _complementHealthPiecesLV2 = std::move(secondLevel);
}

// The template leaves every life part unturned and every complement hidden.
void PieceLayerBoardWallRenderer::ResetToTemplate() {
  // Init turns and mirrors the shown parts of an inverted curve and enables a complement. A pooled
  // segment would carry both over into its next use, perhaps as a straight wall, unless they are
  // undone first.
  for (const DestructibleWallSideInfo* side : {&_interiorSideInfo, &_exteriorSideInfo}) {
    for (const auto& part : {side->_levelOne, side->_levelTwo, side->_levelThree}) {
      if (part) part->GetNode().SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1);
    }
  }
  for (const auto* complements : {&_complementHealthPiecesLV1, &_complementHealthPiecesLV2}) {
    for (const auto& part : *complements) {
      if (part) part->Enable(false);
    }
  }
}

void PieceLayerBoardWallRenderer::Init(int health, int straightWallWithRotation, bool revertVisuals,
                                       bool invertCurve) {
  ResetToTemplate();
  // Turn n picks entry n-1 of each list. With n = 2 and 1 life only the first list's entry 1
  // shows; with 2 lives the second list's entry 1 joins it. A turn beyond the end of a list shows
  // nothing from it.
  if (const int n = straightWallWithRotation; n > 0) {
    if (n <= std::ssize(_complementHealthPiecesLV1) && _complementHealthPiecesLV1[n - 1]) {
      _complementHealthPiecesLV1[n - 1]->Enable(true);
    }
    if (health > 1 && n <= std::ssize(_complementHealthPiecesLV2) && _complementHealthPiecesLV2[n - 1]) {
      _complementHealthPiecesLV2[n - 1]->Enable(true);
    }
  }

  _healthPieces.clear();
  // Both flags swap the side, so together they cancel out: the exterior shows when exactly one is
  // set. PieceLayerBoardWallColliderSelector::GetCollider applies the same test, and the two must
  // stay alike or the collider would lie on the side without lives.
  const bool exterior = invertCurve != revertVisuals;
  const DestructibleWallSideInfo& shown = exterior ? _exteriorSideInfo : _interiorSideInfo;
  const DestructibleWallSideInfo& other = exterior ? _interiorSideInfo : _exteriorSideInfo;
  _healthPieces = {shown._levelOne, shown._levelTwo, shown._levelThree};
  for (const auto& part : {other._levelOne, other._levelTwo, other._levelThree}) part->Enable(false);

  // Scaling x by -1 and then turning half around y takes (x, y, z) to (x, y, -z), a mirroring in
  // depth alone. As the piece itself is turned half over about x, this brings the lives back to
  // the front while the curve keeps its inverted bend.
  if (invertCurve) {
    for (const auto& part : _healthPieces) {
      part->GetNode().SetLocalRotation(math::Euler(0, 180, 0)).SetLocalScale({-1, 1, 1});
    }
  }
  _renderer->SetEnabled(true);
  // Part i stands for life i + 1: health 2 shows parts 0 and 1 and hides part 2.
  for (int i = 0; i < std::ssize(_healthPieces); ++i) _healthPieces[i]->Enable(i < health);
}

void PieceLayerBoardWallRenderer::Hit(int currentLHealth, float explosionForce,
                                      float explosionUpwardsPositionModifier, float timeBeforeShrink,
                                      float shrinkTime, Quat rotation) {
  if (currentLHealth < 0) return;
  // The complements do not shatter here but are just hidden: the second level once a single life
  // is left, the first level with the last life.
  if (currentLHealth <= 1) {
    for (const auto& part : _complementHealthPiecesLV2) {
      if (part) part->Enable(false);
    }
  }
  if (currentLHealth == 0) {
    for (const auto& part : _complementHealthPiecesLV1) {
      if (part) part->Enable(false);
    }
  }
  // A hit may take several lives.
  for (int i = currentLHealth; i < std::ssize(_healthPieces); ++i) {
    // Going from 3 lives to 1 starts at index 1 and breaks parts 1 and 2 in one call. Parts broken
    // by an earlier hit are passed over, so they do not explode twice.
    if (_healthPieces[i]->IsIntact()) {
      Shatter(*_healthPieces[i], explosionForce, explosionUpwardsPositionModifier, timeBeforeShrink,
              shrinkTime, rotation);
    }
  }
}

void PieceLayerBoardWallRenderer::Shatter(PieceLayerLifePartBase& part, float explosionForce,
                                          float upwardsModifier, float timeBeforeShrink, float shrinkTime,
                                          Quat rotation) {
  part.Explode(1, explosionForce, upwardsModifier, true);
  part.Shrink(1, timeBeforeShrink, shrinkTime);
  part.SetLocalRotation(rotation);
}

void PieceLayerDestructibleBoardWallRenderer::Init(int health, bool darkenVisuals,
                                                   int straightWallWithRotation, bool revertVisuals,
                                                   bool invertCurve) {
  // The base goes first because it rebuilds `_healthPieces`, whose first entry the two calls below
  // tint. The reset then clears a dark offset left from the segment's last use, which a light wall
  // would otherwise keep.
  PieceLayerBoardWallRenderer::Init(health, straightWallWithRotation, revertVisuals, invertCurve);
  ResetVisuals();
  if (darkenVisuals) DarkenWallVisual();
}

void PieceLayerDestructibleBoardWallRenderer::SetFirstLevelOffset(Vec2 offset) {
  // Only the lowest life and the first-level complements take the offset; the lives above them
  // look the same on light and dark walls.
  if (!_healthPieces.empty()) _healthPieces[0]->SetTextureOffset(offset, MainTexOffset);
  for (const auto& part : _complementHealthPiecesLV1) {
    if (part) part->SetTextureOffset(offset, MainTexOffset);
  }
}

void PieceLayerDestructibleBoardWallRenderer::ResetVisuals() {
  _darkWall = false;
  SetFirstLevelOffset(Vec2(0));
}

void PieceLayerDestructibleBoardWallRenderer::DarkenWallVisual() {
  _darkWall = true;
  SetFirstLevelOffset(DARK_COORDENATE);
}

void PieceLayerDestructibleBoardWallRenderer::BeforeHit(int currentLHealth) {
  // Only the lowest part is ever darkened, so its shards need the dark offset just when the last
  // life goes. It has to be set before Hit shatters that part.
  if (currentLHealth == 0 && _darkWall && !_healthPieces.empty()) {
    _healthPieces[0]->SetTextureOffsetOfBrokenPiece(1, DARK_COORDENATE);
  }
}

#pragma once

#include <vector>

#include "pieces/rendering/piece_layer_life_part.h"
#include "pieces/rendering/piece_layer_renderer.h"

// A wall segment's lives, shown as up to three stacked parts on one of its two sides. Each hit shatters the
// parts of the lives that are gone.
class PieceLayerBoardWallRenderer : public PieceLayerRenderer {
 public:
  // The life parts of lives 1, 2 and 3 on one side.
  struct DestructibleWallSideInfo {
    Ref<PieceLayerLifePartBase> _levelOne;
    Ref<PieceLayerLifePartBase> _levelTwo;
    Ref<PieceLayerLifePartBase> _levelThree;

    Ref<PieceLayerLifePartBase> LevelOne() const { return _levelOne; }
    Ref<PieceLayerLifePartBase> LevelTwo() const { return _levelTwo; }
    Ref<PieceLayerLifePartBase> LevelThree() const { return _levelThree; }
  };

  // For the template.
  void SetSides(DestructibleWallSideInfo interior, DestructibleWallSideInfo exterior);
  // Entry n-1 stands for the turn n of a straight segment; the second list shows while more than a life is
  // left, and may be shorter.
  void SetComplements(std::vector<Ref<PieceLayerLifePartBase>> firstLevel,
                      std::vector<Ref<PieceLayerLifePartBase>> secondLevel);

  // Whenever its layer is enabled. A pooled segment first loses the look of its last use.
  void Init(int health, int straightWallWithRotation, bool revertVisuals, bool invertCurve);
  // Shatters the parts of every life from `currentLHealth + 1` up that still shows, each turned as the
  // wall is.
  virtual void Hit(int currentLHealth, float explosionForce, float explosionUpwardsPositionModifier,
                   float timeBeforeShrink, float shrinkTime, Quat rotation);

  // The shown side's parts, lowest life first.
  const std::vector<Ref<PieceLayerLifePartBase>>& HealthPieces() const { return _healthPieces; }

 protected:
  std::vector<Ref<PieceLayerLifePartBase>> _complementHealthPiecesLV1;
  std::vector<Ref<PieceLayerLifePartBase>> _complementHealthPiecesLV2;
  std::vector<Ref<PieceLayerLifePartBase>> _healthPieces;

 private:
  void ResetToTemplate();
  static void Shatter(PieceLayerLifePartBase& part, float explosionForce, float upwardsModifier,
                      float timeBeforeShrink, float shrinkTime, Quat rotation);

  DestructibleWallSideInfo _interiorSideInfo;
  DestructibleWallSideInfo _exteriorSideInfo;
};

// A breakable wall's renderer, whose segments alternate between a light and a dark stone.
class PieceLayerDestructibleBoardWallRenderer : public PieceLayerBoardWallRenderer {
 public:
  static constexpr ShaderId MainTexOffset = "_MainTexOffset";
  static constexpr Vec2 DARK_COORDENATE{-0.06f, -0.24f};

  void Init(int health, bool darkenVisuals, int straightWallWithRotation, bool revertVisuals,
            bool invertCurve);
  // Before every hit, with the health that it leaves.
  void BeforeHit(int currentLHealth);
  void ResetVisuals();
  void DarkenWallVisual();
  bool IsDark() const { return _darkWall; }

 private:
  void SetFirstLevelOffset(Vec2 offset);

  bool _darkWall = false;
};

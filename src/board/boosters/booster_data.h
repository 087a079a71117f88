#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/booster_types.h"
#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/render/sprite.h"
#include "pieces/model/piece_layer_types.h"

class Archive;
class CinemachineCameraController;
class HighlightPiecesManager;
class Piece;
class PiecesManager;
class ProductPackageDefinition;

namespace Boosters {

// What a designer sets for one booster. Exactly one of the two lists of layers must be filled.
struct BoosterTuning {
  BoosterTypes _type = BoosterTypes::INVALID;
  Sprite _ingameSelectedImage;
  Sprite _buttonIcon;
  float _damageRadius = 0;
  std::string _previewTemplate;
  int _damage = 0;
  std::string _productDefinitionId;
  std::vector<PieceLayerTypes> _ignorePieces;
  std::vector<PieceLayerTypes> _affectedPieces;
  std::string _triggeredBoosterTemplate;
  float _shakeIntensity = 0;
  float _shakeDuration = 0;
  bool _pickFirstPiece = false;
  std::string _sound;
  float _soundDelay = 0;
  float _cameraZOffset = 0;

  // Of the line blasts only.
  Vec3 _axisLength{0};
  std::string _projectile;
  float _projectileSpeedFactor = 1;

  void Fields(Archive& archive);
};

// One kind of in-level booster: it finds and highlights the pieces under a screen point, and acts on them
// when its effect says so.
class BoosterData : public Object {
 public:
  using Pieces = std::vector<Ref<Piece>>;

  explicit BoosterData(BoosterTuning tuning) : _tuning(std::move(tuning)) {}

  BoosterTypes Type() const { return _tuning._type; }
  const Sprite& IngameSelectedImage() const { return _tuning._ingameSelectedImage; }
  const Sprite& ButtonIcon() const { return _tuning._buttonIcon; }
  const std::string& PreviewTemplate() const { return _tuning._previewTemplate; }
  float CameraTutorialBackgroundOffset() const { return _tuning._cameraZOffset; }
  const std::string& ProductPackageDefinitionId() const { return _tuning._productDefinitionId; }

  // The shop's product that sells it: null, and the two terms empty, if the product sheet lacks it.
  const std::shared_ptr<ProductPackageDefinition>& GetProductPackageDefinition() const {
    return _productPackageDefinition;
  }
  void SetProductDefinition(std::shared_ptr<ProductPackageDefinition> package) {
    _productPackageDefinition = std::move(package);
  }
  std::string Name() const;
  std::string Description() const;

  void ActivateInBoard(HighlightPiecesManager& highlight, PiecesManager& piecesManager,
                       CinemachineCameraController& cameraController, bool isTutorial);
  void DeactivateFromBoard();
  bool IsActiveOnBoard() const { return static_cast<bool>(_piecesManager); }

  const Pieces& SelectPieces(Vec2 screenPoint, bool checkTutorialDepth);
  Ref<Piece> CalculatePieceUnderFinger(Vec2 screenPoint) const;

  // Starts the effect, whose clip then calls the two below.
  void Trigger(Action onTriggerFinished);
  void CrushBoardElements();
  void CrushFinished();

 protected:
  virtual void OnTrigger() {}
  virtual Vec3 GetTriggerPosition() const;
  // Only for a selection that is not empty; none of the pieces is null at the call.
  virtual void DoCrushBoardElements(const Pieces& pieces) = 0;
  // Appends what the booster would hit under a screen point, searched at that distance from the camera.
  virtual void GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const;

  bool CanCrushPiece(const Piece& piece) const;
  // The point at that distance from the camera under a screen point.
  static Vec3 WorldPointAt(Vec2 screenPoint, float depth);
  // The point last selected at, on the board's plane.
  Vec3 AimedPoint() const;

  const BoosterTuning _tuning;
  Pieces _selectedPieces;
  Ref<PiecesManager> _piecesManager;

 private:
  float CameraOffset() const;
  // The tutorial's own depth first, then the board's.
  std::vector<float> GetCameraOffsetList() const;
  Pieces CalculateSelectedPieces(Vec2 screenPoint, bool checkTutorialDepth) const;
  void ActivatePiecesHighlight();
  void DeactivatePiecesHighlight();

  Vec2 _screenPosition{0};
  Action _onTriggerFinished;
  Ref<CinemachineCameraController> _cameraController;
  Ref<HighlightPiecesManager> _highlightPiecesManager;
  std::shared_ptr<ProductPackageDefinition> _productPackageDefinition;
  bool _isTutorial = false;
};

// Smashes a piece.
class BoosterDataHammer : public BoosterData {
 public:
  using BoosterData::BoosterData;

 private:
  void DoCrushBoardElements(const Pieces& pieces) override;
  // Only what a blow changes: a room's lock, say, opens with its room and not to the hammer.
  void GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const override;
};

// Hits everything in a row or a column, outwards from where it was aimed.
class BoosterDataLineBlast : public BoosterData {
 public:
  static constexpr float kDistanceDelay = 0.06f;
  static constexpr float kProjectileSpeed = 15;
  static constexpr float kHorizontalAngle = 270;
  static constexpr float kVerticalAngle = 180;

  using BoosterData::BoosterData;

 private:
  void DoCrushBoardElements(const Pieces& pieces) override;
  void GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const override;
  float GetShootingAngle() const;
};

// Doubles a ball.
class BoosterDataMagicWand : public BoosterData {
 public:
  static constexpr int k2048Ball = 2048;

  using BoosterData::BoosterData;

 private:
  void OnTrigger() override;
  Vec3 GetTriggerPosition() const override;
  void DoCrushBoardElements(const Pieces& pieces) override;
  void GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const override;
  // Not a ball that already shows the top number of its scale.
  bool ValidPiece(const Piece& piece) const;
};

}  // namespace Boosters

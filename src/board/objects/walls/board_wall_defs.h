#pragma once

#include <memory>
#include <vector>

#include "board/objects/editor_template.h"
#include "pieces/layers/walls/board_wall_layer_defs.h"
#include "pieces/model/piece_definition.h"
#include "pieces/model/piece_value.h"

// A plain wall inside the board, which no ball can break.
struct BoardWallDef : EditorTemplateDef {
  int GetID() const override { return _id; }
  void SetID(int id) override { _id = id; }
  void Fields(Archive& archive) override;

  float _size = 1;      // Its length: the local x scale.
  float _rotation = 0;  // About z, in degrees.
  int _id = 0;          // 0 for none.
};

// The shapes of a plain wall's sections. Level files store the number.
enum class EBoardWallAssetType { Straight = 0, ShortCurve = 1, LongCurve = 2, Ignore = 1000 };

// One run of a wall group's layout.
struct GenericBoardWallSectionDef {
  GenericBoardWallSectionDef() = default;
  GenericBoardWallSectionDef(const GenericBoardWallSectionDef& other) = default;
  GenericBoardWallSectionDef& operator=(const GenericBoardWallSectionDef& other) = default;
  virtual ~GenericBoardWallSectionDef() = default;

  virtual bool IsWallCurve() const { return false; }
  virtual void Fields(Archive& archive);

  int _length = 1;  // In segments.
  bool _followRotation = true;
  bool _invertCurve = false;
};

// How a row of wall segment pieces was laid out. The segments themselves are pieces of the level.
struct GenericBoardWallBuilderDef : EditorTemplateDef {
  bool ManagesPieceCreation() const override { return true; }
  // Copies the rotation and the member ids.
  void UpdateFromDef(const GenericBoardWallBuilderDef& other);
  void AddMemberID(int id) { _memberIDs.push_back(id); }
  void ClearMemberIDs() { _memberIDs.clear(); }
  void Fields(Archive& archive) override;

  float _rotation = 0;          // In degrees.
  std::vector<int> _memberIDs;  // The segment pieces, in order.
};

struct BoardWallSectionDef : GenericBoardWallSectionDef {
  bool IsWallCurve() const override {
    return _type == EBoardWallAssetType::ShortCurve || _type == EBoardWallAssetType::LongCurve;
  }
  void Fields(Archive& archive) override;

  EBoardWallAssetType _type = EBoardWallAssetType::Straight;
};

// A group of plain walls.
struct BoardWallBuilderDef : GenericBoardWallBuilderDef {
  void UpdateFromDef(const BoardWallBuilderDef& other);
  void Fields(Archive& archive) override;

  std::vector<BoardWallSectionDef> _sections;
};

// The kind of segments that a group lays out. Level files store the number.
enum class EDestructibleWallType { BoardWall = 0, StickyWall = 1, ShrinkingWall = 2 };
// Which way a straight section turns. Level files store the number.
enum class EDestructibleBoardWallStraightRotationType { None = 0, Left = 1, Right = 2 };

struct DestructibleBoardWallSectionDef : GenericBoardWallSectionDef {
  DestructibleBoardWallSectionDef() = default;
  // Keeps the other's own health only if that is above 0.
  DestructibleBoardWallSectionDef(const DestructibleBoardWallSectionDef& other);
  DestructibleBoardWallSectionDef& operator=(const DestructibleBoardWallSectionDef& other);

  // -1 unless the section has its own health.
  int OverridedHealth() const { return _override ? _overridedHealth : -1; }
  bool Overrides() const { return _override; }
  bool IsWallCurve() const override;
  bool IsStraight() const { return _type == EDestructibleBoardWallAssetType::Straight; }
  void Fields(Archive& archive) override;

  EDestructibleBoardWallAssetType _type = EDestructibleBoardWallAssetType::Straight;
  bool _override = false;
  int _overridedHealth = 1;
  EDestructibleBoardWallStraightRotationType _straightRotationType =
      EDestructibleBoardWallStraightRotationType::None;
};

// A group of breakable, sticky or shrinking wall segments.
struct DestructibleBoardWallDef : GenericBoardWallBuilderDef {
  bool IsFirstSectionStraight() const { return !_sections.empty() && _sections.front().IsStraight(); }
  // Whether the editor offers another definition for it.
  virtual bool OfferAlternativeDef() const { return false; }
  void UpdateFromDef(const DestructibleBoardWallDef& other);
  void Fields(Archive& archive) override;

  EDestructibleWallType _type = EDestructibleWallType::BoardWall;
  int _health = 1;  // Of each segment whose section does not say otherwise.
  bool _revertVisuals = false;
  bool _forceVisualComplementFirstWall = false;
  std::vector<DestructibleBoardWallSectionDef> _sections;
};

// A wall that eats the balls it wants, one segment for each.
struct ShrinkingWallDef : DestructibleBoardWallDef {
  ShrinkingWallDef() { _type = EDestructibleWallType::ShrinkingWall; }
  bool OfferAlternativeDef() const override { return true; }
  void UpdateFromDef(const ShrinkingWallDef& other);
  void OverrideSections(std::vector<DestructibleBoardWallSectionDef> sections) {
    _sections = std::move(sections);
  }
  void Fields(Archive& archive) override;

  std::vector<PieceValue> _ballsToEat;  // In order; as many as it has lives.
  float _length = 1;                    // Of the whole wall, which its segments share.
  bool _mirror = false;
};

// A block of gold bars, which fly apart from its middle.
struct BricksTemplateDefinition : EditorTemplateDef {
  bool ManagesPieceCreation() const override { return true; }
  // The piece under the id -1.
  std::shared_ptr<EditorTemplateDef> Clone() const override;
  void Fields(Archive& archive) override;

  PieceDefinition _pieceDef{-1};
  std::vector<int> _pieceIds;
};

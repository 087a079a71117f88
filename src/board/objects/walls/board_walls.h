#pragma once

#include <string>

#include "board/objects/editor_selectable_template.h"
#include "board/objects/walls/board_wall_defs.h"

class IDestructibleBoardWall;
class Piece;
class Renderer;

// A plain wall inside the board, stretched to its size. Balls land on it as on the board's own.
class BoardWall : public EditorSelectableTemplate {
 public:
  void Build(Node& root);
  Vec3 EndPosition() const;
  // In its parent's space.
  Vec3 LocalUp() const;

 private:
  void OnInit() override;

  Ref<Node> _end;
};

// How the level laid out a row of wall pieces. Only the layout's editor needs it, so in play it goes.
class GenericBoardWallBuilder : public EditorSelectableTemplate {
 public:
  void Build(Node& root);

 protected:
  void OnInit() override;

  Ref<Renderer> _levelEditorVisualElementToSelect;
};

class BoardWallBuilder : public GenericBoardWallBuilder {};

// What a wall group needs to know of its kind of segment.
class DestructibleBoardWallBuilderHelper {
 public:
  explicit DestructibleBoardWallBuilderHelper(EDestructibleWallType type = EDestructibleWallType::BoardWall)
      : _type(type) {}

  // Such as "StickyBoardWallGroup_"; empty for an unknown kind.
  std::string GetBaseName() const;
  // Every kind but the shrinking wall is only a layout.
  bool HaveToDestroyOnInit() const;
  // A segment's definition of this kind, with one life; null for an unknown kind.
  std::shared_ptr<PieceLayerDestructibleBoardWallDef> GeneratePieceLayerDestructibleBoardWallDef() const;
  // Where the piece's segment ends; the origin for an unknown kind.
  Vec3 GetSpawnPoint(const Piece& piece) const;
  // The piece's segment layer of this kind; null if it has none.
  Ref<IDestructibleBoardWall> GetLayerAsInterface(const Piece& piece) const;

 private:
  EDestructibleWallType _type;
};

// A group of breakable, sticky or shrinking wall segments.
class DestructibleBoardWall : public GenericBoardWallBuilder {
 protected:
  void OnInit() override;

  DestructibleBoardWallBuilderHelper _helper;
};

// Tells the bars of a block of gold where the block's middle is, then goes.
class BricksBlockTemplate : public EditorSelectableTemplate {
 public:
  void Build(Node&) {}

 private:
  void OnInit() override;
};

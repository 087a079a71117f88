/*
 * Builds a bare board from a floor box and a root node, so that tests can lay balls down and watch
 * them merge without loading a level. SetUp registers templates and collision rules before it
 * creates the floor, the pieces manager and the merge component. From then on the engine drives
 * that component, while tests place and read pieces through the same manager.
 */
#pragma once

#include <gtest/gtest.h>

#include "board/board_templates.h"
#include "board/collision_matrix.h"
#include "board/merge/piece_chain_reactions_asset.h"
#include "board/merge/pieces_merge_system.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "pieces/model/piece_skins.h"
#include "pieces/pieces_templates.h"
#include "support/engine_test.h"

// A floor at y = 0 with a pieces manager and the merge rule, and nothing else of a level.
class BoardTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterPiecesTemplates();
    RegisterBoardTemplates();
    SetUpCollisionMatrix();

    Node& floor = Node::Create("Floor").SetPosition({0, -1, 0});
    floor.SetTag(Tags::BORDER);
    floor.SetLayer(Layers::BORDER_INT);
    // The box is 2 high around a centre at y = -1, which puts its upper face at 0.
    floor.Add<BoxCollider>(Vec3(100, 2, 4));

    Node& root = Node::Create("Board");
    manager = root.Add<PiecesManager>();
    manager->Build(root);
    manager->Init(PiecesSkinData::Current());
    root.Add<MergeRule>(*manager);
  }

  static PieceValue Value(int number) { return {number, 1}; }
  // The piece's scale serves as its diameter, so a scale of 1 gives 0.5.
  static float Radius(int number) {
    return PiecesSkinData::Current().GetPieceTemplateData(Value(number)).PieceScale().x / 2;
  }

  // On the floor.
  Ref<Piece> Ball(int number, float x) {
    // The centre goes one radius up, so the ball starts out touching the floor instead of falling
    // onto it or overlapping it.
    return manager->CreateNoNotifiedPiece(PieceDefinition::Ball(Value(number)), {x, Radius(number), 0});
  }

  // Of the pieces in play, oldest first.
  std::vector<int> Numbers() const { return NumbersOf(manager->GameplayPieces()); }
  static std::vector<int> NumbersOf(const PieceList& pieces) {
    std::vector<int> numbers;
    for (const Ref<Piece>& piece : pieces) numbers.push_back(piece->Value().PieceValueInScale());
    return numbers;
  }

  Ref<PiecesManager> manager;

 private:
  class MergeRule : public Component {
   public:
    explicit MergeRule(PiecesManager& manager) : _system(manager, manager.ChainReactions(), nullptr) {}
    // Merging needs both hooks: one call per frame here and one per physics step below.
    void OnFrame() override { _system.Update(); }
    void OnPhysicsStep() override { _system.FixedUpdate(); }

   private:
    PiecesMergeSystem _system;
  };
};

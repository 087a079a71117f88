/*
 * Puts a goal cup on the board that is collected by a merge, an activation or the magic wand. All
 * three triggers end in CollectedLayer, which plays the sound and disables the layer. Build makes
 * the cup and its ball badge, and OnEnableLayer colours the badge for the piece's value.
 */
#include "pieces/layers/goal/piece_layer_goal.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/live/piece_logic.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_renderer.h"

void PieceLayerGoal::Build(Node& root) {
  Node& model = AddRenderer<PieceLayerRenderer>(root).GetNode();
  MeshRenderer::AddChild(model, "Cup", blocker_art::Trophy());
  _badge = ball_materials::AddBall(model, "Badge");
  _badge->GetNode().SetLocalPosition({0, 0.12f, -0.4f}).SetLocalScale(0.6f);
  _collider = AddCollider<SphereCollider>(root);
  _piecePropertyMerge = PieceMergeProperty({1, false}, true);
  _rotationData = blocker_effects::FacingThePlayer(20);
}

void PieceLayerGoal::RegisterTriggers() {
  using enum TriggerTypes;
  for (TriggerTypes type : {Merge, Active, BoosterMagicWand})
    RegisterTrigger(type, [this] { CollectedLayer(); });
  RegisterTrigger(AffectedByStar, [this] { _pieceAffectedByStarRendererHelper.OnAffectedByStar(); });
  RegisterTrigger(UnaffectedByStar, [this] { _pieceAffectedByStarRendererHelper.OnUnAffectedByStar(); });
}

void PieceLayerGoal::OnEnableLayer() {
  StackRendererAndCollider(*_collider);
  // The star triggers work through this helper, so it is given the node and renderer on each
  // enabling.
  _pieceAffectedByStarRendererHelper.Init(_pieceLayerRenderer->GetNode(), _pieceLayerRenderer->GetRenderer());

  // In a fruit level the current skin makes the badge a fruit.
  const PieceRenderData& look =
      PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(Logic().GetPieceValue());
  // Material and colours must come from the same look, or the badge would mix two values.
  _badge->SetMaterial(look.GetMaterial());
  SetBallColors(*_badge, look.MaterialProperties());
  if (IsFruitReSkinEnabled()) _pieceLayerRenderer->ClearNumber();
}

// In the UI the number goes whatever the skin, not just with fruit.
void PieceLayerGoal::OnInitForUi(UIType) { GetPieceRenderer().RemovePieceNumber(); }

void PieceLayerGoal::CollectedLayer() {
  SoundsSystem::Play(SoundIds::CupCollected);
  DisableLayer();
}

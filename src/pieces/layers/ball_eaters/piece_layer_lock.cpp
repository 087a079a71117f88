#include "pieces/layers/ball_eaters/piece_layer_lock.h"

#include "engine/data/archive.h"
#include "engine/physics/collider.h"
#include "pieces/live/piece_properties.h"
#include "pieces/rendering/piece_layer_renderer.h"

void PieceLayerBallEaterDef::Fields(Archive& archive) {
  archive("_kinematic", _kinematic);
  archive("_ballsToEat", _ballsToEat);
  archive("_roomLock", _roomLock);
}

void PieceLayerLock::Build(Node& root) {
  MeshRenderer::AddChild(AddRenderer<PieceLayerRenderer>(root).GetNode(), "Body", Mesh::Cube());
  _collider = AddCollider<BoxCollider>(root);
}

void PieceLayerLock::OnEnableLayer() {
  StackRendererAndCollider(*_collider);
  Stack<PiecePropertyKinematic>(Physics());
}

/*
 * Flies a ball along its own up axis and sets off the pieces it touches. Spawn builds the node,
 * and Init must follow to supply the speed and the manager through which contacts are looked up.
 * The trigger collider reports contacts to OnTriggerEnter, which passes pieces that can act to
 * Activate, until a border stops the flight and OnHit plays the effect and destroys the node.
 */
#include "board/powerups/cannon_projectile.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "level/effects/effects_templates.h"
#include "look/theme.h"
#include "pieces/layers/blockers/tiles/flower_box.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_layer_renderer.h"

namespace {

constexpr float kRadius = 0.25f;
constexpr float kVisualSeconds = 2;
constexpr float kHitSeconds = 0.6f;

}  // namespace

CannonProjectile& CannonProjectile::Spawn(Vec3 position, Quat rotation) {
  Node& node = Node::Create("CannonProjectile", [&](Node& root) {
    root.SetPose(position, rotation);
    root.Add<CannonProjectile>().Build(root);
  });
  return *node.Get<CannonProjectile>();
}

void CannonProjectile::Build(Node& root) {
  MeshRenderer& ball = ball_materials::AddBall(root, "Ball");
  SetBallColors(ball, {.TintColor = look::Orange});
  ball.SetSortingOrder(2);
  _model = ball.GetNode().SetLocalPosition({0, 0, -0.6f}).SetLocalScale(2 * kRadius);
  auto& trail = _model->Add<TrailRenderer>();
  trail.SetColors(look::Gold, look::Red.WithAlpha(0));
  trail.startWidth = 0.4f;
  trail.SetSortingOrder(1);

  root.SetLayer(Layers::PROYECTILE_INT);
  root.Add<RigidBody>().SetKinematic(true);
  _myCollider = root.Add<SphereCollider>(kRadius);
  _myCollider->SetTrigger(true);
  Own(_myCollider->TriggerEntered.Subscribe([this](Collider& other) { OnTriggerEnter(other); }));
}

void CannonProjectile::Init(PiecesManager& piecesManager, float speed, float size, bool onlyVisual) {
  AutoDestroyGameplaySceneObjects::Instance().Add(GetNode());
  _piecesManager = piecesManager;
  _speed = speed;
  _active = true;
  GetNode().SetLocalScale(size);
  _myCollider->SetEnabled(!onlyVisual);
  // With the collider off no border contact can end the flight, so a timer does: 2 seconds until
  // the effect and 0.6 more until the node is destroyed.
  if (onlyVisual) Start(OnHit(kVisualSeconds));
}

void CannonProjectile::OnPhysicsStep() {
  Node& node = GetNode();
  // The distance is speed times step length: if a step lasted 0.02 seconds, a speed of 10 would
  // move it 0.2 units.
  node.Get<RigidBody>()->MoveTo(node.Position() + node.Up() * (_speed * frame::kPhysicsStep));
}

void CannonProjectile::OnTriggerEnter(Collider& other) {
  // The node outlives the border hit while OnHit runs, and contacts in that time no longer count.
  if (!_active) return;
  if (other.GetNode().Tag() == Tags::BORDER) {
    _speed = 0;
    _active = false;
    Start(OnHit(0));
    return;
  }
  const Ref<Piece> piece = _piecesManager->GetPieceFinder().GetPieceByCollider(other);
  if (piece && !piece->IsDisabled() && piece->GetPieceLogic().CanAct()) Activate(*piece);
}

void CannonProjectile::Activate(Piece& piece) {
  const auto flowerBox = piece.ActiveLayer().As<PieceLayerFlowerBox>();
  // Flower box pieces are remembered by their lead id, so if pieces 4 and 5 share lead 4, only the
  // first contact triggers. Other pieces go by their own id.
  const int key = flowerBox ? flowerBox->IdLead() : piece.Id();
  if (std::ranges::count(_piecesIdAlreadyHit, key) > 0) return;
  _piecesIdAlreadyHit.push_back(key);
  piece.ReceiveTrigger(TriggerTypes::Active);
}

Task<> CannonProjectile::OnHit(float startHitDelay) {
  co_await Seconds(startHitDelay);
  _myCollider->SetEnabled(false);
  _model->SetActive(false);
  PlayEffect(BuildCannonHitEffect, GetNode().Position(), GetNode().LocalScale().x);
  co_await Seconds(kHitSeconds);
  // Taken off the auto-destroy list, where Init put it, before the node goes.
  AutoDestroyGameplaySceneObjects::Instance().Remove(GetNode());
  GetNode().Destroy();
}

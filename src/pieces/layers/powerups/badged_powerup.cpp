/*
 * Builds and dresses the shared look of power-ups: a model, a badge in the ball style and an
 * optional range marker. The parts are made once during Build, while OnEnableLayer fetches the
 * look for the piece's value and hands it to the renderer through the virtual Init. A subclass
 * that overrides OnEnableLayer or OnDisableLayer has to call these versions too.
 */
#include "pieces/layers/powerups/badged_powerup.h"

#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/flat_renderers.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"

namespace {

// Clear of every model, however far the piece may tilt.
constexpr float kBadgeDepth = -0.42f;

}  // namespace

Node& PowerupRenderer::AddBody(Node& node, Mesh model, float badgeSize, Vec2 badgeOffset) {
  Node& body = node.AddChild("Body");
  MeshRenderer& modelRenderer = MeshRenderer::AddChild(body, "Model", std::move(model));
  SetMainRenderer(modelRenderer);
  _badge = ball_materials::AddBall(body, "Badge");
  _badge->GetNode().SetLocalPosition(Vec3(badgeOffset, kBadgeDepth)).SetLocalScale(badgeSize);
  // Names both renderers, so model and badge glow together.
  _pieceAffectedByStarRendererHelper = PieceAffectedByStarRendererHelper(
      {PieceAffectedByStarRendererParameters::Glow({modelRenderer, _badge})});
  return body;
}

Node& PowerupRenderer::AddRange(Node& node, Color color) {
  // Two nodes keep two scales apart: this one carries the reach set by SetRange, its child the
  // animated share of it.
  _range = node.AddChild("Range");
  Node& marker = _range->AddChild("Marker");
  marker.SetActive(false);
  for (const auto& [sprite, alpha] : {std::pair{"particles/dot", 0.22f}, {"particles/ring", 0.9f}}) {
    auto& shape = marker.Add<SpriteRenderer>();
    shape.SetSprite(Sprite::Find(sprite));
    shape.SetSize(Vec2(1));
    shape.SetColor(color.WithAlpha(alpha));
    shape.SetFacesCamera(true);
    shape.SetSortingOrder(1);
  }
  return marker;
}

// The sprites are 1 wide, so the scale is the diameter: a radius of 1.5 gives 3. SetRange needs
// AddRange to have run.
void PowerupRenderer::SetRange(float radius) { _range->SetWorldScale(Vec3(2 * radius)); }

void PowerupRenderer::Init(const PieceRenderData& look) {
  _badge->SetMaterial(look.GetMaterial());
  SetBallColors(*_badge, look.MaterialProperties());
  _pieceAffectedByStarRendererHelper.Init(GetNode(), _renderer);
}

void BadgedPowerup::BuildBody(Node& root) {
  _collider = AddCollider<SphereCollider>(root);
  // Read later by the base layer, for the rotation limits on activation and the custom rotation in
  // the UI.
  _rotationData = GameData::Get().RotationData();
}

void BadgedPowerup::OnEnableLayer() {
  PieceLayerPowerupBase::OnEnableLayer();
  const PieceRenderData& look =
      PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(Logic().GetPieceValue());
  Stack<PiecePropertyParticlesColor>(look.ParticlesColor(), GetPieceRenderer());
  StackRendererAndCollider(*_collider);
  Look().Init(look);
}

void BadgedPowerup::OnDisableLayer() {
  PieceLayerPowerupBase::OnDisableLayer();
  Look().DeInit();
}

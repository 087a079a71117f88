/*
 * Builds the super star's jar of balls and the fixed animation data that its flights read. Init
 * paints the balls and keeps their colour, which AddTrailToParent uses later, so a trail added
 * before Init would have the default white. The layer's Build only fills in data: the chips of the
 * broken jar, a scatter, a dive to the target pieces and two colour fades.
 */
#include "pieces/layers/powerups/piece_layer_super_star.h"

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "look/theme.h"
#include "pieces/layers/powerups/powerup_models.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"

namespace {

// The name is the only link between adding a trail and finding it again to remove it.
constexpr char kTrailName[] = "SuperStarTrail";
constexpr float kFlightDepth = -1.2f;

}  // namespace

void PieceLayerSuperStarRenderer::Build(Node& node) {
  Node& body = AddBody(node, powerup_models::Jar(), 0.58f, {0, -0.08f});
  // Behind the balls, which keep their colour that way.
  MeshRenderer::AddChild(body, "Glass", powerup_models::JarGlass(), Material::LitTransparent())
      .SetSortingOrder(-1);
  for (const Vec2& place : {Vec2(-0.3f, -0.22f), {0.3f, -0.22f}, {-0.28f, 0.1f}, {0.28f, 0.1f}, {0, 0.22f}}) {
    MeshRenderer& ball = ball_materials::AddBall(body, "Ball");
    ball.GetNode().SetLocalPosition(Vec3(place, -0.1f)).SetLocalScale(0.3f);
    _balls.emplace_back(ball);
  }
}

void PieceLayerSuperStarRenderer::Init(const PieceRenderData& look) {
  PowerupRenderer::Init(look);
  SetBallsInJar(look);
}

void PieceLayerSuperStarRenderer::SetBallsInJar(const PieceRenderData& look) {
  for (const Ref<Renderer>& ball : _balls) {
    ball->SetMaterial(look.GetMaterial());
    SetBallColors(*ball, look.MaterialProperties());
  }
  // Kept because a trail is made later, when the look is no longer at hand.
  _ballsColor = look.MaterialProperties().TintColor;
}

void PieceLayerSuperStarRenderer::AddTrailToParent(Node& parent) const {
  auto& trail = parent.AddChild(kTrailName).Add<TrailRenderer>();
  trail.SetColors(_ballsColor.WithAlpha(0.8f), _ballsColor.WithAlpha(0));
  trail.startWidth = 0.45f;
  trail.SetSortingOrder(-1);
}

void PieceLayerSuperStarRenderer::RemoveTrailFromParent(Node& parent) {
  // A parent without a trail is left as it is.
  if (const Ref<Node> trail = parent.Find(kTrailName)) trail->Destroy();
}

void PieceLayerSuperStar::Build(Node& root) {
  BuildWith<PieceLayerSuperStarRenderer>(root);
  _brokenTemplate = BrokenTemplate::Chips({Color::Hex(0xbfeaff), look::White, look::Gold}, 12);

  KeyframeTransformAnimationData scatter;
  // The balls leave fast and slow down, growing from 0.3 to 0.7 of their size with a slight
  // overshoot, all at one constant depth.
  scatter.Projectile = {.TimeToReachDestination = 0.4f,
                        .MovementCurve = Ease::OutCubic,
                        .ScaleCurve = {{0, 0.3f}, {1, 0.7f, Ease::OutBack}},
                        .DestinationZ = Curve::Constant(kFlightDepth)};
  // Zero at both ends keeps a ball from turning on its way.
  scatter.YRotation = {{{0, 0}, {1, 0}}};
  _explosionAnimationData = {.MovementAnimationData = scatter, .InitialAngle = 30, .AngleArc = 120};

  // The dive starts as a copy, so it shares the scatter's time, depth and lack of turning. It
  // differs in gathering speed towards the target and in holding full size throughout.
  KeyframeTransformAnimationData dive = scatter;
  dive.Projectile.MovementCurve = Ease::InQuad;
  dive.Projectile.ScaleCurve = Curve::Constant(1);
  _goToPieceAnimationData = dive;

  _colorTintAnimationData = {.Duration = 0.7f, .EndColor = look::Cream};
  _colorEmissionAnimationData = {.Duration = 0.7f,
                                 .ColorType = ColorAnimationData::EColorType::Emission,
                                 .EndColor = Color::Hex(0x403010)};
}

/*
 * Finds by sphere casts where the held piece would stop, and lays a lane, a row of dots and a
 * ghost from the launcher down to that spot. Build must come first, since it creates the nodes
 * that the other methods write to. SetPiece takes the size, colour and layer from a piece and
 * measures at once; UpdateAimingLine repeats the measuring as the launcher moves. The animated
 * Show and Hide fade through SetOpacity, which remembers the opacity for a later SetPiece.
 */
#include "board/launcher/aiming_line.h"

#include "core/rewards/reward_type.h"
#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/flat_renderers.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "look/clips.h"
#include "look/theme.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_layer_renderer.h"

namespace {

constexpr char kAppear[] = "Appear";
constexpr char kDisappear[] = "Disappear";

constexpr float kReach = 100;
constexpr float kProbeRadius = 0.2f;
// Keeps the wide cast off a wall that the piece only slides along.
constexpr float kWallClearance = 0.02f;
constexpr float kLaneMargin = 0.02f;
constexpr float kDotSize = 0.13f;
constexpr float kDotSpacing = 0.4f;
constexpr float kDotSpeed = 0.9f;
constexpr float kGhostOpacity = 0.38f;
constexpr float kFlyingSpeed = 8;
constexpr int kBehindBalls = -1;

std::optional<physics::Hit> CastDown(Vec3 origin, float radius) {
  const physics::Filter solids{Layers::Mask(Layers::PIECE_INT, Layers::BORDER_INT, Layers::CHAIN_INT),
                               physics::Triggers::Ignore};
  return physics::SphereCast(origin, radius, axis::Down, kReach, solids);
}

bool IsFlying(const std::optional<physics::Hit>& hit) {
  const Ref<RigidBody> body = hit ? hit->collider->Body() : nullptr;
  return body && glm::length(body->Velocity()) > kFlyingSpeed;
}

// Null for a layer that is no power-up.
Sprite GetPowerupByType(PieceLayerTypes type) {
  const IconRewardsData& icons = GameData::Get().GetIconRewardsData();
  switch (type) {
    case PieceLayerTypes::Firework: return icons.GetIconByType(ERewardType::PreLevelBoosterFirework);
    case PieceLayerTypes::Dynamite: return icons.GetIconByType(ERewardType::PreLevelBoosterDynamite);
    case PieceLayerTypes::Star: return icons.GetIconByType(ERewardType::PreLevelBoosterStar);
    case PieceLayerTypes::SuperStar: return icons.GetIconByType(ERewardType::PreLevelBoosterSuperStar);
    default: return {};
  }
}

const PieceRenderData& LookOf(const Piece& piece) {
  return PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(piece.Value());
}

// A ball lends its particle colour to the lane; other pieces, and balls under the fruit skin, give
// white.
Color GetSpriteColor(const Piece& piece) {
  return piece.IsBall() && !IsFruitReSkinEnabled() ? LookOf(piece).ParticlesColor() : Color::White();
}

}  // namespace

void AimingLine::Build(Node& root) {
  _lane = root.AddChild("Lane").Add<BoxRenderer>();
  _lane->SetSortingOrder(kBehindBalls);

  _dots = root.AddChild("Dots").Add<LineRenderer>();
  _dots->worldSpace = false;
  _dots->startWidth = _dots->endWidth = kDotSize;
  _dots->dotSpacing = kDotSpacing;
  _dots->SetSortingOrder(kBehindBalls);

  Node& glow = root.AddChild("Glow");
  auto& halo = glow.Add<SpriteRenderer>();
  halo.SetSprite(Sprite::Find("particles/glow"));
  halo.SetSize(Vec2(2.6f));
  halo.SetColor(look::Gold);
  halo.SetSortingOrder(kBehindBalls);
  clips::Play(glow, clips::Pulse(glow, 0.15f, 0.9f));
  glow.SetActive(false);
  _preLevelBoosterEffect = glow;

  BuildMarker(root);
  BuildAnimator(root);
  CommonUpdateAimingLine(0, 0);
}

void AimingLine::BuildMarker(Node& root) {
  _marker = root.AddChild("Marker");
  // Half a unit up inside a marker scaled to the piece's width is one radius: at scale 0.8 the
  // ghost's centre sits 0.4 above the marker.
  Node& middle = _marker->AddChild("Middle").SetLocalPosition({0, 0.5f, 0});
  _layerSprite = middle.AddChild("PowerUp").Add<SpriteRenderer>();
  _layerSprite->SetSize(Vec2(0.95f));
  _layerSprite->SetSortingOrder(kBehindBalls);
  _ghost = ball_materials::AddBall(middle, "Ghost");
  _ghost->GetNode().SetLocalPosition({0, 0, -0.01f});
  _ghost->SetSortingOrder(kBehindBalls);
}

void AimingLine::BuildAnimator(Node& root) {
  _animator = root.Add<Animator>();
  const auto fade = [this](float from, float to) {
    return Clip().Track(*this, &AimingLine::SetOpacity, {{0, from}, {0.2f, to}});
  };
  // Has no trigger; Show plays it by name to skip the fade.
  _animator->State("Shown", Clip().Track(*this, &AimingLine::SetOpacity, {{0, 1}}));
  _animator->State(kAppear, fade(0, 1)).OnTrigger(kAppear);
  _animator->State(kDisappear, fade(1, 0)).OnTrigger(kDisappear);
}

void AimingLine::SetPiece(Ref<Piece> piece) {
  if (!piece) return;
  _layerType = piece->ActiveLayer()->LayerType();
  _currentPieceLocalScaleX = piece->InitialScale().x;
  _color = GetSpriteColor(*piece);
  _marker->SetLocalScale(_currentPieceLocalScaleX);
  _preLevelBoosterEffect->SetActive(HoldsPowerUp());

  _layerSprite->SetSprite(GetPowerupByType(_layerType));
  _layerSprite->SetEnabled(HoldsPowerUp());
  // A power-up is drawn by the sprite, so the ghost keeps just its number there.
  _ghost->SetMaterial(HoldsPowerUp() ? ball_materials::NumberOnly() : LookOf(*piece).GetMaterial());
  SetBallColors(*_ghost, LookOf(*piece).MaterialProperties());
  ball_materials::ShowNumber(*_ghost, IsFruitReSkinEnabled() ? 0 : piece->Value().GetTierGlobal());
  // Writes the new colour into the lane without disturbing the opacity a fade has reached.
  SetOpacity(_opacity);
  UpdateAimingLine();
}

// Casts twice: once nearly as wide as the piece, to catch what its sides would hit, and once thin,
// along the middle. The nearer hit decides. The thin one is used on a tie or when the wide one
// misses; if both miss, the distance is 0.
void AimingLine::UpdateAimingLine() {
  const Vec3 origin = GetNode().Position();
  const auto wide = CastDown(origin, _currentPieceLocalScaleX / 2 - kWallClearance);
  const auto thin = CastDown(origin, kProbeRadius);
  // A ghost that rode on the last shot would show a place where nothing will land.
  _marker->SetActive(!IsFlying(wide));
  if (wide && (!thin || wide->distance < thin->distance)) {
    CommonUpdateAimingLine(wide->distance, _currentPieceLocalScaleX);
  } else {
    CommonUpdateAimingLine(thin ? thin->distance : 0, kProbeRadius);
  }
}

// Example for a piece of scale 1 hit at distance 4 by the wide cast: the length is 4 + 0.5 = 4.5,
// the marker goes to -4.5, and the lane is 4.5 + 0.5 = 5 long around -2, from 0.5 above the origin
// to the ghost's lowest point.
void AimingLine::CommonUpdateAimingLine(float hitDistance, float colliderSize) {
  const float radius = _currentPieceLocalScaleX / 2;
  _length = hitDistance + colliderSize / 2;
  _marker->SetLocalPosition({0, -_length, 0});

  // The lane's round ends lie behind the piece and its ghost.
  _lane->size = {_currentPieceLocalScaleX + kLaneMargin, _length + radius};
  _lane->style.radius = radius;
  _lane->GetNode().SetLocalPosition({0, (radius - _length) / 2, 0.02f});

  // Ends the dots short of the ghost: 4.5 - 1 - 0.13 = 3.37 in that example. On a very short lane
  // the maximum keeps the end from rising above the start.
  const float lastDot = std::max(radius, _length - _currentPieceLocalScaleX - kDotSize);
  _dots->points = {{0, -radius, 0}, {0, -lastDot, 0}};
  // The offset wraps at one spacing, where the row looks the same, so the dots flow without a
  // jump.
  _dots->dotOffset = static_cast<float>(std::fmod(frame::Time() * kDotSpeed, kDotSpacing));
}

void AimingLine::SetOpacity(float opacity) {
  _opacity = opacity;
  _lane->style.color = _color.WithAlpha(0.16f * opacity);
  _lane->style.bottomColor = _color.WithAlpha(0.06f * opacity);
  _dots->SetColors(look::White.WithAlpha(0.8f * opacity), look::White.WithAlpha(0.45f * opacity));
  _ghost->SetColor(look::White.WithAlpha(kGhostOpacity * opacity));
  _layerSprite->SetColor(look::White.WithAlpha(kGhostOpacity * opacity));
}

void AimingLine::Show(bool animated) {
  GetNode().SetActive(true);
  _preLevelBoosterEffect->SetActive(HoldsPowerUp());
  // A leftover trigger from an earlier Hide could fade the line out again.
  _animator->ResetTrigger(kDisappear);
  if (animated) {
    _animator->SetTrigger(kAppear);
  } else {
    _animator->Play("Shown");
  }
}

void AimingLine::Hide(bool animated) {
  // The immediate way switches the node off; the animated way below leaves it active and fades it
  // to zero opacity.
  if (!animated) return GetNode().SetActive(false);
  if (!GetNode().IsActive()) return;
  // The glow is not covered by SetOpacity and has to be switched off by itself.
  _preLevelBoosterEffect->SetActive(false);
  _animator->ResetTrigger(kAppear);
  _animator->SetTrigger(kDisappear);
}

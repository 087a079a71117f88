/*
 * Watches a trigger band at the top of the board and reports the piece that rests there until the
 * time runs out. Trigger stays from idle pieces all draw on one countdown, and an exit or a change
 * of state refills it. The state also decides which of the two lines is shown, and in the Dead
 * state stays are ignored until SetState moves the zone on.
 */
#include "pieces/live/death_zone.h"

#include "core/components/trigger_colliders_actions.h"
#include "core/utils/layers.h"
#include "engine/base/frame.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr float kHalfWidth = 3.5f;
constexpr float kZoneHeight = 1;

Node& AddLine(Node& root, std::string name, Color color, float height) {
  auto& line = root.AddChild(std::move(name)).Add<LineRenderer>();
  line.points = {{-kHalfWidth, height, 0}, {kHalfWidth, height, 0}};
  line.dotSpacing = 0.3f;
  line.SetColors(color, color);
  return line.GetNode();
}

// A piece's own collider serves as its death collider.
bool IsDeathCollider(const Collider& collider) {
  const std::string& tag = collider.GetNode().Tag();
  return tag == Tags::PIECE_DEATH_COLLIDER || tag == Tags::PIECE;
}

Ref<Piece> EnabledPieceOf(const Collider& collider) {
  const Ref<Piece> piece = collider.GetNode().GetInParents<Piece>();
  return piece && !piece->IsDisabled() ? piece : nullptr;
}

}  // namespace

void DeathZone::Build(Node& root) {
  _warningLineRenderer = AddLine(root, "WarningLine", Color::Hex(0xffcf33), _offsetVisualPosY);
  _dangerLineRenderer = AddLine(root, "DangerLine", Color::Hex(0xff4d6d), _offsetVisualPosY);

  Node& zone = root.AddChild("DeadZone");
  zone.SetLayer(Layers::DEATH_ZONE_INT);
  // The box is centred at 10.5 and reaches from 10 to 11, so the lines mark its lower edge.
  zone.SetLocalPosition({0, _offsetVisualPosY + kZoneHeight / 2, 0});
  zone.Add<BoxCollider>(Vec3(2 * kHalfWidth, kZoneHeight, 2)).SetTrigger(true);
  _deadZone = zone.Add<TriggerCollidersActions>();
}

void DeathZone::OnCreated() {
  Own(_deadZone->TriggerStay.Subscribe([this](auto&, Collider& other) { OnDeadZoneStay(other); }));
  Own(_deadZone->TriggerExit.Subscribe([this](auto&, Collider& other) { OnDeadZoneExit(other); }));
  // Set directly, because SetState(Good) would return at once in the starting state. With the
  // initial 0 left in place, the first stay would end the countdown.
  _currentDeathTime = _deathTime;
  ShowLines();
}

void DeathZone::Init(Vec3 levelPos) {
  for (const Ref<LineRenderer>& line : GetNode().GetAllInChildren<LineRenderer>(Search::All)) {
    // Only the height changes: a level at y = -3 puts both lines at 7.
    for (Vec3& point : line->points) point.y = levelPos.y + _offsetVisualPosY;
  }
}

void DeathZone::ShowTutorial(bool active) {
  SetState(active ? DeathZoneState::Warning : DeathZoneState::Good);
}

void DeathZone::SetState(DeathZoneState newState) {
  // Setting the same state again must not refill the countdown.
  if (newState == _deathZoneState) return;
  _currentDeathTime = _deathTime;
  _deathZoneState = newState;
  ShowLines();
}

void DeathZone::ShowLines() {
  _warningLineRenderer->SetActive(_deathZoneState == DeathZoneState::Warning);
  _dangerLineRenderer->SetActive(_deathZoneState == DeathZoneState::Danger);
}

void DeathZone::OnDeadZoneStay(Collider& other) {
  if (_deathZoneState == DeathZoneState::Dead || !IsDeathCollider(other)) return;
  const Ref<Piece> piece = EnabledPieceOf(other);
  // Pieces still falling through the band do not count, only those at rest.
  if (!piece || !piece->GetPieceLogic().IsIdle()) return;

  piece->GetPieceRenderer().GoToDeathHint();
  // Every resting piece takes off a step of its own, so two of them use up the 2 seconds in about
  // 1.
  _currentDeathTime -= frame::kPhysicsStep;
  if (_currentDeathTime > 0) return;
  // The state changes before the event, so listeners already see Dead, and a state that they set
  // in reply is not overwritten.
  SetState(DeathZoneState::Dead);
  OnPieceDeathZone.Fire(piece);
}

void DeathZone::OnDeadZoneExit(Collider& other) {
  _currentDeathTime = _deathTime;
  if (const Ref<Piece> piece = EnabledPieceOf(other)) piece->GetPieceRenderer().GoToIdle();
}

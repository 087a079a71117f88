/*
 * Registers, by template name, the node trees that boosters show: tool effects, flying shots and
 * aiming previews. A tool effect supplies its own movement, and PlayEffect adds the shared flash
 * and three timed events to it. Those events call the listener on the effect's root, which hands
 * the first two on to its booster and destroys the root on the third. The listener uses its
 * booster unchecked, so Init must have run before the strike. Shots and previews have no listener.
 */
#include "board/boosters/booster_effects.h"

#include "board/boosters/booster_data.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/render/flat_renderers.h"
#include "engine/render/particle_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/sparkles.h"

namespace Boosters {
namespace {

constexpr int kOverEffects = 30;
// A distance, not a time: at a speed of 15 a shot lasts 12 / 15 = 0.8.
constexpr float kBlastRange = 12;
// The moment at which every effect strikes.
constexpr float kStrike = 0.5f;

Node& AddSprite(Node& parent, std::string_view key, Vec2 size, Vec2 at = {}, Color color = look::White) {
  Node& node = parent.AddChild("Sprite");
  node.SetLocalPosition(Vec3(at, 0));
  auto& sprite = node.Add<SpriteRenderer>();
  sprite.SetSprite(Sprite::Find(key));
  sprite.SetSize(size);
  sprite.SetColor(color);
  sprite.SetSortingOrder(kOverEffects);
  return node;
}

// Plays the tool's movement, and adds what all effects share: the flash of the strike and the three events.
void PlayEffect(Node& root, Node& tool, Clip movement, Color color) {
  Node& ring = AddSprite(root, "particles/ring", Vec2(3), {}, color);
  ParticleSystem& sparks = look::SparkleBurst(root, 1.8f, color);
  sparks.SetSortingOrder(kOverEffects);
  auto& listener = root.Add<BoosterAnimationListener>();
  // With the strike at 0.5, the tool is full size from 0.18 to 0.7 and gone at 0.9, the ring has
  // faded at 0.8, ShowUI comes at 0.85 and Remove at 1.2. Remove destroys the root together with
  // the listener, so it has to stay the last event.
  movement
      .Scale(tool,
             {{0, 0}, {0.18f, 1, Ease::OutBack}, {kStrike + 0.2f, 1}, {kStrike + 0.4f, 0, Ease::InBack}})
      .Scale(ring, {{kStrike, 0}, {kStrike + 0.3f, 1, Ease::OutQuad}})
      .Track(*ring.Get<SpriteRenderer>(), &SpriteRenderer::SetColor,
             {{kStrike, color}, {kStrike + 0.3f, color.WithAlpha(0)}})
      .Event(kStrike, [sparks = Ref(&sparks)] { sparks->Play(); })
      .Event(kStrike, listener, &BoosterAnimationListener::StartCrushingBoard)
      .Event(kStrike + 0.35f, listener, &BoosterAnimationListener::ShowUI)
      .Event(kStrike + 0.7f, listener, &BoosterAnimationListener::Remove);
  clips::Play(root, std::move(movement));
}

// A tool that is held to the lower right of its target, drawn back and swung onto it.
void BuildSwing(Node& root, std::string_view sprite, Color color) {
  // The hand is the pivot. The picture sits off its centre, so rolling the hand carries the tool
  // along an arc instead of spinning it on the spot.
  Node& hand = root.AddChild("Hand");
  hand.SetLocalPosition({1.7f, -0.5f, 0});
  AddSprite(hand, sprite, Vec2(2.4f), {-0.8f, 0.9f});
  // Drawn back to -60 degrees at 0.4, then through 82 degrees in the last 0.1. InQuad speeds up
  // towards its end, so the tool is fastest when it lands.
  const Clip swing = Clip().Roll(hand, {{0, 0},
                                        {kStrike - 0.1f, -60, Ease::OutQuad},
                                        {kStrike, 22, Ease::InQuad},
                                        {kStrike + 0.25f, 0, Ease::OutQuad}});
  PlayEffect(root, hand, swing, color);
}

// A tool that swells and trembles until it bursts.
void BuildCharge(Node& root, std::string_view sprite, Color color) {
  // Two nested nodes, because PlayEffect scales the outer one while the charge scales the picture.
  // On a single node the two scale tracks would overwrite each other.
  Node& tool = root.AddChild("Tool");
  Node& picture = AddSprite(tool, sprite, Vec2(1.8f));
  const Clip charge =
      Clip()
          .Scale(picture,
                 {{0, 1}, {kStrike - 0.06f, 1.3f}, {kStrike, 0.7f}, {kStrike + 0.15f, 1, Ease::OutBack}})
          .Add(clips::Wiggle(picture, 14, kStrike));
  PlayEffect(root, tool, charge, color);
}

void BuildShot(Node& root, std::string_view sprite, Color color) {
  // The speed is 0 until BlastProjectile::Init sets it; before that the shot neither moves nor
  // expires.
  root.Add<BlastProjectile>();
  // The glow's centre lies 1.4 below the picture, which is behind it in flight.
  AddSprite(root, "particles/glow", {1.6f, 5}, {0, -1.4f}, color);
  AddSprite(root, sprite, Vec2(1.3f));
}

// The previews are in canvas units.
void BuildReticle(Node& root) {
  const look::Widget reticle = look::Icon(look::Widget(root), "boosters/reticle", 190);
  clips::Play(reticle, clips::Pulse(reticle, 0.1f, 0.9f));
}

void BuildBand(Node& root, Vec2 size) {
  const BoxStyle style{.color = look::Gold.WithAlpha(0.28f), .outlineWidth = 5, .outlineColor = look::Gold};
  look::Box(look::Widget(root), size, style);
  BuildReticle(root);
}

}  // namespace

// A tool held beside its target is held on the side towards the board's middle, so that it stays on the board
// for a target against either wall.
void BoosterAnimationListener::Init(BoosterData& booster) {
  _boosterData = booster;
  // The position is read once, so the root must already stand at its target. At x = 2 the root is
  // mirrored and a hand 1.7 to the right ends up 1.7 to the left.
  if (GetNode().Position().x > 0) GetNode().SetLocalScale({-1, 1, 1});
}

void BoosterAnimationListener::StartCrushingBoard() { _boosterData->CrushBoardElements(); }

void BoosterAnimationListener::ShowUI() { _boosterData->CrushFinished(); }

void BoosterAnimationListener::Remove() { GetNode().Destroy(); }

void BlastProjectile::OnFrame() {
  const float step = _speed * frame::Delta();
  GetNode().SetPosition(GetNode().Position() + GetNode().LocalRotation() * Vec3(0, step, 0));
  _flown += step;
  if (_flown > kBlastRange) GetNode().Destroy();
}

void RegisterBoosterEffects() {
  using templates::Register;
  Register("Boosters/Hammer", [](Node& root) { BuildSwing(root, "boosters/hammer", look::Gold); });
  Register("Boosters/Wand", [](Node& root) { BuildSwing(root, "boosters/wand", look::Pink); });
  Register("Boosters/Glove", [](Node& root) { BuildCharge(root, "boosters/glove", look::Red); });
  Register("Boosters/Drum", [](Node& root) { BuildCharge(root, "boosters/drum", look::Orange); });
  Register("Boosters/GloveShot", [](Node& root) { BuildShot(root, "boosters/glove", look::Red); });
  Register("Boosters/DrumShot", [](Node& root) { BuildShot(root, "icons/star", look::Orange); });
  Register("Boosters/Reticle", BuildReticle);
  Register("Boosters/Row", [](Node& root) { BuildBand(root, {2400, 108}); });
  Register("Boosters/Column", [](Node& root) { BuildBand(root, {108, 4800}); });
}

}  // namespace Boosters

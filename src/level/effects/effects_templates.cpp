// The pooled effects. Lengths are for a piece one unit across: callers scale an effect to their piece.

#include "level/effects/effects_templates.h"

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "level/effects/particle_fx.h"
#include "level/labeling/level_labeling.h"
#include "level/rules/score/clear_score_items.h"
#include "look/theme.h"
#include "pieces/layers/merge/piece_layer_merge.h"

namespace {

using Range = ParticleSettings::Range;
using Shape = ParticleSettings::Shape;

// Add puts this one sorting order on every system, so it cannot layer the parts of one effect
// against each other.
constexpr int kOverPieces = 20;
constexpr Color kSunlight = Color::Hex(0xfff3b0);
constexpr Color kWater = Color::Hex(0xbfeaff);

// What all the parts below start from: `count` of one shape at once, fading as they go.
ParticleSettings Burst(std::string_view shape, int count, Range lifetime, Range size, Range speed) {
  ParticleSettings settings;
  // The window in which particles are let out, not how long they are seen, which is the lifetime.
  // Twinkles widens it to 1 because it keeps emitting.
  settings.duration = 0.05f;
  settings.bursts = {{count}};
  settings.sprites = {Sprite::Find(shape)};
  settings.lifetime = lifetime;
  settings.size = size;
  settings.speed = speed;
  settings.colorOverLife = Gradient::FadeOut(0.6f);
  // With no depth test, solid things in front do not hide the particles; what they are drawn over
  // is left to the sorting order set in Add.
  settings.depthTest = false;
  return settings;
}

// Takes its settings by value, like Delayed and Fountain, so the calls nest and each changes its
// own copy. The palette is replaced whole, not extended. A part gets its colours either here or
// from ParticleColorFx: no builder below passes a tinted part to AddColored.
ParticleSettings Tinted(ParticleSettings settings, std::vector<Color> palette) {
  settings.palette = std::move(palette);
  return settings;
}

ParticleSettings Delayed(ParticleSettings settings, float seconds) {
  settings.delay = seconds;
  return settings;
}

// Thrown upwards rather than all around.
ParticleSettings Fountain(ParticleSettings settings, float spread) {
  // Speed, count and palette stay as the wrapped part set them: Fountain(Confetti(20, 14), 50) is
  // still 20 squares at speeds up to 14.
  settings.shape = Shape::Cone;
  settings.spread = spread;
  return settings;
}

ParticleSettings Flash(float size, float seconds = 0.22f) {
  ParticleSettings settings = Burst("particles/glow", 1, seconds, size, 0);
  settings.colorOverLife = Gradient::FadeOut(0.15f);
  // Opens at 70 % of its size and then holds the full one while it fades: Flash(2.2f) goes from
  // 1.54 to 2.2. With a speed of 0 it stays where it was let out.
  settings.sizeOverLife = {0.7f, 1, 1};
  settings.additive = true;
  return settings;
}

ParticleSettings Ring(float size, float seconds = 0.32f) {
  ParticleSettings settings = Burst("particles/ring", 1, seconds, size, 0);
  settings.colorOverLife = Gradient::FadeOut(0.3f);
  // The gains shrink from point to point, 0.32, 0.16, 0.07 and 0.03, so the ring springs open and
  // then slows to a stop, as a shock wave would.
  settings.sizeOverLife = {0.42f, 0.74f, 0.9f, 0.97f, 1};
  return settings;
}

// Bits that fly out, slow down and fall.
ParticleSettings Bits(std::string_view shape, int count, Range size, float speed) {
  // The speeds range from 55 % of the given one up to all of it, so that the bits do not fly out
  // as one shell: 10 gives 5.5 to 10.
  ParticleSettings settings = Burst(shape, count, {0.4f, 0.7f}, size, {speed * 0.55f, speed});
  // Starts the bits within a piece one unit across, whose edge is at 0.5, and not all at its
  // centre.
  settings.radius = 0.45f;
  // The drag brakes the first rush, after which gravity takes over. Callers that need another
  // motion overwrite these fields on the result, as BuildWaterImpact does.
  settings.drag = 5;
  settings.gravity = {0, -6, 0};
  settings.rotation = {0, 360};
  settings.spin = {-360, 360};
  settings.sizeOverLife = {1, 1, 0.75f, 0.2f};
  return settings;
}

// Left without a colour, so that AddSplash can make them follow the piece while the sticky wall
// and the water tint them.
ParticleSettings Droplets(int count, float speed) {
  return Bits("particles/dot", count, {0.15f, 0.32f}, speed);
}

ParticleSettings Stars(int count, float speed) {
  return Tinted(Bits("particles/star", count, {0.24f, 0.42f}, speed), {look::Gold, kSunlight});
}

ParticleSettings Confetti(int count, float speed) {
  ParticleSettings settings = Bits("particles/square", count, {0.12f, 0.2f}, speed);
  // Longer than the 0.4 to 0.7 seconds of Bits. At up to 1.1 seconds, confetti lives longest of
  // the parts that do not loop, and so sets the least that PlayEffect has to wait.
  settings.lifetime = {0.7f, 1.1f};
  return Tinted(settings, {look::Gold, look::Red, look::Blue, look::Green, look::Pink});
}

ParticleSettings Sparks(int count, float speed) {
  ParticleSettings settings =
      Burst("particles/spark", count, {0.3f, 0.5f}, {0.25f, 0.45f}, {speed * 0.6f, speed});
  settings.radius = 0.4f;
  settings.drag = 5;
  settings.sizeOverLife = {0.6f, 1, 0.6f, 0};
  return settings;
}

ParticleSettings Smoke(int count, float size, float speed) {
  ParticleSettings settings =
      Burst("particles/puff", count, {0.35f, 0.6f}, {size * 0.6f, size}, {speed / 2, speed});
  settings.radius = size * 0.3f;
  settings.drag = 5;
  // Upwards, unlike in Bits, so smoke drifts up. It also swells to 1.1 of its size while it fades,
  // where bits shrink.
  settings.gravity = {0, 1.5f, 0};
  settings.rotation = {0, 360};
  settings.spin = {-60, 60};
  settings.colorOverLife = Gradient::FadeOut(0.25f);
  settings.sizeOverLife = {0.6f, 1, 1.1f};
  return settings;
}

// For as long as the effect is out.
ParticleSettings Twinkles(float radius, float size) {
  ParticleSettings settings = Burst("particles/spark", 3, {0.6f, 1}, {size * 0.5f, size}, {0, radius * 0.3f});
  settings.duration = 1;
  settings.loop = true;
  // Eight a second, living 0.8 seconds on average, keep about six in view once the opening burst
  // is gone.
  settings.rate = 8;
  settings.radius = radius;
  // Growing from nothing and shrinking back hides the moment at which a twinkle comes or goes.
  settings.sizeOverLife = {0, 1, 0};
  return Tinted(settings, {Color::White(), kSunlight});
}

ParticleSystem& Add(Node& parent, ParticleSettings settings) {
  // The node is named after the first sprite without its folder: "particles/glow" becomes "glow".
  // A key with no slash is kept whole, since npos + 1 wraps round to 0. The name has to be read
  // before settings is moved from, and the sprite list must not be empty.
  std::string name = settings.sprites.front().Key();
  ParticleSystem& particles =
      ParticleSystem::AddChild(parent, name.substr(name.find('/') + 1), std::move(settings));
  particles.SetSortingOrder(kOverPieces);
  return particles;
}

// Droplets of the piece's colour; juice when the pieces are fruit.
void AddSplash(Node& root, ParticleColorFx& fx, int count, float speed) {
  // Both looks are built into each instance, and the selector shows one of them on activation.
  // Both are handed to fx, so the visible one has the right colour whichever it is. Each call adds
  // a selector and two children, so a builder calls this once.
  auto& skins = root.Add<ParticleFxSkinSelector>();
  skins.originalRoot = root.AddChild("Original");
  skins.fruitsRoot = root.AddChild("Fruits");
  fx.AddColored(Add(*skins.originalRoot, Droplets(count, speed)));
  fx.AddColored(Add(*skins.fruitsRoot, Bits("particles/drop", count, {0.2f, 0.36f}, speed)));
}

// Each step of a chain is bigger than the one before, and brings something new.
// In a season the stars of a merge turn into its leaves or snowflakes, "particles/star_<style>".
void DressStarsForTheSeason(Node& root, ParticleSystem& stars) {
  root.Add<SeasonPassLabeling::SeasonPassLabeling>().fxSpritesByTag.Add(stars,
                                                                        Sprite::Find("particles/star"));
}

void BuildMerge(Node& root, int step) {
  // Step 0 gives 1 and step 3 gives 1.42. It scales sizes and speeds, while the counts grow by
  // formulas of their own: at step 3 the first ring has size 2.84, with 23 droplets, 7 sparks, 7
  // stars and 16 squares of confetti.
  const float power = 1 + 0.14f * float(step);
  auto& fx = root.Add<ParticleColorFx>();
  fx.AddColored(Add(root, Flash(2.3f * power)));
  Add(root, Ring(2 * power));
  // 15 % larger than the first ring and 0.07 seconds later, so that it is seen trailing the first
  // one.
  if (step >= 2) fx.AddColored(Add(root, Delayed(Ring(2.3f * power, 0.4f), 0.07f)));
  AddSplash(root, fx, 14 + 3 * step, 10 * power);
  Add(root, Sparks(4 + step, 8 * power));
  if (step >= 1) DressStarsForTheSeason(root, Add(root, Stars(1 + 2 * step, 9 * power)));
  if (step >= 3) Add(root, Confetti(8 * (step - 1), 11 * power));
}

void BuildDestroy(Node& root) {
  auto& fx = root.Add<ParticleColorFx>();
  // Not handed to fx, unlike the flash of a merge: here only the shards and the splash follow the
  // piece's colour.
  Add(root, Flash(2.2f));
  Add(root, Smoke(5, 0.7f, 2.5f));
  fx.AddColored(Add(root, Bits("particles/shard", 10, {0.25f, 0.45f}, 7)));
  AddSplash(root, fx, 10, 6);
}

void BuildSmoke(Node& root) { Add(root, Smoke(8, 0.8f, 3.2f)); }

void BuildWin(Node& root) {
  root.Add<ParticleColorFx>().AddColored(Add(root, Ring(2.6f)));
  DressStarsForTheSeason(root, Add(root, Stars(6, 6)));
  Add(root, Fountain(Confetti(20, 14), 50));
}

void BuildCoins(Node& root) {
  root.Add<ParticleColorFx>().AddColored(Add(root, Flash(2.4f)));
  Add(root, Fountain(Bits("icons/coin", 7, {0.35f, 0.5f}, 12), 45));
  Add(root, Tinted(Sparks(6, 5), {look::Gold}));
}

void BuildIntro(Node& root) {
  root.Add<ParticleColorFx>().AddColored(Add(root, Ring(1.8f, 0.45f)));
  Add(root, Sparks(6, 4));
}

void BuildBoosterBackground(Node& root) { Add(root, Twinkles(3.5f, 0.5f)); }

void BuildImpact(Node& root) {
  ParticleSettings dust = Bits("particles/dot", 6, {0.07f, 0.15f}, 3.5f);
  // Bits start across a whole piece, but a bounce touches at a point, so the dust starts within
  // 0.08 and lives about half as long.
  dust.radius = 0.08f;
  dust.lifetime = {0.22f, 0.38f};
  root.Add<BallBounceFX>(Add(root, dust));
}

void BuildGrassDeath(Node& root) {
  ParticleSettings blades = Fountain(Bits("particles/shard", 14, {0.16f, 0.32f}, 6), 75);
  blades.noise = 1;
  Add(root, Tinted(blades, {look::Green, Color::Hex(0x8fe05a), Color::Hex(0x2f9e44)}));
}

void BuildStickyImpact(Node& root) {
  Add(root, Tinted(Ring(1.1f, 0.25f), {look::Pink}));
  Add(root, Tinted(Droplets(8, 3), {look::Pink, look::Pink.Lighter(0.4f)}));
}

void BuildWaterImpact(Node& root) {
  ParticleSettings spray = Fountain(Droplets(16, 7), 35);
  // With a fifth of the drag and three times the gravity of Bits, the spray goes up and comes down
  // in an arc instead of being braked in the air.
  spray.drag = 1;
  spray.gravity = {0, -18, 0};
  Add(root, Tinted(spray, {kWater, Color::White(), look::Blue}));
  ParticleSettings bubbles = Bits("particles/bubble", 6, {0.14f, 0.3f}, 2);
  // Upwards, so that the bubbles rise while the spray falls.
  bubbles.gravity = {0, 3, 0};
  Add(root, Tinted(bubbles, {kWater}));
}

void BuildTopBall(Node& root) {
  Add(root, Tinted(Flash(6, 0.45f), {kSunlight}));
  Add(root, Ring(5.5f, 0.45f));
  // Runs from 0.1 to 0.65 seconds, past the end of the first ring at 0.45, and grows larger than
  // it.
  Add(root, Delayed(Tinted(Ring(7, 0.55f), {look::Gold}), 0.1f));
  Add(root, Stars(16, 22));
  Add(root, Sparks(12, 18));
  Add(root, Confetti(40, 26));
}

void BuildWallShrink(Node& root) {
  Add(root, Tinted(Smoke(6, 0.6f, 2.5f), {look::Cream}));
  Add(root, Tinted(Bits("particles/square", 8, {0.1f, 0.18f}, 4.5f), {look::Sand, look::Orange}));
}

// Item must be a component whose Build(Node&) makes the whole content. Each instantiation is a
// plain function that fits the build column of ClearScoreFeedbackEntries.
template <class Item>
void BuildItem(Node& root) {
  root.Add<Item>().Build(root);
}

}  // namespace

// A row holds the key, the template's name with its pool size, and the builder.
// RegisterEffectsTemplates and ParticlesManager both read this table, so a new effect needs a row
// here and no second list. The name links the two, so it must be unique.
std::vector<SpawnEntry<ParticlesManager::EParticleType>> FxEntries() {
  using enum ParticlesManager::EParticleType;
  return {
      {DESTROY_PIECE, {"Effects/DestroyPiece", 3}, BuildDestroy},
      {SMOKE_PIECE, {"Effects/Smoke", 2}, BuildSmoke},
      {WIN_PIECE, {"Effects/WinPiece", 1}, BuildWin},
      {REWARDED_COINS, {"Effects/Coins", 1}, BuildCoins},
      {INTRO_LEVEL_PIECE, {"Effects/IntroPiece", 1}, BuildIntro},
      {BOOSTER_BACKGROUND, {"Effects/BoosterBackground", 1}, BuildBoosterBackground},
      {IMPACT_FROM_FALL, {"Effects/Impact", 4}, BuildImpact},
      {GRASS_DEATH, {"Effects/GrassDeath", 3}, BuildGrassDeath},
      {IMPACT_WITH_STICKY_WALL, {"Effects/StickyImpact", 2}, BuildStickyImpact},
      {IMPACT_WITH_WATER, {"Effects/WaterImpact", 2}, BuildWaterImpact},
      // The daily bonus builds its own, and registers it under this key.
      {DAILY_BONUS_ITEM, {kDailyBonusItemTemplate, 30}, nullptr},
      {BALL_2048_CREATED, {"Effects/TopBall", 1}, BuildTopBall},
      {SHRINKING_WALL_SHRINKS, {"Effects/WallShrink", 2}, BuildWallShrink},
  };
}

std::vector<SpawnEntry<EMergeType>> MergeEntries() {
  std::vector<SpawnEntry<EMergeType>> entries;
  // Relies on the values of EMergeType running without a gap from 0 to MERGE_5. The names count
  // from 1: step 0 is "Effects/Merge1".
  for (int step = 0; step <= int(EMergeType::MERGE_5); ++step) {
    // The step is captured by value, because the builder is called after the loop has ended.
    entries.push_back({EMergeType(step), {fmt::format("Effects/Merge{}", step + 1), 3}, [step](Node& root) {
                         BuildMerge(root, step);
                       }});
  }
  return entries;
}

std::vector<SpawnEntry<ParticlesManager::EClearScoreFeedbackType>> ClearScoreFeedbackEntries() {
  using enum ParticlesManager::EClearScoreFeedbackType;
  return {
      {SOLO, {"Effects/ScoreAward", 6}, BuildItem<ClearScoreFeedbackItem>},
      {COMBO, {"Effects/ScoreCombo", 2}, BuildItem<ClearScoreComboFeedbackItem>},
  };
}

void RegisterEffectsTemplates() {
  // Generic, because the three tables have different key types.
  const auto registerAll = [](const auto& entries) {
    for (const auto& entry : entries) {
      if (entry.build) templates::Register(entry.particleSystemEntry.particleReference, entry.build);
    }
  };
  registerAll(FxEntries());
  registerAll(MergeEntries());
  registerAll(ClearScoreFeedbackEntries());
}

// PlayEffect passes no piece colour, so in this builder and the three after it every part brings
// its own palette.
void BuildBlastEffect(Node& root) {
  Add(root, Tinted(Smoke(9, 0.8f, 3.4f), {look::Grey, look::Cream}));
  Add(root, Tinted(Smoke(9, 0.7f, 2.6f), {look::Orange, look::Gold, look::Red}));
  Add(root, Tinted(Flash(3, 0.3f), {kSunlight}));
  Add(root, Tinted(Ring(2.4f), {kSunlight}));
  Add(root, Tinted(Bits("particles/spark", 14, {0.14f, 0.26f}, 7), {look::Gold, look::Orange}));
}

void BuildStarBurstEffect(Node& root) {
  Add(root, Tinted(Flash(2.2f, 0.3f), {kSunlight}));
  Add(root, Tinted(Ring(2.2f, 0.4f), {look::Gold}));
  Add(root, Tinted(Bits("particles/star", 18, {0.1f, 0.2f}, 4), {look::Gold, kSunlight}));
}

void BuildCannonHitEffect(Node& root) {
  Add(root, Tinted(Smoke(5, 0.6f, 2.5f), {look::Cream}));
  Add(root, Tinted(Flash(1.8f), {kSunlight}));
  Add(root, Tinted(Sparks(6, 5), {look::Gold}));
}

void BuildFireworkEffect(Node& root) {
  Add(root, Tinted(Flash(3.5f), {kSunlight}));
  Add(root, Tinted(Sparks(28, 11), {look::Gold, look::Red, look::Blue, look::Green, look::Pink}));
  Add(root, Confetti(14, 9));
}

void PlayEffect(const Node::Builder& build, Vec3 position, float scale) {
  // Has to outlast the longest part played: the confetti of BuildFireworkEffect is let out within
  // 0.05 seconds and lives up to 1.1, so it is gone by 1.15. A longer or looping part would be cut
  // off here.
  constexpr float kLongestSeconds = 1.2f;
  Node& effect = Node::Create("Effect", [&](Node& root) {
    root.SetPosition(position).SetLocalScale(scale);
    build(root);
  });
  effect.DestroyAfter(kLongestSeconds);
}

/*
 * Builds the citizens, the pets and the thief from simple solids and gives them their animations.
 * Registration only stores how to make a figure; when a template runs, it sets up a root with a
 * scaled "Model" child, which holds the animator, and below that the "Figure" that carries the
 * mesh. The clips pose a figure in two ways: they write limb values to its renderer, which the
 * shader reads, and they move, turn or stretch the Figure node. The thief takes the same path with
 * a mesh, a running state, a pin and a collider of his own, while his character component comes
 * from the caller.
 */
#include "city/art/people.h"

#include "city/art/effects.h"
#include "city/citizens/character.h"
#include "city/overlays/arrow_helper.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "look/clips.h"
#include "look/theme.h"

// A figure is one mesh that faces +z. The "citizen" shader moves its limbs, which it tells by their place:
// legs are below y = 0.15, arms beyond x = 0.11 and below y = 0.34.
namespace CityBuilder::art {
namespace {

// Applied to the Model node, not to the mesh, so the limb limits above are in the mesh's own
// units.
constexpr float kFigureScale = 1.2f;
constexpr Color kFair = Color::Hex(0xffd9b8);
constexpr Color kTan = Color::Hex(0xe0a877);
constexpr Color kDark = Color::Hex(0x9c6644);
constexpr Color kDenim = Color::Hex(0x3d4f8f);

enum class Headwear { Short, Bun, Cap, Hat };

struct Person {
  const char* name;
  Color skin;
  Color shirt;
  Color hair;
  Headwear headwear;
};

// A name becomes part of the key of both the template and the shared mesh, so it must differ from
// the others here and from Cat, Dog, Thief and ThiefPin.
constexpr Person kPeople[] = {
    {"Ada", kFair, look::Red, Color::Hex(0x6b3e26), Headwear::Bun},
    {"Ben", kTan, look::Blue, look::Red, Headwear::Cap},
    {"Cleo", kDark, look::Gold, look::Ink, Headwear::Bun},
    {"Dev", kTan, look::Purple, look::Ink, Headwear::Short},
    {"Elsa", kFair, look::Pink, Color::Hex(0xffe08a), Headwear::Hat},
    {"Finn", kFair, Color::Hex(0x20c9b0), Color::Hex(0xe8792b), Headwear::Short},
    {"Gus", kDark, look::Orange, look::White, Headwear::Cap},
    {"Hana", kFair, look::White, look::Ink, Headwear::Short},
};

// Draws in the paint left by the caller, which is the hair colour: under a cap, the "hair" is the
// cap itself and only the peak is added here. Short adds nothing.
void AddHeadwear(MeshBuilder& figure, Headwear headwear) {
  if (headwear == Headwear::Bun) figure.Segments(6).Sphere(0.06f, {{0, 0.61f, -0.05f}});
  if (headwear == Headwear::Cap) figure.Box({0.17f, 0.02f, 0.12f}, {{0, 0.51f, 0.14f}});
  if (headwear == Headwear::Hat) figure.Cone(0.21f, 0.07f, {{0, 0.56f, 0}});
}

// The parts are sized to the shader's limits. The legs end exactly at y = 0.15, the arms start at
// x = 0.137 - 0.025 = 0.112 and end at y = 0.33, and the torso, 0.105 wide at most to each side
// and from y = 0.155 up, belongs to neither. Moving a part across a limit would make it swing with
// the wrong limb.
Mesh MakePerson(const Person& person) {
  MeshBuilder figure;
  figure.Segments(8).Paint(person.shirt).Frustum(0.105f, 0.08f, 0.2f, {{0, 0.255f, 0}});
  for (const float side : {-1.f, 1.f}) {
    figure.Paint(kDenim).Box({0.07f, 0.15f, 0.08f}, {{side * 0.05f, 0.075f, 0}});
    figure.Paint(person.skin, person.shirt).Box({0.05f, 0.16f, 0.06f}, {{side * 0.137f, 0.25f, 0}});
    // At this x the head's surface is at about z = 0.111, so 0.118 keeps the eyes just in front of
    // it. The half turn makes them face +z.
    figure.Paint(look::Ink).Quad({0.03f, 0.04f}, {{side * 0.045f, 0.455f, 0.118f}, {0, 180, 0}});
  }
  figure.Paint(person.skin).Sphere(0.12f, {{0, 0.46f, 0}});
  // Leaning back by 22 degrees lifts the front rim to about y = 0.52, clear of the eyes, and
  // lowers the back over the neck.
  figure.Paint(person.hair)
      .Lathe({{0.132f, 0}, {0.1f, 0.08f}, {0, 0.125f}}, {{0, 0.475f, -0.01f}, {-22, 0, 0}});
  AddHeadwear(figure, person.headwear);
  return figure.Build();
}

Mesh MakePet(Color fur, Color ears, bool pointedEars) {
  MeshBuilder pet;
  pet.Segments(6).Paint(fur).Box({0.15f, 0.12f, 0.28f}, {{0, 0.21f, 0}}).Sphere(0.1f, {{0, 0.32f, 0.17f}});
  pet.Box({0.035f, 0.18f, 0.035f}, {{0, 0.32f, -0.17f}, {-25, 0, 0}});
  pet.Paint(look::Cream).Box({0.07f, 0.05f, 0.07f}, {{0, 0.29f, 0.27f}});
  for (const float side : {-1.f, 1.f}) {
    for (const float end : {-0.1f, 0.1f}) {
      pet.Paint(look::Cream, fur).Box({0.05f, 0.15f, 0.05f}, {{side * 0.05f, 0.075f, end}});
    }
    pet.Paint(ears);
    if (pointedEars) {
      pet.Pyramid({0.07f, 0.1f, 0.05f}, {{side * 0.055f, 0.44f, 0.17f}});
    } else {
      // Hanging ears reach x = 0.107. Past 0.11 their lower part would count as arms and move with
      // them.
      pet.Box({0.03f, 0.12f, 0.07f}, {{side * 0.092f, 0.33f, 0.16f}});
    }
  }
  return pet.Build();
}

// Stripes, a mask over the eyes, a flat cap and a full sack on his back: nobody else looks like him.
Mesh MakeThief() {
  constexpr Color kStripe = Color::Hex(0x2b2150);
  MeshBuilder figure;
  figure.Segments(8);
  for (int band = 0; band < 4; ++band) {
    // Each band's top radius is the next one's bottom radius, 0.099 after the first, so the four
    // join into one tapering torso from y = 0.155 to 0.355, as high as a citizen's.
    figure.Paint(band % 2 == 0 ? look::Cream : kStripe)
        .Frustum(0.105f - band * 0.006f, 0.099f - band * 0.006f, 0.05f, {{0, 0.18f + band * 0.05f, 0}});
  }
  for (const float side : {-1.f, 1.f}) {
    figure.Paint(kStripe).Box({0.07f, 0.15f, 0.08f}, {{side * 0.05f, 0.075f, 0}});
    figure.Paint(kFair, look::Cream).Box({0.05f, 0.16f, 0.06f}, {{side * 0.137f, 0.25f, 0}});
    figure.Paint(look::White).Quad({0.035f, 0.03f}, {{side * 0.045f, 0.46f, 0.122f}, {0, 180, 0}});
  }
  figure.Paint(kFair).Sphere(0.12f, {{0, 0.46f, 0}});
  // The mask is a little wider than the head, 0.124 against 0.12, so that it shows, and the eyes
  // at z = 0.122 still stand out in front of it.
  figure.Paint(kStripe).Frustum(0.124f, 0.124f, 0.05f, {{0, 0.465f, 0}});
  figure.Paint(kStripe).Frustum(0.125f, 0.11f, 0.06f, {{0, 0.55f, 0}});
  figure.Box({0.2f, 0.02f, 0.1f}, {{0, 0.53f, 0.13f}});
  figure.Paint(Color::Hex(0xd9b27a)).Sphere(0.13f, {{0, 0.32f, -0.17f}});
  figure.Paint(Color::Hex(0x9c6644)).Box({0.05f, 0.06f, 0.05f}, {{0, 0.46f, -0.17f}});
  return figure.Build();
}

// It bobs, so it is drawn anew in every frame over the town's kept picture: some ten pixels across, it needs
// few sides.
Mesh MakeThiefPin() {
  MeshBuilder pin;
  // The cone is turned over to point down at the thief, and the ball rounds off its wide end.
  pin.Segments(8).Paint(look::Red).Cone(0.16f, 0.32f, {{0, 0.17f, 0}, {180, 0, 0}});
  pin.Sphere(0.17f, {{0, 0.2f, 0}});
  return pin.Segments(6).Paint(look::White).Sphere(0.06f, {{0, 0.22f, 0.14f}}).Build();
}

// Keys one of the shader's limb controls.
Clip Limbs(MeshRenderer& figure, ShaderId control, Keys<float> keys) {
  // The setter holds the renderer by reference, so the clip may play only as long as the figure
  // exists.
  const auto set = [&figure, control](float value) { figure.Values().SetFloat(control, value); };
  return Clip().Track<float>(figure, set, std::move(keys));
}

// Keys both controls, even at 0, so that legs stopped in mid-stride by another state come back
// together.
Clip Stand(MeshRenderer& figure, float armsUp) {
  return Limbs(figure, "_Stride", {{0, 0}}).Add(Limbs(figure, "_ArmsUp", {{0, armsUp}}));
}

Clip Hop(Node& body, float height, float seconds) {
  return Clip().Offset(
      body, {{0, Vec3(0)}, {seconds / 2, {0, height, 0}, Ease::OutQuad}, {seconds, Vec3(0), Ease::InQuad}});
}

// One cycle is two steps, so the hop lasts half of it and is added twice. At 0.56 seconds the hops
// start at 0 and 0.28 and peak at 0.14 and 0.42, between the ends of the stride.
Clip Gait(MeshRenderer& figure, float seconds, float bounce, float armsUp) {
  const Clip step = Hop(figure.GetNode(), bounce, seconds / 2);
  return Limbs(figure, "_Stride", {{0, -1}, {seconds / 2, 1}, {seconds, -1}})
      .Add(Limbs(figure, "_ArmsUp", {{0, armsUp}}))
      .Add(step)
      .Add(step, seconds / 2)
      .Loop();
}

// Jumps for joy, twirling to the left, not at all or to the right by the "Blend" parameter.
Clip Cheer(MeshRenderer& figure, Animator& animator) {
  constexpr float kSeconds = 0.6f;
  Node& body = figure.GetNode();
  // Blend is read while the clip plays: 0 turns by -360 degrees, 1 not at all, 2 by 360. These
  // whole turns let the loop restart without a jump; a value of 0.5 would end half turned and snap
  // back.
  const auto twirl = [&body, &animator](float turn) {
    body.SetLocalEulerAngles(
        {0, turn * (animator.GetFloat(CharacterAnimationController::Parameters::Blend) - 1), 0});
  };
  return Stand(figure, 1)
      .Add(Hop(body, 0.3f, kSeconds))
      .Track<float>(body, twirl, {{0, 0}, {kSeconds, 360}})
      .Loop();
}

void AddStates(Animator& animator, MeshRenderer& figure) {
  using Names = CharacterAnimationController::Parameters;
  Node& body = figure.GetNode();
  const Clip breathe = Clip().Stretch(body, {{0, Vec3(1)}, {0.8f, {1.03f, 0.95f, 1.03f}}, {1.6f, Vec3(1)}});
  const Clip sway = Clip().Roll(body, {{0, 0}, {0.2f, 14}, {0.6f, -14}, {0.8f, 0}});
  const Clip wave = Limbs(figure, "_ArmsUp", {{0, 0.5f}, {0.25f, 1}, {0.5f, 0.5f}});
  const auto add = [&animator](std::string_view name, Clip clip) {
    // The name serves as both the state and the trigger that enters it.
    animator.State(name, clip).OnTrigger(name);
  };
  add(Names::Idle, Stand(figure, 0).Add(breathe).Loop());
  add(Names::Walk, Gait(figure, 0.56f, 0.035f, 0));
  add(Names::HappyRun, Gait(figure, 0.4f, 0.1f, 1));
  add(Names::Spawn, Cheer(figure, animator));
  add(Names::Dance, Stand(figure, 1).Add(sway).Loop());
  add(Names::Wait, Stand(figure, 0.5f).Add(wave).Loop());
}

void BuildCitizen(Node& root, const Mesh& mesh) {
  // The scale sits on a node of its own because the clips stretch the Figure around a scale of 1
  // and would otherwise undo it.
  Node& model = root.AddChild("Model").SetLocalScale(kFigureScale);
  const Material material = Material::Shared("Citizen", [] { return Material("citizen"); });
  Animator& animator = model.Add<Animator>();
  AddStates(animator, MeshRenderer::AddChild(model, "Figure", mesh, material));

  root.Add<NavAgent>().SetEnabled(false);
  Character& character = root.Add<Character>();
  character.animationController = root.Add<CharacterAnimationController>(animator);
  character.spawnFx = kCitizenSpawnFx;
}

void RegisterCitizen(std::string_view name, std::function<Mesh()> make) {
  const std::string key = fmt::format("Citizens/{}", name);
  // The template runs after this function has returned, so it keeps copies of the key and the
  // maker.
  templates::Register(key, [key, make](Node& root) { BuildCitizen(root, Mesh::Shared(key, make)); });
}

}  // namespace

void RegisterCitizenTemplates() {
  RegisterCitizen("Cat", [] { return MakePet(look::Orange, Color::Hex(0xd9662b), true); });
  RegisterCitizen("Dog", [] { return MakePet(Color::Hex(0xf3dfc0), kDark, false); });
  // Capturing by reference works because kPeople lasts as long as the program; a loop over copies
  // would leave the reference dangling.
  for (const Person& person : kPeople) RegisterCitizen(person.name, [&person] { return MakePerson(person); });
}

Character& BuildThiefFigure(Node& root, std::string_view runTrigger,
                            const std::function<Character&(Node&)>& addThief) {
  root.SetName("Thief");
  Node& model = root.AddChild("Model").SetLocalScale(kFigureScale * 1.4f);
  const Material material = Material::Shared("Citizen", [] { return Material("citizen"); });
  Animator& animator = model.Add<Animator>();
  MeshRenderer& figure =
      MeshRenderer::AddChild(model, "Figure", Mesh::Shared("Citizens/Thief", MakeThief), material);
  AddStates(animator, figure);
  // Added on top of the common states, so the trigger must not be one of their names. The cycle of
  // 0.34 seconds is quicker than the citizens' happy run at 0.4.
  animator.State(runTrigger, Gait(figure, 0.34f, 0.06f, 0.3f)).OnTrigger(runTrigger);

  // A red pin bobs over his head, so that he is found at a glance among the citizens.
  Node& pin = MeshRenderer::AddChild(root, "Pin", Mesh::Shared("Citizens/ThiefPin", MakeThiefPin)).GetNode();
  // The pin hangs from the root, so it neither hops nor scales with the figure, whose cap ends at
  // 0.58 * 1.68, about 0.97.
  pin.SetLocalPosition({0, 1.25f, 0});
  clips::Play(pin, clips::Bob(pin, 0.12f, 0.9f));

  root.Add<NavAgent>().SetEnabled(false);
  // Wide enough for a finger on a running figure.
  root.Add<BoxCollider>(Vec3(1.4f, 1.8f, 1.4f)).SetCenter({0, 0.6f, 0});
  // Called once the agent and the collider are on the root, so the caller's component can find
  // them there. The controller and the effect are set only afterwards, so they are not yet
  // available inside the call.
  Character& thief = addThief(root);
  thief.animationController = root.Add<CharacterAnimationController>(animator);
  thief.spawnFx = kCitizenSpawnFx;
  return thief;
}

}  // namespace CityBuilder::art

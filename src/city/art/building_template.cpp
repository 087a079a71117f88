// Turns the design of a building into its template.

#include "city/art/building_model.h"
#include "city/art/landscape.h"
#include "city/objects/building_visuals.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/navigation/nav_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "level/labeling/level_labeling.h"
#include "look/animation/animator_wrapper.h"
#include "look/clips.h"

namespace CityBuilder::art {
namespace {

// The designs by their templates' keys. Each is carried out once, when it is first needed.
class Designs {
 public:
  using Design = void (*)(BuildingModel&);

  // A second design for the same key takes the place of the first, but a model that Find has
  // already made stays as it is.
  void Add(const std::string& key, Design design) { _designs[key] = design; }

  // Null for a key without a design. The pointer stays good while further models are added, since
  // a std::map does not move its entries.
  const BuildingModel* Find(const std::string& key) {
    if (!_designs.contains(key)) return nullptr;
    // The design draws into the new entry in place, and only when try_emplace has just made it: a
    // second run would add all the parts again.
    const auto [model, isNew] = _models.try_emplace(key);
    if (isNew) _designs[key](model->second);
    return &model->second;
  }

 private:
  std::map<std::string, Design> _designs;
  std::map<std::string, BuildingModel> _models;
};

// What the live features add to the buildings, by their templates' keys.
struct BuildingBehaviours : std::map<std::string, void (*)(Node&)> {};

// The key alone names the material, so each pairing of tint and snow needs a key of its own. The
// values are set on a clone, which leaves the material from Matte() as it was.
Material BuildingMaterial(std::string_view key = "Building", Color tint = Color::White(), float snow = 0) {
  return Material::Shared(key, [tint, snow] {
    const Material material = Material::Matte().Clone();
    material.Values().SetColor("_EmissionColor", kSunlight);
    material.Values().SetColor("_TintColor", tint);
    // The switch follows from the amount: the default 0 turns the whitening off, and winter's 0.28
    // turns it on.
    material.Values().SetFloat("_WhiteScaleEnabled", snow > 0);
    material.Values().SetFloat("_WhiteScaleForce", snow);
    return material;
  });
}

// The season's styles of the buildings, which the season labelling finds by name: warmer walls in autumn,
// a frosting of snow in winter.
void RegisterSeasonBuildingMaterials() {
  BuildingMaterial("Building_Autumn", Color{1.06f, 0.93f, 0.82f, 1});
  BuildingMaterial("Building_Winter", Color{0.94f, 0.98f, 1.06f, 1}, 0.28f);
}

// A building squashes as it lands, and so is drawn from 1 - kSquash / 2 to 1 + kSquash times as wide as
// before, and as many times less high.
constexpr float kSquash = 0.25f;
// Width over height at the two ends of the squash: 0.875 / 1.125, about 0.78, at its tallest, and
// 1.25 / 0.75, about 1.67, at its flattest.
constexpr float kLeastStretch = (1 - kSquash / 2) / (1 + kSquash / 2);
constexpr float kMostStretch = (1 + kSquash) / (1 - kSquash);

// A rotor turns, and is seen from every side.
Mesh PartMesh(std::string_view meshKey, const MeshBuilder& builder, bool turns = false) {
  // The builder is held by reference, so it must outlive the making of the mesh; the callers pass
  // parts of the models that Designs keeps.
  return Mesh::Shared(meshKey, [&builder, turns] {
    return turns ? builder.Build() : SeenFromTheMap(builder, kLeastStretch, kMostStretch);
  });
}

// BuildBuilding and PrepareBuilding must agree on these keys, or the meshes made ahead are not the
// ones the template asks for. Rotor 0 of the windmill is "Buildings/Windmill/0".
std::string ShadeKey(const std::string& key) { return key + "/shade"; }
std::string RotorKey(const std::string& key, size_t rotor) { return fmt::format("{}/{}", key, rotor); }

MeshRenderer& AddPart(Node& parent, std::string name, std::string_view meshKey, const MeshBuilder& builder,
                      bool turns = false) {
  return MeshRenderer::AddChild(parent, std::move(name), PartMesh(meshKey, builder, turns),
                                BuildingMaterial());
}

MeshRenderer& AddRotor(Node& parent, std::string_view meshKey, const BuildingModel::Rotor& rotor) {
  // The mesh has the pivot at its origin, so placing the node there makes the spin turn about it.
  // The random offset lets two windmills turn out of step.
  MeshRenderer& renderer = AddPart(parent, "Rotor", meshKey, rotor.mesh, true);
  Node& node = renderer.GetNode().SetLocalPosition(rotor.pivot);
  node.Add<Animator>()
      .State("Turn", clips::Spin(node, rotor.secondsPerTurn, rotor.axis))
      .OffsetParameter(AnimatorAutoPlay::CycleOffsetRandom);
  node.Add<AnimatorAutoPlay>();
  return renderer;
}

// At 1.6 puffs a second, each lasting 1.6 to 2.2 seconds, about three are in the air at once.
void AddSmoke(Node& parent, Vec3 position) {
  ParticleSystem::AddChild(parent, "Smoke",
                           {.loop = true,
                            .rate = 1.6f,
                            .shape = ParticleSettings::Shape::Cone,
                            .direction = {0.2f, 1, 0.2f},
                            .spread = 8,
                            .lifetime = {1.6f, 2.2f},
                            .speed = {0.3f, 0.4f},
                            .size = {0.22f, 0.32f},
                            .colorOverLife = Gradient::FadeInOut(0.1f, 0.35f),
                            .sizeOverLife = {0.4f, 1, 1.3f}})
      .GetNode()
      .SetLocalPosition(position);
}

// A drop thrown straight up at 1.4 to 1.6 rises 0.2 to 0.26 against the gravity of 5, is back at
// its start within 0.64 seconds, and falls below it for the rest of its 0.85.
void AddSpray(Node& parent, Vec3 position) {
  ParticleSystem::AddChild(parent, "Spray",
                           {.loop = true,
                            .rate = 22,
                            .shape = ParticleSettings::Shape::Cone,
                            .spread = 18,
                            .lifetime = 0.85f,
                            .speed = {1.4f, 1.6f},
                            .size = {0.07f, 0.11f},
                            .palette = {paint::White, paint::Sky},
                            .gravity = {0, -5, 0}})
      .GetNode()
      .SetLocalPosition(position);
}

void AddStates(Animator& animator, Node& model) {
  using Triggers = BuildingAnimatorController::BuildingParameters;
  constexpr Vec3 kHover{0, 0.12f, 0};
  // BuildBuildingSpawnFx delays its dust by the same 0.16 seconds, so the two must change
  // together.
  constexpr float kLanding = 0.16f;
  animator.State("Standing");
  animator.State("Spawn", clips::PopIn(model, 0.35f))
      .OnTrigger(Triggers::Spawn)
      .OnTrigger(Triggers::SpawnReverse)
      .Then("Hover");
  // Ends at the height where it begins, so the loop has no jump.
  animator.State("Hover", Clip().Offset(model, {{0, Vec3(0)}, {0.6f, kHover}, {1.2f, Vec3(0)}}).Loop());
  const Clip drop = Clip().Offset(model, {{0, {0, 1, 0}}, {kLanding, Vec3(0), Ease::InQuad}});
  // The squash is added at kLanding, so that it starts as the fall ends. Its strength must stay
  // kSquash, from which the stretch bounds of PartMesh are worked out.
  animator.State("Place", Clip(drop).Add(clips::Squash(model, kSquash, 0.5f), kLanding))
      .OnTrigger(Triggers::Place);
}

// The key must have a design, as Find's result is used unchecked; RegisterBuilding sees to that by
// adding the design before the template. Shade, rotors, smoke and spray hang under the model node,
// which the clips move, while the root stays put.
void BuildBuilding(Node& root, const std::string& key) {
  const BuildingModel& design = *Global<Designs>().Find(key);
  auto& controller = root.Add<BuildingAnimatorController>();
  MeshRenderer& body = AddPart(root, "Model", key, design);
  Node& model = body.GetNode();
  controller.renders.push_back(body);
  if (design.HasShade()) {
    MeshRenderer& shade = AddPart(model, "Shadow", ShadeKey(key), design.shade);
    shade.SetShadow(true);
    controller.renders.push_back(shade);
  }
  for (size_t i = 0; i < design.rotors.size(); ++i) {
    controller.renders.push_back(AddRotor(model, RotorKey(key, i), design.rotors[i]));
  }
  if (design.smoke) AddSmoke(model, *design.smoke);
  if (design.spray) AddSpray(model, *design.spray);
  // On the root rather than the model, so the ground for walking does not hover or drop with the
  // building.
  if (design.square) root.Add<NavSource>(NavSource::Kind::Ground, *design.square);
  controller.animator = root.Add<Animator>();
  AddStates(*controller.animator, model);
  root.Add<BuildingVisuals>(controller);
  auto& labeling = root.Add<SeasonPassLabeling::SeasonPassLabeling>();
  labeling.fromUi = false;
  // Runs after the shade and the rotors have joined the list, so that they are labelled along with
  // the body.
  for (const Ref<Renderer>& renderer : controller.renders)
    labeling.materialsByTag.Add(renderer, BuildingMaterial());
}

}  // namespace

void RegisterBuilding(std::string_view name, void (*design)(BuildingModel&)) {
  const std::string key = fmt::format("Buildings/{}", name);
  RegisterSeasonBuildingMaterials();
  Global<Designs>().Add(key, design);
  // The key is captured by value, since the template outlives this call. The design itself waits
  // until a building is made or prepared.
  templates::Register(key, [key](Node& root) {
    BuildBuilding(root, key);
    // Looked up as each is made, since the features register theirs after the town's templates.
    const auto& behaviours = Global<BuildingBehaviours>();
    if (const auto found = behaviours.find(key); found != behaviours.end()) found->second(root);
  });
}

// Takes the bare name, unlike PrepareBuilding, which takes the whole key. A later call for the
// same name replaces the behaviour.
void AddToBuilding(std::string_view name, void (*behaviour)(Node&)) {
  Global<BuildingBehaviours>()[fmt::format("Buildings/{}", name)] = behaviour;
}

void PrepareBuilding(std::string_view templateKey) {
  const std::string key(templateKey);
  const BuildingModel* design = Global<Designs>().Find(key);
  if (!design) return;
  // The results are dropped on purpose: what counts is that the meshes are made under their shared
  // keys. The arguments must match those of BuildBuilding, such as true for rotors.
  PartMesh(key, *design);
  if (design->HasShade()) PartMesh(ShadeKey(key), design->shade);
  for (size_t i = 0; i < design->rotors.size(); ++i) PartMesh(RotorKey(key, i), design->rotors[i].mesh, true);
}

Mesh StillBuildingMesh(std::string_view templateKey) {
  const BuildingModel* design = Global<Designs>().Find(std::string(templateKey));
  if (!design) return {};
  // Copies just the MeshBuilder half of the model, so what is appended here does not end up in the
  // kept design.
  MeshBuilder whole = *design;
  if (design->HasShade()) whole.Append(design->shade.Build());
  // Rotors are frozen as drawn, before any turn, and moved from their own origin out to the pivot.
  for (const BuildingModel::Rotor& rotor : design->rotors) whole.Append(rotor.mesh.Build(), {rotor.pivot});
  return whole.Build();
}

}  // namespace CityBuilder::art

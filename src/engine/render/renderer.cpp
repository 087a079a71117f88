/*
 * Active drawables are kept in a table on the render stage, entering it on activation and leaving
 * on deactivation, and either change raises the stage's flag. A mesh renderer in turn hands its
 * mesh, its material and its own values to the painter.
 */
#include "engine/render/renderer.h"

#include "engine/base/global.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/stage.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace {
constexpr ShaderId kColor = "_Color";
}

bool Drawable::IsSeenBy(const Camera& camera) const { return camera.SeesLayer(GetNode().Layer()); }

void Drawable::OnActivated() {
  render::Stage& stage = Global<render::Stage>();
  // The serial is given once and kept, so a drawable switched off and on again returns under the
  // same key. Zero means none given yet.
  if (_serial == 0) _serial = ++stage.lastSerial;
  stage.drawables[_serial] = {this, dynamic_cast<const Renderer*>(this)};
  stage.drawablesChanged = true;
}

void Drawable::OnDeactivated() {
  render::Stage& stage = Global<render::Stage>();
  stage.drawables.erase(_serial);
  stage.drawablesChanged = true;
}

const Material& Renderer::OwnMaterial() {
  // After the first call both handles hold the copy, so later calls clone nothing. A different
  // material set since then is cloned anew, and a null one stays null.
  if (_material && _material != _ownMaterial) {
    _ownMaterial = _material.Clone();
    _material = _ownMaterial;
  }
  return _material;
}

MeshRenderer::MeshRenderer() { SetMaterial(Material::Lit()); }

MeshRenderer& MeshRenderer::AddChild(Node& parent, std::string name, Mesh mesh, Material material) {
  auto& renderer = parent.AddChild(std::move(name)).Add<MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetMaterial(std::move(material));
  return renderer;
}

Color MeshRenderer::GetColor() const {
  if (Values().Has(kColor)) return Values().GetColor(kColor);
  if (GetMaterial() && GetMaterial().Values().Has(kColor)) return GetMaterial().Values().GetColor(kColor);
  return Color::White();
}

void MeshRenderer::SetColor(Color color) { Values().SetColor(kColor, color); }

Bounds MeshRenderer::WorldBounds() const { return _mesh.LocalBounds().Transformed(GetNode().WorldMatrix()); }

void MeshRenderer::Draw(Painter& painter) const { painter.DrawMesh(_mesh, GetMaterial(), Values()); }

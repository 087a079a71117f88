/*
 * Draws a camera's picture from the live drawables and the frame's direct draws. Draw refreshes
 * the canvas marks and drops the still layers of cameras that have gone, then draws the scene to
 * the surface, or into a texture for the camera's image effect to work on. DrawScene sorts what
 * the camera sees into a DrawList and submits it, with the camera's still layer where it may keep
 * one. Direct draws last until the next input phase, not just for one camera.
 */
#include "engine/render/gpu/stage.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/atlas.h"
#include "engine/render/gpu/draw_list.h"
#include "engine/render/gpu/still_layer.h"
#include "engine/render/painter.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace render {
namespace {

// Distances closer than this count as equal, so that things in one plane do not trade places.
constexpr float kDistanceStep = 0.002f;

// A drawable or a direct draw, waiting for its turn.
struct Item {
  std::tuple<int, int, float> order;
  const Drawable* drawable = nullptr;
  const Stage::DirectDraw* direct = nullptr;
  Mat4 localToWorld;
};

// Smaller comes first: sorting order, then queue, then the farthest, as the distance is negated.
// Distances of 4 and 4.0004 both give -2000 and tie, while 10 gives -5000 and is drawn before
// them.
std::tuple<int, int, float> OrderOf(int sortingOrder, const Material& material, const Mat4& localToWorld,
                                    const View& view) {
  const float distance = glm::dot(Vec3(localToWorld[3]) - view.position, view.forward);
  return {sortingOrder, material ? material.State().queue : 0, -std::round(distance / kDistanceStep)};
}

bool IsWithinAny(const Node& node, const std::unordered_set<const Node*>& ancestors) {
  for (const Node* at = &node; at; at = at->Parent().Get()) {
    if (ancestors.contains(at)) return true;
  }
  return false;
}

std::vector<Item> DrawablesSeenBy(const Stage& stage, const Camera& camera, const View& view) {
  std::vector<Item> items;
  const bool shadows = DrawsShadows();
  for (const auto& [serial, entry] : stage.drawables) {
    if (entry.inCanvas || !entry.drawable->IsSeenBy(camera)) continue;
    if (entry.renderer && entry.renderer->IsShadow() && !shadows) continue;
    const Mat4 matrix = entry.drawable->GetNode().DrawMatrix();
    const Material material = entry.renderer ? entry.renderer->GetMaterial() : Material();
    items.push_back(
        {OrderOf(entry.drawable->SortingOrder(), material, matrix, view), entry.drawable, nullptr, matrix});
  }
  return items;
}

void Add(DrawList& list, const Stage::DirectDraw& draw) {
  list.AddMesh({draw.mesh, draw.material, draw.localToWorld, draw.values});
}

void EnsureSize(Texture& target, const Rect& area) {
  if (target.Width() != area.width || target.Height() != area.height)
    target = Texture::Target(area.width, area.height);
}

}  // namespace

Stage::Stage() : _newFrame(frame::On(Phase::Input, [this] { directDraws.clear(); })) {}

void Stage::FindRenderersInCanvases() {
  if (!drawablesChanged && _parentChangesSeen == Node::ParentChanges()) return;
  drawablesChanged = false;
  _parentChangesSeen = Node::ParentChanges();
  std::unordered_set<const Node*> canvases;
  for (const auto& [serial, entry] : drawables) {
    if (entry.drawable->DrawsDescendants()) canvases.insert(&entry.drawable->GetNode());
  }
  for (auto& [serial, entry] : drawables) {
    // Only renderers are marked: a canvas that is none finds its own node in the set, and marking
    // it would leave out all that it draws.
    entry.inCanvas = entry.renderer && IsWithinAny(entry.drawable->GetNode(), canvases);
  }
}

void Stage::Draw(const Camera& camera, const Surface& surface) {
  if (surface.area.IsEmpty()) return;
  FindRenderersInCanvases();
  Global<Atlas>().Trim();
  // Layers are keyed by the camera's address, which a later camera may get again. LetGo hands the
  // pictures on as spares before the entry goes.
  for (auto entry = _stillLayers.begin(); entry != _stillLayers.end();) {
    const bool gone = std::ranges::find(cameras, entry->first, &Ref<Camera>::Get) == cameras.end();
    if (gone) entry->second.LetGo();
    entry = gone ? _stillLayers.erase(entry) : std::next(entry);
  }
  if (!camera.imageEffect) {
    if (camera.clearsColor) surface.Clear(camera.background);
    return DrawScene(camera, surface, camera.clearsColor ? std::optional(camera.background) : std::nullopt);
  }
  EnsureSize(_effectSource, surface.area);
  EnsureSize(_effectResult, surface.area);
  // The texture holds what was last drawn into it, so it is cleared even for a camera that clears
  // nothing.
  const Color clear = camera.clearsColor ? camera.background : Color::Clear();
  Surface::Of(_effectSource).Clear(clear);
  DrawScene(camera, Surface::Of(_effectSource), clear);
  Guarded([&] { camera.imageEffect(_effectSource, _effectResult); });
  if (camera.clearsColor) surface.Clear(Color::Clear());
  DrawFullSurface(_effectResult, surface, Material("unlit_textured"));
}

void Stage::DrawScene(const Camera& camera, const Surface& surface, std::optional<Color> clear) const {
  // A kept picture cannot be copied into several samples a pixel, so it is only kept without them.
  StillLayer* still = clear && !surface.Multisampled() ? &_stillLayers[&camera] : nullptr;
  View view(camera, surface.area.Size(), true);
  const bool pans = still && camera.pans && camera.orthographic;
  // The layer copies a shifted picture only where the shift is within 0.01 of whole pixels: a pan
  // of 3.4 would not match. The list takes the view after this.
  if (pans) view.SnapToPixels();
  DrawList list(view);
  // The reach and the rest are set before CullingView is asked, as it works out its area from
  // both.
  if (still) still->SetReach(pans ? Camera::kPanReach : 0);
  if (still) {
    std::optional<View> rest;
    if (pans && camera.headsFor) {
      rest = View::AtRest(camera, surface.area.Size());
      rest->SnapToPixels();
    }
    still->HeadFor(rest);
  }
  // Wider than the camera's view, so that meshes just outside it stay in the list for the kept
  // picture's margin. Without a margin there is none.
  if (const std::optional<View> culling = still ? still->CullingView(view) : std::nullopt) {
    list.CullOpaqueAgainst(*culling);
  }
  std::vector<Item> items = DrawablesSeenBy(*this, camera, view);
  for (const DirectDraw& draw : directDraws) {
    if (!camera.SeesLayer(draw.layer)) continue;
    if (draw.material.State().blend == BlendMode::Opaque) {
      Add(list, draw);
    } else {
      // Points into directDraws, which must not change until the items are drawn.
      items.push_back({OrderOf(0, draw.material, draw.localToWorld, view), nullptr, &draw});
    }
  }
  // Stable, so that ties keep drawables in serial order, ahead of direct draws.
  std::ranges::stable_sort(items, {}, &Item::order);

  for (const Item& item : items) {
    if (item.direct) {
      Add(list, *item.direct);
      continue;
    }
    Painter painter(list, view, item.drawable->DrawsDescendants());
    painter.SetTransform(item.localToWorld);
    Guarded([&] { item.drawable->Draw(painter); });
    // A clip left set by one drawable would cut the next.
    list.ResetClip();
  }
  if (still) return list.Submit(surface, still, *clear);
  list.Submit(surface);
}

void DrawFullSurface(const Texture& source, const Surface& surface, const Material& material) {
  View view;
  view.size = surface.area.Size();
  const Vec2 size(source.Width(), source.Height());
  ShaderValues values;
  values.SetTexture("_MainTex", source);
  // A texture of 200 by 100 gives (0.005, 0.01, 200, 100).
  values.SetVector("_MainTex_TexelSize", Vec4(1.f / size, size));
  DrawList list(view);
  list.AddMesh(
      {Mesh::Quad(), material, glm::scale(Mat4(1), Vec3(2)), values, Color::White(), BatchKey::Use::Graphic});
  list.Submit(surface);
}

}  // namespace render

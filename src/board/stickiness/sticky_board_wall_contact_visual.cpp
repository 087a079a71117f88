/*
 * Builds the goo meshes and the small animated node tree that shows them on a stuck piece. Blob
 * and Splash both go through Make, which returns the visual at its parent's origin; the caller
 * then places and turns it. Disappear starts the closing clip and schedules the node's
 * destruction.
 */
#include "board/stickiness/sticky_board_wall_contact_visual.h"

#include "board/stickiness/stickiness_properties.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "look/clips.h"

namespace {

constexpr float kEndSeconds = 1;

// The two shapes need keys of their own, since a mesh is shared by its key.
Mesh BlobMesh(bool splash) {
  return Mesh::Shared(splash ? "Goo/Splash" : "Goo/Blob", [splash] {
    MeshBuilder goo;
    // The scale flattens the sphere to half sizes of 0.3, 0.15 and 0.1, so it spans -0.05 to 0.25
    // in height and dips a little below the origin.
    goo.Segments(10).Sphere(0.2f, {{0, 0.1f, -0.55f}, Vec3(0), {1.5f, 0.75f, 0.5f}});
    if (splash) {
      for (float x : {-0.34f, 0.34f}) goo.Sphere(0.09f, {{x, 0.06f, -0.55f}});
      // This drop reaches up to -0.04 and the body down to -0.05, so they just touch.
      goo.Sphere(0.06f, {{0, -0.1f, -0.55f}});
    } else {
      for (float x : {-0.3f, 0.3f}) goo.Sphere(0.11f, {{x, 0.2f, -0.55f}});
    }
    return goo.Build();
  });
}

}  // namespace

// Defaults to both shapes, so a random pick has something to choose from unless the list is
// emptied.
StickinessProperties::StickinessProperties()
    : ContactVisualLayerOptions{&StickyBoardWallContactVisualLayerController::Blob,
                                &StickyBoardWallContactVisualLayerController::Splash} {}

StickyBoardWallContactVisualLayerController& StickyBoardWallContactVisualLayerController::Blob(Node& parent,
                                                                                               Color color) {
  return Make(parent, color, false);
}

StickyBoardWallContactVisualLayerController& StickyBoardWallContactVisualLayerController::Splash(
    Node& parent, Color color) {
  return Make(parent, color, true);
}

// The clips act on the inner Model node, which leaves the position and rotation of the outer node
// to the caller.
StickyBoardWallContactVisualLayerController& StickyBoardWallContactVisualLayerController::Make(Node& parent,
                                                                                               Color color,
                                                                                               bool splash) {
  Node& node = parent.AddChild("Goo");
  Node& model = node.AddChild("Model");
  MeshRenderer& goo = MeshRenderer::AddChild(model, "Mesh", BlobMesh(splash));
  goo.SetColor(color);
  auto& visual = node.Add<StickyBoardWallContactVisualLayerController>();
  visual._renderers = {goo};
  visual._myAnimator = node.Add<Animator>();
  visual._myAnimator->State("Stuck", clips::PopIn(model));
  visual._myAnimator->State("End", clips::PopOut(model, kEndSeconds / 2)).OnTrigger("end");
  return visual;
}

// The trigger's name must match the one in Make. The clip takes half of kEndSeconds, so the goo
// has shrunk before its node goes.
void StickyBoardWallContactVisualLayerController::Disappear() {
  _myAnimator->SetTrigger("end");
  GetNode().DestroyAfter(kEndSeconds);
}

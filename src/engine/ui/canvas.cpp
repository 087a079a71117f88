/*
 * Decides what a canvas tree shows and what lies under a pointer. Both go through one
 * back-to-front walk: drawing paints each component as it is met, while hit-testing keeps the last
 * element found under the point, which is the one painted on top. The walk gathers the layers of a
 * root canvas, sorts them, then descends each one, handing alpha, greying and input down from
 * parent to child. Active canvases enter a global list, from which the hit test picks the roots
 * and orders them by camera.
 */
#include "engine/ui/canvas.h"

#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/push_button.h"

namespace {

// Holds nested canvases as well as roots. Which of them is a root is asked at each hit test, since
// moving a node can change it.
struct LiveCanvases : std::vector<Ref<Canvas>> {};

// What a node has from the groups and buttons on and above it.
struct Inherited {
  float alpha = 1;
  float grayscale = 0;
  bool receivesInput = true;
};

// Goes through a root canvas's tree from back to front. Drawing and hit-testing share it, so they always
// agree.
class CanvasWalk {
 public:
  virtual ~CanvasWalk() = default;

  void Run(const Canvas& root) {
    // The root goes in first, so the stable sort leaves it behind a nested layer of equal order: a
    // root at 0 with layers at 0 and -1 is walked as -1, root, 0.
    _layers = {{&root, {}}};
    Collect(root.GetNode(), {}, true);
    std::ranges::stable_sort(_layers, {}, [](const Layer& layer) { return layer.canvas->SortingOrder(); });
    for (const Layer& layer : _layers) Walk(layer.canvas->GetNode(), layer.above, true);
  }

 protected:
  virtual bool Skips(const Inherited& inherited) const = 0;
  virtual void Visit(const Component& component, const Inherited& inherited) = 0;
  // False leaves out all that the mask covers.
  virtual bool EnterMask(const Mask& mask) = 0;
  virtual void LeaveMask() {}

 private:
  struct Layer {
    const Canvas* canvas;
    Inherited above;
  };

  // Alpha multiplies, the stronger grayscale wins, and input once switched off stays off below. A
  // group of alpha 0.5 and grayscale 0.3 under one of 0.5 and 0.6 gives 0.25 and 0.6.
  static Inherited Inherit(const Node& node, Inherited inherited) {
    if (const Ref<CanvasGroup> group = node.Get<CanvasGroup>(); group && group->IsEnabled()) {
      inherited.alpha *= group->alpha;
      inherited.grayscale = std::max(inherited.grayscale, group->grayscale);
      inherited.receivesInput &= group->receivesInput;
    }
    const Ref<PushButton> button = node.Get<PushButton>();
    if (button && button->greysOut && !button->IsInteractable()) inherited.grayscale = 1;
    return inherited;
  }

  // Finds overriding canvases at any depth and keeps what their ancestors hand down, as they are
  // walked apart from them. `above` leaves out the canvas's own node: Walk adds that, and a group
  // there would otherwise count twice.
  void Collect(const Node& node, const Inherited& above, bool isRoot) {
    if (!node.IsActive()) return;
    if (const Ref<Canvas> canvas = node.Get<Canvas>(); canvas && !isRoot) {
      if (!canvas->IsEnabled()) return;
      if (canvas->OverridesSorting()) _layers.push_back({canvas.Get(), above});
    }
    if (node.ChildCount() == 0) return;
    const Inherited inherited = Inherit(node, above);
    for (int i = 0; i < node.ChildCount(); ++i) Collect(node.Child(i), inherited, false);
  }

  void Walk(const Node& node, const Inherited& above, bool isLayerRoot) {
    if (!node.IsActive()) return;
    // A layer's own canvas is not tested here, or an overriding one would be turned away from its
    // own walk.
    const Ref<Canvas> canvas = isLayerRoot ? nullptr : node.Get<Canvas>();
    if (canvas && (!canvas->IsEnabled() || canvas->OverridesSorting())) return;
    const Inherited inherited = Inherit(node, above);
    // Leaves out the whole branch. Overriding canvases in it were collected with the same
    // inherited values, so their own walks stop too.
    if (Skips(inherited)) return;
    const Ref<Mask> mask = node.Get<Mask>();
    const bool masked = mask && mask->IsEnabled();
    if (masked && !EnterMask(*mask)) return;

    // Children marked BehindParent come first, then the node's own components, then the other
    // children. The mask encloses all three steps, so it also cuts its own node's graphics.
    WalkChildren(node, inherited, true);
    for (size_t i = 0; i < node.Components().size(); ++i) {
      if (node.Components()[i]->IsEnabled()) Visit(*node.Components()[i], inherited);
    }
    WalkChildren(node, inherited, false);
    if (masked) LeaveMask();
  }

  void WalkChildren(const Node& node, const Inherited& inherited, bool behind) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      if (bool(node.Child(i).Get<BehindParent>()) == behind) Walk(node.Child(i), inherited, false);
    }
  }

  std::vector<Layer> _layers;
};

class DrawWalk : public CanvasWalk {
 public:
  explicit DrawWalk(Painter& painter) : _painter(painter) {}

 private:
  bool Skips(const Inherited& inherited) const override { return inherited.alpha <= 0; }

  void Visit(const Component& component, const Inherited& inherited) override {
    if (const auto* graphic = component.As<Graphic>()) {
      Prepare(component, inherited.alpha, std::max(inherited.grayscale, graphic->grayscale),
              graphic->additive);
      graphic->Draw(_painter);
    } else if (const auto* renderer = component.As<Renderer>()) {
      Prepare(component, inherited.alpha, inherited.grayscale, false);
      _painter.DrawRenderer(*renderer);
    }
  }

  bool EnterMask(const Mask& mask) override {
    // The transform must be set before the clip, whose rectangle is in the mask's local units.
    _painter.SetTransform(mask.GetNode().DrawMatrix());
    _painter.PushClip(mask.GetRect().LocalRect());
    return true;
  }

  void LeaveMask() override { _painter.PopClip(); }

  // Sets all four states each time, so that nothing carries over from the component drawn before.
  void Prepare(const Component& component, float alpha, float grayscale, bool additive) {
    _painter.SetTransform(component.GetNode().DrawMatrix());
    // Cut to 1 only here, after multiplying: a group at 2 under one at 0.5 still comes out at 1.
    _painter.SetTint(Color::White().WithAlpha(std::min(alpha, 1.f)));
    _painter.SetGrayscale(grayscale);
    _painter.SetAdditive(additive);
  }

  Painter& _painter;
};

class HitWalk : public CanvasWalk {
 public:
  explicit HitWalk(Vec2 screen) : _screen(screen) {}

  // Each later hit replaces it, so the frontmost remains; null when nothing was hit.
  Ref<Node> topmost;

 private:
  bool Skips(const Inherited& inherited) const override { return !inherited.receivesInput; }

  void Visit(const Component& component, const Inherited&) override {
    const auto* element = component.As<UiElement>();
    if (!element || !element->TakesPointer()) return;
    const std::optional<Vec2> local = element->GetRect().ScreenToLocal(_screen);
    if (local && element->PointerArea().Contains(*local)) topmost = element->GetNode();
  }

  bool EnterMask(const Mask& mask) override { return mask.GetRect().ContainsScreenPoint(_screen); }

  Vec2 _screen;
};

// Starts at the parent, so that a canvas does not find itself.
Ref<Canvas> CanvasAbove(const Node& node) {
  return node.Parent() ? node.Parent()->GetInParents<Canvas>() : nullptr;
}

}  // namespace

void Canvas::SetCamera(Ref<Camera> camera, float planeDistance) {
  _camera = camera;
  _planeDistance = planeDistance;
  _followsCamera = true;
  _fitting = frame::On(Phase::Layout, [this] { FitToCamera(); });
  // Fits at once too, so that the size and pose need not wait for the next layout phase.
  FitToCamera();
}

Ref<Camera> Canvas::GetCamera() const { return IsInWorld() ? Camera::Main() : Root()._camera; }

Canvas& Canvas::Root() const {
  // A canvas that was given a camera is its own root, even below another canvas.
  const Ref<Canvas> above = _followsCamera ? nullptr : CanvasAbove(GetNode());
  return above ? above->Root() : const_cast<Canvas&>(*this);
}

bool Canvas::IsShown() const {
  const Ref<Canvas> above = CanvasAbove(GetNode());
  return IsLive() && (!above || above->IsShown());
}

void Canvas::Draw(Painter& painter) const { DrawWalk(painter).Run(*this); }

// The root draws the nested canvases, in their turn.
bool Canvas::IsSeenBy(const Camera& camera) const {
  if (&Root() != this) return false;
  return _followsCamera ? _camera.Get() == &camera : Drawable::IsSeenBy(camera);
}

void Canvas::OnActivated() {
  Drawable::OnActivated();
  Global<LiveCanvases>().emplace_back(this);
  ui::ListenToPointers();
}

void Canvas::OnDeactivated() {
  Drawable::OnDeactivated();
  std::erase(Global<LiveCanvases>(), Ref(this));
}

void Canvas::FitToCamera() {
  if (!_camera) return;
  const Vec2 pixels = _camera->PixelSize();
  // The larger factor wins, so neither side falls below its minimum. 1080x2400 pixels give max(1,
  // 0.8) = 1 and stay 1080x2400 units; 1920x1080 give max(0.5625, 1.78) and become about
  // 3413x1920.
  const Vec2 size = _scalesWithScreen ? pixels * std::max(kWidth / pixels.x, kMinHeight / pixels.y) : pixels;
  const Node& eye = _camera->GetNode();
  UiRect::Of(GetNode()).SetSizeDelta(size);
  GetNode().SetPose(eye.Position() + eye.Forward() * _planeDistance, eye.Rotation());
  // Makes the canvas's height span the view at the plane's distance: a view 19.2 high over 1920
  // units gives a scale of 0.01.
  GetNode().SetWorldScale(Vec3(_camera->ViewHeight(_planeDistance) / size.y));
}

Ref<Node> ui::HitTest(Vec2 screen) {
  std::vector<Ref<Canvas>> roots;
  for (const Ref<Canvas>& canvas : Global<LiveCanvases>()) {
    if (&canvas->Root() == canvas.Get() && canvas->GetCamera() && canvas->GetCamera()->IsLive()) {
      roots.push_back(canvas);
    }
  }
  // Ascending, so that roots of a deeper camera value, then of a higher order, are walked later
  // and win the hit.
  std::ranges::stable_sort(roots, {}, [](const Ref<Canvas>& canvas) {
    return std::pair(canvas->GetCamera()->depth, canvas->SortingOrder());
  });
  // Brings rectangles up to date before the walk tests the point against them.
  UpdateLayout();
  HitWalk walk(screen);
  for (const Ref<Canvas>& root : roots) walk.Run(*root);
  return walk.topmost;
}

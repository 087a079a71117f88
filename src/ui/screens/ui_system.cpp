/*
 * Keeps a stack of open screens, a list of preloaded or cached ones, and one dark background
 * shared by the popups. Show takes a preloaded screen or creates one, covers the old top, pushes
 * the entry and starts its transition. Close takes the entry off the stack first, lets it fade
 * out, removes it and gives the focus to the screen below. Instant closing just marks an entry,
 * and UpdateService removes it on its next pass. Init must run after Build, and both before any
 * screen is shown.
 */
#include "ui/screens/ui_system.h"

#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"

namespace UiPackage {
namespace {

constexpr float kCameraDepth = 10;
constexpr float kTutorialFadeOpacity = 0.7f;
// Whether a camera drawn after that one hides the whole screen.
bool IsCoveredAbove(const Ref<Camera>& camera) {
  const std::vector<Ref<Camera>> cameras = Camera::All();
  // A camera that is not in the list gives an empty range, so the answer is false.
  return std::any_of(std::ranges::find(cameras, camera), cameras.end(),
                     [](const Ref<Camera>& above) { return above->covers; });
}

struct ScreenStreams {
  Subject<Ref<UiScreen>> activated;
  Subject<Ref<UiScreen>> closed;
  Subject<Ref<UiScreen>> deleted;
};

void ShowOnTop(UiScreen& screen) {
  // It may have faded out last time, and be coming back without a transition.
  screen.SetAlpha(1);
  screen.Show();
  screen.GetNode().SetAsLastSibling();
}

void HideAtBottom(UiScreen& screen) {
  screen.Hide();
  screen.GetNode().SetAsFirstSibling();
}

look::Widget SortedLayer(Node& parent, std::string name, int order) {
  const look::Widget layer = look::Group(parent, std::move(name)).Fill();
  Canvas& canvas = layer.Add<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(order);
  return layer;
}

}  // namespace

void UiSystem::Build(Node& root) {
  const look::Widget canvas = look::OverlayCanvas(root, kCameraDepth);
  _mainCanvas = canvas;
  _uiCamera = _mainCanvas->GetCamera();
  _screensParent = look::Group(canvas, "Screens").Fill();
  _cachedScreensParent = look::Group(canvas, "---CachedScreens").Fill();
  // The background is a sibling of the screens, so its place among them can decide what it
  // darkens.
  Node& background = _screensParent->AddChild("Background");
  _blackAlphaBackground = background.Add<UiScreenBackground>();
  _blackAlphaBackground->Build(background);

  // What follows a point of the world lies under every screen, as the world itself does: the home screen's
  // buttons stay in sight over a bubble and take their taps first.
  _tooltipCanvas = SortedLayer(canvas, "Tooltips", SortingOrders::WorldOverlays);
  const look::Widget fadeLayer = SortedLayer(canvas, "TutorialFade", SortingOrders::TutorialFade);
  const look::Widget fade = look::Backdrop(fadeLayer, kTutorialFadeOpacity).Hidden();
  // The fade only darkens; taps pass through it to what lies below.
  fade.As<CanvasGroup>().receivesInput = false;
  _tutorialFade = fade;
  _tutorialFadeAniamtion =
      fadeLayer.Add<ZUVududo::MBTweenAnimation>().Add(ui_tween::Fade(fade, 0, 1, 0.25f)).Switching(fade);
  _touchBlocker = SortedLayer(canvas, "TouchBlocker", SortingOrders::TouchBlocker).Blocking().Hidden();
  _tutorialUIRoot = SortedLayer(canvas, "Tutorial", SortingOrders::Tutorial);
}

void UiSystem::Init(Action onSystemInit) {
  _originalDepth = _uiCamera->depth;
  // Needed before HideAtBottom, since Hide uses the canvas that InitCanvas looks up.
  _blackAlphaBackground->InitCanvas();
  HideAtBottom(*_blackAlphaBackground);
  _tutorialFadeAniamtion->SetBeginStateImmediately();
  OnInit(onSystemInit);
}

Ref<UiSystem> UiSystem::Instance() { return Orvalis::ServiceLocator::GetService<UiSystem>(); }

UiSystem::Entry UiSystem::Find(const std::vector<Entry>& entries, ScreenType type) {
  const auto found =
      std::ranges::find_if(entries, [&](const Entry& entry) { return type.matches(entry->Screen.Get()); });
  return found == entries.end() ? nullptr : *found;
}

UiSystem::Entry UiSystem::FindStacked(ScreenType type) {
  // Gives null instead of requiring the service, so the question may be asked while no system is
  // registered.
  const Ref<UiSystem> system = Orvalis::ServiceLocator::TryGetService<UiSystem>();
  return system ? Find(system->Stack(), type) : nullptr;
}

Ref<UiScreen> UiSystem::GetTopScreen() {
  const Ref<UiSystem> system = Orvalis::ServiceLocator::TryGetService<UiSystem>();
  return system && !system->Stack().empty() ? system->Stack().back()->Screen : nullptr;
}

Ref<UiScreen> UiSystem::Show(ScreenType type, const ScreenAction& init, Action onShown,
                             bool ignoreTransitions) {
  // Screens of this type that are already open are only marked here. UpdateService removes them
  // later, after the new one has been stacked.
  for (const Entry& stacked : Stack()) stacked->MarkedForRemove |= type.matches(stacked->Screen.Get());

  Entry entry = Find(_uiScreensPreloaded, type);
  if (entry) {
    std::erase(_uiScreensPreloaded, entry);
    entry->Screen->GetNode().SetParent(_screensParent, Keep::Local);
    // The screen may have lost its input when it was last covered. Its canvas was initialised at
    // creation, and init runs only for a screen created in this call.
    entry->Screen->EnableInput();
  } else {
    entry = CreateScreen(type);
    if (!entry) return nullptr;
    Guarded([&] { init(*entry->Screen); });
  }
  entry->IgnoreTransitions = ignoreTransitions;
  // Must come before the push, because it treats the back of the stack as the screen to be
  // covered.
  HideTopScreenIfNeeded(*entry->Screen);
  _uiActiveScreensEntriesStack.push_back(entry);
  ActivateScreen(entry, std::move(onShown));
  entry->NotifyActive();
  return entry->Screen;
}

Ref<UiScreen> UiSystem::Preload(ScreenType type) {
  // A screen that is open or already waiting is returned as it is, so preloading twice makes no
  // second instance.
  if (const Entry stacked = Find(Stack(), type)) return stacked->Screen;
  if (const Entry preloaded = Find(_uiScreensPreloaded, type)) return preloaded->Screen;
  const Entry entry = CreateScreen(type);
  if (!entry) return nullptr;
  entry->Screen->GetNode().SetParent(_cachedScreensParent, Keep::Local);
  HideAtBottom(*entry->Screen);
  _uiScreensPreloaded.push_back(entry);
  return entry->Screen;
}

UiSystem::Entry UiSystem::CreateScreen(ScreenType type) {
  auto entry = std::make_shared<UiScreenEntry>(_screenEntryManager.CreateScreenEntry(type.info));
  const Ref<Node> node = Instantiate(entry->UIScreenName, _screensParent);
  if (node) entry->Screen = node->Get<UiScreen>();
  // A template whose screen is not of the requested type is destroyed again, and the caller gets
  // null.
  if (!type.matches(entry->Screen.Get())) {
    logging::Error("There is no screen under the key {}", entry->UIScreenName);
    if (node) node->Destroy();
    return nullptr;
  }
  entry->Screen->InitCanvas();
  return entry;
}

void UiSystem::CloseScreen(std::string_view key, Action removed) {
  const std::vector<Entry>& stack = Instance()->Stack();
  // The key is the name of the loaded template, so an overridden screen is found under its
  // override's name. Of several with the same key, the lowest in the stack is closed; if there is
  // none, Close just calls removed.
  const auto found = std::ranges::find(stack, key, &UiScreenEntry::UIScreenName);
  Instance()->Close(found == stack.end() ? nullptr : *found, std::move(removed));
}

void UiSystem::CloseScreen(const UiScreen& screen, Action removed) {
  const std::vector<Entry>& stack = Instance()->Stack();
  const auto found =
      std::ranges::find(stack, &screen, [](const Entry& entry) { return entry->Screen.Get(); });
  Instance()->Close(found == stack.end() ? nullptr : *found, std::move(removed));
}

// The hook and the closed stream come before the transition, while the screen is still in sight.
// The entry then leaves the stack, so during the fade GetTopScreen already answers with the screen
// below. The callback holds the entry until the removal is done, and removed is called last.
void UiSystem::Close(Entry entry, Action removed) {
  if (!entry || !entry->Screen) return CallIfSet(removed);
  logging::Info("[UiSystem.CloseScreen] Closing screen {}", entry->UIScreenName);
  Guarded([&] { entry->Screen->CloseScreen(); });
  Global<ScreenStreams>().closed.OnNext(entry->Screen);
  // One of those calls may have removed the screen already.
  if (std::erase(_uiActiveScreensEntriesStack, entry) == 0) return CallIfSet(removed);
  DeactivateScreen(entry, [this, entry, removed] {
    logging::Info("UiSystem::DeactivateScreen - Closing screen {}", entry->UIScreenName);
    RemoveScreen(entry);
    ShowTopScreenIfNeeded();
    CallIfSet(removed);
  });
}

// Neither CloseScreen nor the closed stream is used on this way out; the mark leads to
// RemoveAtOnce in the next UpdateService.
void UiSystem::InstantCloseScreen(const Entry& entry) {
  if (!entry) return;
  logging::Info("UiSystem::InstantCloseScreen - Closing screen {}", entry->UIScreenName);
  entry->MarkedForRemove = true;
}

void UiSystem::HideAllScreensOtherThanRoot() {
  const std::vector<Entry>& stack = Instance()->Stack();
  // Counts from the top and stops before index 0: of three screens, 2 and 1 are marked. An empty
  // stack marks nothing, as i starts at 0.
  for (size_t i = stack.size(); i > 1; --i) InstantCloseScreen(stack[i - 1]);
}

void UiSystem::RemoveAllScreens(const std::function<bool(const UiScreenEntry&)>& predicate) {
  logging::Info("UiSystem:RemoveAllScreens");
  UiSystem& system = *Instance();
  // Goes from the top down over a copy, because each removal erases from the stack. Without a
  // predicate every screen goes.
  for (const Entry& entry : std::vector(system.Stack().rbegin(), system.Stack().rend())) {
    if (predicate && !predicate(*entry)) continue;
    logging::Info("UiSystem:RemoveAllScreens - removing {}", entry->UIScreenName);
    system.RemoveAtOnce(entry);
  }
  system._blackAlphaBackground->GetNode().SetActive(false);
}

void UiSystem::HoldWorldWhile(std::function<bool()> holds) {
  if (const Ref<UiSystem> system = Instance()) system->_worldHeld = std::move(holds);
}

void UiSystem::UpdateWorldHold() {
  // Once dropped, the hold does not come back by itself; HoldWorldWhile has to set a new one. The
  // condition is not asked while another camera covers this one.
  if (_worldHeld && (IsCoveredAbove(_uiCamera) || !_worldHeld())) _worldHeld = nullptr;
  _uiCamera->comesOver = bool(_worldHeld);
}

// The passes work on copies, since the hooks that they call may change the stack.
void UiSystem::UpdateService() {
  UpdateWorldHold();
  for (const Entry& entry : std::vector(Stack().rbegin(), Stack().rend())) {
    if (!entry->MarkedForRemove) continue;
    RemoveAtOnce(entry);
    // The screen that is now on top gets the focus after each removal, even if it is marked too
    // and goes next in this pass.
    ShowTopScreenIfNeeded();
  }
  _transitionsManager.Update(frame::Delta());
  // Follows the transitions' update, so that touches are freed in the same frame in which the last
  // transition ends.
  UpdateTouchBlocker();
  UpdateMarginShade();
  for (const Entry& entry : std::vector(Stack().rbegin(), Stack().rend())) {
    if (entry->Screen) Guarded([&] { entry->Screen->UpdateScreen(); });
  }
}

// The covered screen always loses the focus but leaves the view only if it asks to be hidden by
// others. Either way its entry stays on the stack, for ShowTopScreenIfNeeded to bring back.
void UiSystem::HideTopScreenIfNeeded(UiScreen& newScreen) {
  if (!GetTopScreen()) return;
  const Entry top = Stack().back();
  top->Screen->Unfocused(newScreen);
  if (!top->Screen->HiddenByOthers()) return;
  logging::Info("UiSystem::HideTopScreenIfNeeded - Hiding peek screen {}", top->UIScreenName);
  DeactivateScreen(top, nullptr);
}

void UiSystem::ShowTopScreenIfNeeded() {
  if (!GetTopScreen()) return;
  const Entry top = Stack().back();
  const Ref<UiScreen> screen = top->Screen;
  Guarded([&] { screen->Focused(); });
  // Holds a Ref and checks it, since the screen may be gone by the time a transition ends.
  const auto announce = [screen] {
    if (screen) Global<ScreenStreams>().activated.OnNext(screen);
  };
  // Its own hook may have closed it, or covered it again.
  if (GetTopScreen() != screen) return;
  if (screen->HiddenByOthers()) {
    logging::Info("UiSystem::ShowTopScreen - Showing peek screen {}", top->UIScreenName);
    return ActivateScreen(top, announce);
  }
  // This screen was never hidden, so it needs no transition. The background is raised first and
  // the screen after it, which leaves the background directly below.
  ShowBackgroundUnder(*top);
  screen->GetNode().SetAsLastSibling();
  announce();
}

void UiSystem::ActivateScreen(Entry entry, Action end) {
  const auto start = [this, entry] {
    // Both calls move their node to the end of the siblings, so this order keeps the background
    // behind the screen.
    ShowBackgroundUnder(*entry);
    ShowOnTop(*entry->Screen);
    Global<ScreenStreams>().activated.OnNext(entry->Screen);
    logging::Info("UiSystem::ActivateScreen - Opening screen {}", entry->UIScreenName);
  };
  _transitionsManager.TransitionIn(*entry, *_blackAlphaBackground, start, std::move(end));
  // Blocks touches as soon as the transition has begun instead of waiting for the next
  // UpdateService.
  UpdateTouchBlocker();
}

void UiSystem::DeactivateScreen(Entry entry, Action end) {
  // Released before the transition starts, so that the background's usage count no longer includes
  // this screen when TransitionOut receives it.
  ReleaseBackground(*entry);
  _transitionsManager.TransitionOut(*entry, *_blackAlphaBackground, nullptr, [this, entry, end] {
    // The screen can disappear during the transition; the end callback is still called.
    if (entry->Screen) {
      if (entry->Screen->UsesBlackAlphaBackground()) HideAtBottom(*_blackAlphaBackground);
      Guarded([&] { HideAtBottom(*entry->Screen); });
    }
    CallIfSet(end);
  });
  UpdateTouchBlocker();
}

void UiSystem::RemoveAtOnce(Entry entry) {
  // Ending a transition early can run its end callback, which may take the entry off the stack.
  // The result of the erase below keeps the screen from being removed a second time.
  if (entry->Screen) _transitionsManager.ForceEndTransitions(*entry->Screen);
  entry->MarkedForRemove = false;
  if (std::erase(_uiActiveScreensEntriesStack, entry) > 0) RemoveScreen(entry);
}

void UiSystem::RemoveScreen(Entry entry) {
  // Does nothing if DeactivateScreen has released it already, but is needed for a screen removed
  // without a transition.
  ReleaseBackground(*entry);
  const Ref<UiScreen> screen = entry->Screen;
  if (!screen) return;
  // Another popup may still need the background. After a removal, Close and UpdateService call
  // ShowTopScreenIfNeeded, which puts it back under a popup that is now on top.
  if (screen->UsesBlackAlphaBackground()) HideAtBottom(*_blackAlphaBackground);
  // Sent before Remove and before the node is destroyed, so subscribers still receive a usable
  // screen.
  Global<ScreenStreams>().deleted.OnNext(screen);
  Guarded([&] { screen->Remove(); });
  if (screen->IsCached()) {
    screen->GetNode().SetParent(_cachedScreensParent, Keep::Local);
    entry->MarkedForRemove = false;
    // The same entry goes back to the waiting list, where the next Show of its type finds it. The
    // mark is cleared above, or the reopened screen would be removed at the next update.
    _uiScreensPreloaded.push_back(entry);
  } else {
    screen->GetNode().Destroy();
  }
}

// A screen counts once however often it comes to the top, so the background always fades with its last user.
void UiSystem::ShowBackgroundUnder(UiScreenEntry& entry) {
  if (!entry.Screen->UsesBlackAlphaBackground()) return;
  // The layer has to be set before ShowOnTop, whose call to Show starts the sorting change.
  _blackAlphaBackground->SetSortingLayer(entry.Screen->SortingOrder());
  // With popup A open the count is 1, and popup B above it makes 2. Closing B gives 1, and A
  // coming back to the top leaves it at 1, because its entry still holds the background.
  if (!std::exchange(entry.HoldsBackground, true)) _blackAlphaBackground->IncreaseScreenUsage();
  _blackAlphaBackground->EnableInput();
  ShowOnTop(*_blackAlphaBackground);
}

void UiSystem::ReleaseBackground(UiScreenEntry& entry) {
  // The flag makes a second release harmless to the count, so each increase is matched by one
  // decrease.
  if (!std::exchange(entry.HoldsBackground, false)) return;
  _blackAlphaBackground->SetSortingLayer(0);
  _blackAlphaBackground->DecreaseScreenUsage();
}

Observable<Ref<UiScreen>> UiSystem::OnScreenActivated() { return Global<ScreenStreams>().activated; }

Observable<Ref<UiScreen>> UiSystem::OnScreenClosed() { return Global<ScreenStreams>().closed; }

Observable<Ref<UiScreen>> UiSystem::OnScreenDeleted() { return Global<ScreenStreams>().deleted; }

void UiSystem::SetTouchesAvailability(bool available) {
  Instance()->_touchesAvailable = available;
  // Applied at once, so a caller that switches touches off does not leave them on until the next
  // frame.
  Instance()->UpdateTouchBlocker();
}

// There are two separate reasons to block, so allowing touches during a transition takes effect
// only when it ends.
void UiSystem::UpdateTouchBlocker() { _touchBlocker->SetActive(!_touchesAvailable || IsInTransition()); }

Vec3 UiSystem::ScreenToUi(Vec3 screen) { return Instance()->_uiCamera->ScreenToWorld(screen); }

Vec3 UiSystem::UiToScreen(Vec3 world) { return Instance()->_uiCamera->WorldToScreen(world); }

// A wide window shows the world beside the canvas, which the backdrops in sight dim as well: those behind the
// popups, a tutorial's fade, the curtains of the screens.
void UiSystem::UpdateMarginShade() { render::SetMarginShade(look::BackdropColor(look::BackdropsOpacity())); }

void UiSystem::SetTutorialFadeVisibility(bool visible) {
  // Checks the state first, so that repeated calls with the same value do not start the fade again
  // once it has finished.
  if (visible && !_tutorialFadeAniamtion->IsInEndState()) _tutorialFadeAniamtion->SetEndState();
  if (!visible && !_tutorialFadeAniamtion->IsInBeginState()) _tutorialFadeAniamtion->SetBeginState();
}

void UiSystem::SetCameraDepth(float depth) { _uiCamera->depth = depth; }

}  // namespace UiPackage

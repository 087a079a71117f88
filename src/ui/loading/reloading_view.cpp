#include "ui/loading/reloading_view.h"

#include "core/persistence/persistence_data_system.h"
#include "core/utils/list_extensions.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/widget_behaviours.h"
#include "online/tavik/config_items.h"
#include "online/tavik/halvex_tavik.h"
#include "online/tavik/sdk_components.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"

namespace {

constexpr float kCameraDepth = 50;
// The bar runs this far by itself, before the real progress takes over.
constexpr float kPretendedProgress = 0.2f;
constexpr float kFullBarSeconds = 0.2f;
// The longest that the cover waits for art, so that a slow machine still gets its level.
constexpr float kArtWaitSeconds = 2;
// Painted art reaches the GPU a few pictures a frame.
constexpr int kUploadFrames = 2;

struct LoadingViewInstance {
  Ref<ReloadingView> view;
};

Ref<ReloadingView> Instance() { return Global<LoadingViewInstance>().view; }

void AddBall(Node& parent, std::string number, Color color, float size, Vec2 place, float bobSeconds) {
  const BoxStyle style{
      .color = color.Lighter(0.35f), .bottomColor = look::Shade(color, 0.12f), .radius = size};
  const look::Widget ball = look::Box(parent, Vec2(size), style).At(place.x, place.y);
  look::Box(ball, Vec2(0.28f, 0.13f) * size, look::FlatBox(look::White.WithAlpha(0.75f), size))
      .At(-0.2f * size, 0.3f * size)
      .Rotate(32);
  look::Title(ball, std::move(number), size * 0.48f, look::Shade(color, 0.6f));
  clips::Play(ball, clips::Bob(ball, 18, bobSeconds));
}

void AddLogoBalls(Node& parent) {
  AddBall(parent, "2", look::Red, 190, {-230, 0}, 1.1f);
  AddBall(parent, "2", look::Red, 190, {230, 0}, 1.3f);
  AddBall(parent, "4", look::Orange, 280, {0, 50}, 1.6f);
}

}  // namespace

void ReloadingView::Build(Node& root) {
  const look::Widget canvas = look::OverlayCanvas(root, kCameraDepth);
  _camera = canvas.As<Canvas>().GetCamera();
  BuildSpinner(canvas);
  BuildBar(canvas);
}

void ReloadingView::BuildSpinner(Node& canvas) {
  const look::Widget part = look::Group(canvas, "Spinner").Fill();
  const look::Widget curtain = look::Background(part).Hidden();
  AddLogoBalls(look::Group(curtain, "Balls").At(0, 120).Scale(0.8f));
  look::Icon(curtain, "icons/spinner", 140).At(0, -200).Add<look::Spin>().degreesPerSecond = -300;
  _loadingSpinner = part;
  _reloadSpinner =
      part.Add<ZUVududo::MBTweenAnimation>().Add(ui_tween::Fade(curtain, 0, 1, 0.2f)).Switching(curtain);
}

void ReloadingView::BuildBar(Node& canvas) {
  const look::Widget part = look::Background(canvas, look::Blue, look::Purple).Named("LoadingBar").Hidden();
  AddLogoBalls(look::Group(part, "Balls").At(0, 340));
  look::Title(part, "Doubleton", 170).Size(1000, 260).At(0, 40);
  const look::ProgressParts bar = look::ProgressBar(part, {760, 76});
  bar.root.Pin(anchor::Bottom, 0, 400);
  _loadingBar = part;
  _progressBar = bar.fill;
  _loadingPercentageLbl = bar.label;
  _loadingLbl = look::Title(part, "", 46).Size(980, 80).Pin(anchor::Bottom, 0, 280);
  _tipMessages = {"ID_LOADING_TIP_MERGE", "ID_LOADING_TIP_CHAIN", "ID_LOADING_TIP_MOVES",
                  "ID_LOADING_TIP_KEYS"};
  _changeTextTime = 2;
}

void ReloadingView::OnCreated() {
  Global<LoadingViewInstance>().view = this;
  scenes::KeepAcrossScenes(GetNode());
}

void ReloadingView::OnStarted() {
  Own(HalvexTavik::SubscribeOnInitFinishedEvent([](const auto&) {
    const auto screen = scenes::Find<ZaviVur::InactivityScreen::InactivityScreenController>();
    if (screen) screen->Initialize({});
  }));
}

// While the cover hides the whole screen, the scene under it may take a few frames over what the driver
// draws for the first time, and the cover waits for that before it lifts.
void ReloadingView::OnLateFrame() {
  _camera->covers =
      _loadingBar->IsActive() || (_loadingSpinner->IsActive() && _reloadSpinner->IsInEndState());
  _camera->comesOver = !_camera->covers && _loadingSpinner->IsActive() && _spinnerComes;
  // The bar's frames have time to spare for the driver's first draws of what comes after them.
  render::DrawWaysAhead(_loadingBar->IsActive());
}

void ReloadingView::Show(Action onFinished, bool animated, bool showSpinner, bool showLoadingBar) {
  const Ref<ReloadingView> view = Instance();
  if (!view) return CallIfSet(onFinished);
  // A hide that still waits was asked for before this cover: left to run, it would take the cover away
  // again, and the spinner would never report that it is shown.
  view->_hiding.Stop();
  view->_lastStateSpinner = showSpinner;
  view->_lastStateBar = showLoadingBar;
  view->_loadingSpinner->SetActive(showSpinner);
  view->_loadingBar->SetActive(showLoadingBar);
  view->ShowProgress(0);
  view->_updateTextCoroutine.Stop();
  if (showSpinner) view->ShowSpinner(onFinished, animated);
  if (!showLoadingBar) return;
  view->_updateTextCoroutine = view->Start(view->RunBar());
  CallIfSet(onFinished);
}

Task<> ReloadingView::ShowAsync(bool animated, bool showSpinner, bool showLoadingBar) {
  const Completion<> shown;
  Show([shown] { shown.Complete(); }, animated, showSpinner, showLoadingBar);
  return shown;
}

void ReloadingView::Hide(Action onFinished, bool animated, float delay) {
  const Ref<ReloadingView> view = Instance();
  if (!view) return CallIfSet(onFinished);
  view->_hiding = view->Start(view->HideAfter(std::move(onFinished), animated, delay));
}

void ReloadingView::UpdateProgress(float progress) {
  const Ref<ReloadingView> view = Instance();
  if (!view || !view->_loadingBar->IsActiveSelf() || progress <= view->_lastAmount) return;
  view->_lastAmount = math::Clamp01(progress);
  view->ShowProgress(view->_lastAmount);
}

bool ReloadingView::IsCovering() {
  const Ref<ReloadingView> view = Instance();
  return view && (view->_loadingBar->IsActive() || view->_reloadSpinner->rootToDeactivate->IsActive());
}

void ReloadingView::ShowSpinner(Action onFinished, bool animated) {
  _spinnerComes = true;
  if (!animated) _reloadSpinner->SetEndStateImmediately();
  if (_reloadSpinner->IsInEndState()) return CallIfSet(onFinished);
  _onSpinnerShown = _reloadSpinner->OnEndStateSet.Subscribe([this, onFinished] {
    _onSpinnerShown.Dispose();
    CallIfSet(onFinished);
  });
  _reloadSpinner->SetEndState();
}

void ReloadingView::HideSpinner(Action onFinished, bool animated) {
  _spinnerComes = false;
  if (!animated) _reloadSpinner->SetBeginStateImmediately();
  if (_reloadSpinner->IsInBeginState()) return CallIfSet(onFinished);
  _onSpinnerHidden = _reloadSpinner->OnBeginStateSet.Subscribe([this, onFinished] {
    _onSpinnerHidden.Dispose();
    CallIfSet(onFinished);
  });
  _reloadSpinner->SetBeginState();
}

Task<> ReloadingView::HideAfter(Action onFinished, bool animated, float delay) {
  if (delay > 0) co_await Seconds(delay);
  if (_lastStateSpinner || _lastStateBar) co_await WaitForArtUnderCover();
  if (_lastStateSpinner && !_lastStateBar) co_await SaveUnderCover();
  if (std::exchange(_lastStateSpinner, false)) HideSpinner(onFinished, animated);
  if (std::exchange(_lastStateBar, false)) co_await HideBar(onFinished);
}

// Art is painted away from the frames, and drawn clear until it is done: under the cover nobody sees it
// arrive.
Task<> ReloadingView::WaitForArtUnderCover() {
  if (!render::Draws()) co_return;
  int quietFrames = 0;
  for (float waited = 0; quietFrames < kUploadFrames && waited < kArtWaitSeconds; waited += frame::Delta()) {
    co_await NextFrame();
    quietFrames = render::ArtPending() ? 0 : quietFrames + 1;
  }
}

// What a level's start or the way back to the town changed is written while nobody sees the frames, one
// record a frame, rather than in the first frames in sight, each of which would wait for the disk.
Task<> ReloadingView::SaveUnderCover() {
  if (!render::Draws()) co_return;
  co_await PersistenceDataSystem::SaveDirtyOverFrames();
}

Task<> ReloadingView::HideBar(Action onFinished) {
  UpdateProgress(1);
  _updateTextCoroutine.Stop();
  _loadingSpinner->SetActive(true);
  co_await Seconds(kFullBarSeconds);
  _loadingBar->SetActive(false);
  CallIfSet(onFinished);
}

Task<> ReloadingView::RunBar() {
  ShowNextTip();
  for (float shownFor = 0;; shownFor += frame::Delta()) {
    co_await NextFrame();
    if (_lastAmount < kPretendedProgress) UpdateProgress(_lastAmount + rng::Cosmetic().Range(0.01f, 0.03f));
    if (shownFor <= _changeTextTime) continue;
    shownFor = 0;
    ShowNextTip();
  }
}

void ReloadingView::ShowProgress(float progress) {
  _progressBar->SetFillAmount(progress);
  _loadingPercentageLbl->SetTerm("{0}%", math::FloorToInt(progress * 100));
}

void ReloadingView::ShowNextTip() {
  if (_currentTipMessages.empty()) {
    _currentTipMessages = _tipMessages;
    ListExtensions::Shuffle(_currentTipMessages);
  }
  _loadingLbl->SetTerm(_currentTipMessages.front());
  _currentTipMessages.erase(_currentTipMessages.begin());
}

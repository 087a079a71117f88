#pragma once

#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"

class Camera;
class Image;
class Label;

namespace ZUVududo {
class MBTweenAnimation;
}

// The loading overlay, above everything and kept across scenes: a spinner between the home screen and a
// level, and a bar with tips during the first start. Without one in the scene, every call just calls back.
class ReloadingView : public Component {
 public:
  // Each part that is asked for calls `onFinished`.
  static void Show(Action onFinished, bool animated = true, bool showSpinner = true,
                   bool showLoadingBar = false);
  static Task<> ShowAsync(bool animated = true, bool showSpinner = true, bool showLoadingBar = false);
  // With nothing shown it does nothing, and does not call back. Where frames are drawn, the cover first
  // stays until the scene under it has been drawn and its art is painted.
  static void Hide(Action onFinished = nullptr, bool animated = true, float delay = 0);
  // From 0 to 1; the bar never goes back.
  static void UpdateProgress(float progress);
  static bool IsCovering();

  void Build(Node& root);
  void OnCreated() override;
  void OnStarted() override;
  void OnLateFrame() override;

 private:
  void BuildSpinner(Node& canvas);
  void BuildBar(Node& canvas);
  void ShowSpinner(Action onFinished, bool animated);
  void HideSpinner(Action onFinished, bool animated);
  Task<> HideAfter(Action onFinished, bool animated, float delay);
  static Task<> WaitForArtUnderCover();
  static Task<> SaveUnderCover();
  Task<> HideBar(Action onFinished);
  Task<> RunBar();
  void ShowProgress(float progress);
  void ShowNextTip();

  Ref<Camera> _camera;
  Ref<Node> _loadingSpinner;
  Ref<Node> _loadingBar;
  Ref<ZUVududo::MBTweenAnimation> _reloadSpinner;
  Ref<Image> _progressBar;
  Ref<Label> _loadingLbl;
  Ref<Label> _loadingPercentageLbl;
  std::vector<std::string> _tipMessages;
  float _changeTextTime = 0.5f;

  std::vector<std::string> _currentTipMessages;
  TaskHandle _updateTextCoroutine;
  TaskHandle _hiding;
  Subscription _onSpinnerShown;
  Subscription _onSpinnerHidden;
  float _lastAmount = -1;
  bool _lastStateSpinner = false;
  bool _lastStateBar = false;
  // Whether the spinner's curtain is on its way in, rather than out.
  bool _spinnerComes = false;
};

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/async/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "online/ads/ad_types.h"
#include "publisher/ads/ad_name.h"

class Image;
class PushButton;

namespace UiPackage {

// Turns the clicks of the button on its node into one action, ignoring double taps and second fingers.
// A widget of the kit converts to it: `Ref<UiButton> _retry = look::Button(...)`.
class UiButton : public Component {
 public:
  // May be called at any time, and again to replace the action.
  void Init(Action action);
  void Init(Action action, const std::string& text);
  void Deinit();
  // A blank text leaves the label as it is.
  void SetText(const std::string& text);
  void ClickButton();

  PushButton& Button() const;
  bool Interactable() const;
  void SetInteractable(bool interactable);
  // Each accepted click is then tracked under this id.
  void SetTrackingId(std::string id) { _trackingId = std::move(id); }

  void OnActivated() override;
  void OnDeactivated() override;

  bool allowDoubleClick = false;

 protected:
  virtual void OnInit() {}

 private:
  void SendTrackEvent() const;

  std::string _trackingId;
  Action _buttonAction;
  bool _needsDeInit = false;
};

// The icon of a video button: a still one while a video is ready, a turning one while it loads.
class RvIcon : public Component {
 public:
  void UpdateIcon(bool isRVLoaded, bool parentActive);
  void UpdateIcon(bool isRVLoaded);

  std::vector<Ref<Image>> _icons;
  Color _rvLoadingColor;
  Sprite _rvIcon = Sprite::Find("icons/video");
  Sprite _loadingIcon = Sprite::Find("icons/clock");

 private:
  Tween _loadingAnimation;
  bool _parentActive = true;
};

// A button that plays a rewarded video. When no video is loaded, a click calls neither listener.
class RvButton : public UiButton {
 public:
  void Init(Action onShown, Action onCancel = nullptr, std::function<bool()> onUpdateInteractivity = nullptr);
  void ShowRewardedVideo();
  void OnRewardedVideoFinished(bool complete);
  void SetRvType(RvType type) { _type = type; }
  RvType GetRvType() const { return _type; }
  // The publisher's SDK does not tell when a video has loaded, so the icon stays as it was built.
  void UpdateRvIcon(bool /*interactive*/) {}
  void UpdateRvIconInternal(bool interactive);

  // Set in the template.
  ADName aDName = ADName::None;
  Ref<RvIcon> _rvIcon;

 private:
  RvType _type{};
  Action _rewardedVideoShownListener;
  Action _cancelListener;
  std::function<bool()> _onUpdateInteractivity;
};

}  // namespace UiPackage

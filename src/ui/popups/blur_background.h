#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

class RawImage;

namespace HalvexQel::PostProcess {
class KawaseBlurPostProcessEffect;
}

// Gives an image's material a sharp and a blurred snapshot of a camera, and blends between them.
class BlurBackgroundCommon {
 public:
  using BlurEffect = std::shared_ptr<HalvexQel::PostProcess::KawaseBlurPostProcessEffect>;

  void Init(RawImage& image);
  void OnShow(RawImage& image, const BlurEffect& blurEffect, const std::string& postProcessId) const;
  // From 0, sharp, to 1.
  void SetBlur(RawImage& image, float blurValue) const;
  void DestroyTexture(RawImage& image) const;

 private:
  float _blurInitialValue = 0;
};

// The game as it looked when this became active, behind a popup whose clip drives `_blurValue`.
class AnimableBlurBackground : public Component {
 public:
  // A new last child that fills `parent`.
  static AnimableBlurBackground& AddTo(Node& parent);

  void DestroyTexture() { _blurBackgroundCommon.DestroyTexture(*_image); }
  void OnCreated() override { _blurBackgroundCommon.Init(*_image); }
  void OnActivated() override { _blurBackgroundCommon.OnShow(*_image, _blurEffect, "Main"); }
  void OnFrame() override { _blurBackgroundCommon.SetBlur(*_image, _blurValue); }
  void OnDeactivated() override { DestroyTexture(); }

  float _blurValue = 1;

 private:
  Ref<RawImage> _image;
  BlurBackgroundCommon::BlurEffect _blurEffect;
  BlurBackgroundCommon _blurBackgroundCommon;
};

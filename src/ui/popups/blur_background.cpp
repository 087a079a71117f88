/*
 * Takes a sharp and a blurred picture of a camera and gives both to an image's material, which
 * blends them. The pictures are made once, on showing, so that later frames only move the blend
 * value. Init comes first, so that DestroyTexture has the material's own blend value to put back.
 */
#include "ui/popups/blur_background.h"

#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/camera/post_process.h"

using namespace HalvexQel::PostProcess;

namespace {

constexpr ShaderId FirstTex = "_FirstTex";
constexpr ShaderId SecondTex = "_SecondTex";
constexpr ShaderId LerpValue = "_LerpValue";

}  // namespace

void BlurBackgroundCommon::Init(RawImage& image) {
  _blurInitialValue = image.material.Values().GetFloat(LerpValue);
}

void BlurBackgroundCommon::OnShow(RawImage& image, const BlurEffect& blurEffect,
                                  const std::string& postProcessId) const {
  DestroyTexture(image);
  const auto postProcess = Orvalis::ServiceLocator::GetService<PostProcessSystem>();
  postProcess->AddPostProcessEffect(postProcessId, blurEffect);
  // The sharp picture needs a factor of 1, so the effect's own factor is kept for the blurred one.
  // With a factor of 4, the effect goes from 4 to 1 and back to 4; without this, the next showing
  // would start from 1.
  const int downSample = blurEffect->DownSample();
  blurEffect->SetDownSample(1);
  blurEffect->SetBlur(0);
  const Texture sharp = postProcess->GenerateTextureFromPostProcessEffect(postProcessId, *blurEffect);
  blurEffect->SetDownSample(downSample);
  blurEffect->SetBlur(1);
  const Texture blurred = postProcess->GenerateTextureFromPostProcessEffect(postProcessId, *blurEffect);
  // The effect is registered only while the two pictures are taken, and does not stay on the
  // camera behind the popup.
  postProcess->RemovePostProcessEffect(postProcessId, blurEffect);

  image.material.Values().SetTexture(FirstTex, sharp);
  image.material.Values().SetTexture(SecondTex, blurred);
  // Without a camera of that id there is no picture, and the material would draw white.
  image.SetEnabled(bool(sharp));
}

void BlurBackgroundCommon::SetBlur(RawImage& image, float blurValue) const {
  image.material.Values().SetFloat(LerpValue, blurValue);
}

void BlurBackgroundCommon::DestroyTexture(RawImage& image) const {
  SetBlur(image, _blurInitialValue);
  image.material.Values().SetTexture(FirstTex, {});
  image.material.Values().SetTexture(SecondTex, {});
}

AnimableBlurBackground& AnimableBlurBackground::AddTo(Node& parent) {
  // The image, its material and the effect are set while the node is built, because OnCreated and
  // OnActivated already use them.
  Node& node = parent.AddChild("Blur", [](Node& root) {
    UiRect::Of(root).Fill();
    auto& background = root.Add<AnimableBlurBackground>();
    background._image = root.Add<RawImage>();
    background._image->material = Material("cross_fade");
    background._blurEffect = std::make_shared<KawaseBlurPostProcessEffect>();
  });
  return *node.Get<AnimableBlurBackground>();
}

#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

// Gives an image its picture only once it is first shown, and takes the picture away again at the end.
class SpriteAssetLoader : public Component {
 public:
  SpriteAssetLoader(Ref<Image> image, std::string spriteReference)
      : _image(image), _spriteReference(std::move(spriteReference)) {}

  bool IsLoaded() const { return _isLoaded; }

  void OnStarted() override {
    _image->SetSprite(_spriteReference);
    _image->SetEnabled(true);
    _isLoaded = true;
  }
  void OnDestroyed() override {
    if (_isLoaded && _image) _image->SetSprite(Sprite());
  }

 private:
  Ref<Image> _image;
  std::string _spriteReference;
  bool _isLoaded = false;
};

#pragma once

#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class Label;

namespace UiPackage {
class UiButton;
}

// A player's picture that can be tapped, ticked and dimmed, with or without a name under it.
class Avatar : public Component {
 public:
  using Listener = std::function<void(Avatar&)>;

  static Avatar& AddTo(Node& parent, float size, bool withName = false);

  void Init(Sprite sprite, std::string name, bool tick, bool unselected, Listener onButton);
  // With a downloaded picture.
  void InitFB(const Texture& picture, std::string name, bool tick, bool unselected, Listener onButton);
  void SetImage(Sprite sprite);
  void SetFBImage(const Texture& picture);
  void SetName(std::string name);
  void ShowTick(bool show);
  void ShowUnselected(bool show);
  void DisableButton();

  const Sprite& AvatarSprite() const;
  // The picture's name, such as "avatarFace3", by which the avatar is saved.
  std::string AvatarName() const;
  std::string Name() const;
  bool IsSelected() const;

 private:
  Ref<Image> _image;
  Ref<Node> _unselectedImage;
  Ref<Node> _tick;
  Ref<Label> _nameLbl;  // Optional.
  Ref<UiPackage::UiButton> _button;
};

// Beside an Image: shows the local player's avatar.
class PlayerAvatarSprite : public Component {
 public:
  void OnStarted() override;
};

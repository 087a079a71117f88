#pragma once

#include <map>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/label.h"

// Sprites by the id of an icon set.
using IconsDic = std::map<std::string, Sprite>;

// Gives an image the sprite of the icon set that is current when it is created, if it has one for that set.
class MutableIcon : public Component {
 public:
  MutableIcon(Ref<Image> icon, IconsDic icons) : _icon(icon), _icons(std::move(icons)) {}
  void OnCreated() override;

 private:
  Ref<Image> _icon;
  IconsDic _icons;
};

// The same for the picture of a label's <sprite=0> tag. It keeps looking until it has swapped it once.
class MutableSubMeshUI : public Component {
 public:
  MutableSubMeshUI(Ref<Node> labelParent, IconsDic icons)
      : _subMeshUIParent(labelParent), _icons(std::move(icons)) {}
  void OnFrame() override;

 private:
  Ref<Node> _subMeshUIParent;
  IconsDic _icons;
};

// Every label is rich text that takes a term.
using RichTextLocalized = Label;

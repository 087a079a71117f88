#pragma once

// The ways in which things change their look by a label: a level's difficulty ("Normal", "Hard", "SuperHard")
// or a season's style. A template lists, for each thing, what it gets under each label:
//   labeling.sprites.Add(ribbon, {{"Normal", {.color = look::Purple}}, {"Hard", {.color = look::Red}}});

#include <string>
#include <string_view>
#include <vector>

#include "core/tuning/text_settings_data.h"
#include "engine/async/task.h"
#include "engine/base/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

class BoardBackgroundData;
class Camera;
class Image;
class Label;
class Node;
class ParticleSystem;
class Renderer;
class TextSettings;

namespace DifficultyLevelLabeling {

inline constexpr std::string_view kNormal = "Normal";

// One way of restyling things. A component applies it only while it is enabled.
class ILevelLabeling {
 public:
  virtual ~ILevelLabeling() = default;
  virtual void OnShow(std::string_view label) = 0;
  // Lets go of what the kind took on its way.
  virtual void OnRemove() {}

  bool enabled = true;
};

// Gives each of its things the value listed first for the label. Without one, the thing stays as it is.
template <class Thing, class Value>
class LabelingKind : public ILevelLabeling {
 public:
  using Entries = std::vector<std::pair<std::string, Value>>;

  void Add(Ref<Thing> thing, Entries entries) { _targets.emplace_back(thing, std::move(entries)); }

  void OnShow(std::string_view label) final {
    for (const auto& [thing, entries] : _targets) {
      if (!thing) continue;
      const auto entry = std::ranges::find(entries, label, &Entries::value_type::first);
      if (entry != entries.end()) {
        Apply(*thing, entry->second);
      } else {
        ApplyUnlisted(*thing);
      }
    }
  }

 private:
  virtual void Apply(Thing& thing, const Value& value) const = 0;
  virtual void ApplyUnlisted(Thing&) const {}

  std::vector<std::pair<Ref<Thing>, Entries>> _targets;
};

// Shows or hides nodes; under a label that is not listed they are hidden.
class ActivateSceneObjectLevelLabeling : public LabelingKind<Node, bool> {
  void Apply(Node& node, const bool& active) const override;
  void ApplyUnlisted(Node& node) const override { Apply(node, false); }
};

// A camera's background.
class ChangeCameraColorLevelLabeling : public LabelingKind<Camera, Color> {
  void Apply(Camera& camera, const Color& color) const override;
};

// The outline of a text.
class ChangeOutlineColorLevelLabeling : public LabelingKind<Label, Color> {
  void Apply(Label& label, const Color& color) const override;
};

struct ChangeTextSettings {
  EFontStyle fontStyle = EFontStyle::OUTLINE;
  EColorStyle outlineColor{};
  Color color;
};

// The whole style of a text.
class ChangeTextSettingsLevelLabeling : public LabelingKind<TextSettings, ChangeTextSettings> {
  void Apply(TextSettings& text, const ChangeTextSettings& style) const override;
};

struct ChangeSprite {
  Sprite sprite;  // Null keeps the image's.
  Color color;
};

// The picture and the colour of an image.
class ChangeSpriteLevelLabeling : public LabelingKind<Image, ChangeSprite> {
  void Apply(Image& image, const ChangeSprite& change) const override;
};

// A renderer's material.
class ChangeMaterialLevelLabeling : public LabelingKind<Renderer, Material> {
  void Apply(Renderer& renderer, const Material& material) const override;
};

struct MaterialBackground {
  Material material;
  // List this under "Normal": the renderer then gets a copy in the colours and texture of the episode's
  // board.
  bool isBackground = false;
};

// The materials of the board. A normal label waits for the board's texture before the copy takes it, so a
// show may end on a later frame; of two shows under way, the one that ends last decides the look.
class ChangeBoardMaterialLevelLabeling : public ILevelLabeling, public Object {
 public:
  using Entries = std::vector<std::pair<std::string, MaterialBackground>>;

  void Add(Ref<Renderer> renderer, Entries entries) { _targets.emplace_back(renderer, std::move(entries)); }
  void OnShow(std::string_view label) override;

 private:
  Task<> Show(std::string label);
  // A copy of the material in the board's colours and texture.
  Task<Material> ChangeMaterials(Material material, const BoardBackgroundData* board);

  std::vector<std::pair<Ref<Renderer>, Entries>> _targets;
  const BoardBackgroundData* _boardData = nullptr;
};

// Gives each of its things its normal asset, or the variant that is named after that and the style, such as
// "season/banner_Xmas". Where there is no such variant the normal one serves.
template <class Thing, class Asset>
class ByNameLabelingKind : public ILevelLabeling {
 public:
  void Add(Ref<Thing> thing, Asset normal) { _targets.emplace_back(thing, std::move(normal)); }

  void OnShow(std::string_view style) final {
    for (const auto& [thing, normal] : _targets) {
      if (!thing || !normal) continue;
      const Asset variant = style == kNormal ? Asset() : FindVariant(normal, "_" + std::string(style));
      Apply(*thing, variant ? variant : normal);
    }
  }

 private:
  virtual Asset FindVariant(const Asset& normal, const std::string& suffix) const = 0;
  virtual void Apply(Thing& thing, const Asset& asset) const = 0;

  std::vector<std::pair<Ref<Thing>, Asset>> _targets;
};

// The picture of an image.
class ChangeSpriteByTagNameLevelLabeling : public ByNameLabelingKind<Image, Sprite> {
  Sprite FindVariant(const Sprite& normal, const std::string& suffix) const override;
  void Apply(Image& image, const Sprite& sprite) const override;
};

// The first picture of a particle system.
class ChangeFXSpriteByTagNameLevelLabeling : public ByNameLabelingKind<ParticleSystem, Sprite> {
  Sprite FindVariant(const Sprite& normal, const std::string& suffix) const override;
  void Apply(ParticleSystem& particles, const Sprite& sprite) const override;
};

// A renderer's shared material.
class ChangeMaterialByTagLevelLabeling : public ByNameLabelingKind<Renderer, Material> {
  Material FindVariant(const Material& normal, const std::string& suffix) const override;
  void Apply(Renderer& renderer, const Material& material) const override;
};

}  // namespace DifficultyLevelLabeling

#include "level/labeling/labeling_kinds.h"

#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "level/backgrounds/background_texture_loader.h"
#include "ui/widgets/text_settings.h"

namespace DifficultyLevelLabeling {

void ActivateSceneObjectLevelLabeling::Apply(Node& node, const bool& active) const { node.SetActive(active); }

void ChangeCameraColorLevelLabeling::Apply(Camera& camera, const Color& color) const {
  camera.background = color;
}

void ChangeOutlineColorLevelLabeling::Apply(Label& label, const Color& color) const {
  label.Paint().outlineColor = color;
}

void ChangeTextSettingsLevelLabeling::Apply(TextSettings& text, const ChangeTextSettings& style) const {
  text.SetTextStyle(style.fontStyle, style.outlineColor, style.color);
}

void ChangeSpriteLevelLabeling::Apply(Image& image, const ChangeSprite& change) const {
  if (change.sprite) image.SetSprite(change.sprite);
  image.SetColor(change.color);
}

void ChangeMaterialLevelLabeling::Apply(Renderer& renderer, const Material& material) const {
  renderer.SetMaterial(material);
}

void ChangeBoardMaterialLevelLabeling::Apply(Renderer& renderer, const MaterialBackground& change) const {
  renderer.SetMaterial(change.material);
  const BoardBackgroundData* board = GameData::Get().CurrentBoardBgData();
  if (!change.isBackground || !board) return;
  ShaderValues& values = renderer.OwnMaterial().Values();
  values.SetColor("_TintColor", board->BgColor());
  values.SetColor("_ShadowColor", board->BgShadowColor());
  if (const Texture& texture = GameData::Get().BgLoader().CurrentBoard())
    values.SetTexture("_MainTex", texture);
}

Sprite ChangeSpriteByTagNameLevelLabeling::FindVariant(const Sprite& normal,
                                                       const std::string& suffix) const {
  return Sprite::Find(normal.Key() + suffix);
}

void ChangeSpriteByTagNameLevelLabeling::Apply(Image& image, const Sprite& sprite) const {
  image.SetSprite(sprite);
}

Sprite ChangeFXSpriteByTagNameLevelLabeling::FindVariant(const Sprite& normal,
                                                         const std::string& suffix) const {
  return Sprite::Find(normal.Key() + suffix);
}

void ChangeFXSpriteByTagNameLevelLabeling::Apply(ParticleSystem& particles, const Sprite& sprite) const {
  std::vector<Sprite>& sprites = particles.Settings().sprites;
  if (sprites.empty()) sprites.emplace_back();
  sprites.front() = sprite;
}

Material ChangeMaterialByTagLevelLabeling::FindVariant(const Material& normal,
                                                       const std::string& suffix) const {
  return Material::Find(normal.Name() + suffix);
}

void ChangeMaterialByTagLevelLabeling::Apply(Renderer& renderer, const Material& material) const {
  renderer.SetMaterial(material);
}

}  // namespace DifficultyLevelLabeling

/*
 * Carries out the restyling once a label is known. The base templates' OnShow picks the value and
 * calls Apply, which writes it to the thing at once; the by-name kinds also supply FindVariant,
 * which OnShow asks first. The board's materials go their own way: a task walks the targets and
 * may wait for a texture.
 */
#include "level/labeling/labeling_kinds.h"

#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "level/backgrounds/background_texture_loader.h"
#include "look/text_settings.h"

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
  // An entry such as {.color = look::Purple} has no sprite, so the picture stays. The colour is
  // set either way: an entry with only a sprite gives the image Color's default.
  if (change.sprite) image.SetSprite(change.sprite);
  image.SetColor(change.color);
}

void ChangeMaterialLevelLabeling::Apply(Renderer& renderer, const Material& material) const {
  renderer.SetMaterial(material);
}

void ChangeBoardMaterialLevelLabeling::OnShow(std::string_view label) {
  // The task gets its own string, because the text behind the view may be gone before the task
  // ends.
  if (!_targets.empty()) Start(Show(std::string(label)));
}

Task<> ChangeBoardMaterialLevelLabeling::Show(std::string label) {
  const bool isNormal = label == kNormal;
  if (isNormal) _boardData = GameData::Get().CurrentBoardBgData();
  // Held locally so that this show keeps to one board even if a later show replaces _boardData
  // during a wait.
  const BoardBackgroundData* board = _boardData;
  // The loop runs over a copy, since an Add during a wait may grow _targets and invalidate its
  // iterators.
  for (const auto& [renderer, entries] : std::vector(_targets)) {
    const auto entry = std::ranges::find(entries, label, &Entries::value_type::first);
    if (entry == entries.end() || !renderer) continue;
    const MaterialBackground& change = entry->second;
    Material material = change.material;
    // Without a board chosen yet there are no colours to copy, so the material serves as it is.
    if (isNormal && change.isBackground && board) material = co_await ChangeMaterials(material, board);
    // Tested again, as the renderer may have gone during the wait.
    if (renderer) renderer->SetMaterial(material);
  }
}

Task<Material> ChangeBoardMaterialLevelLabeling::ChangeMaterials(Material material,
                                                                 const BoardBackgroundData* board) {
  const Texture own = material.Values().GetTexture("_MainTex");
  // The clone takes the changes, so the listed material keeps its own colours for the next show.
  const Material copy = material.Clone();
  copy.Values().SetColor("_TintColor", board->BgColor());
  copy.Values().SetColor("_ShadowColor", board->BgShadowColor());
  const Texture current = co_await GameData::Get().BgLoader().GetCurrentBoardAsync();
  copy.Values().SetTexture("_MainTex", current ? current : own);
  co_return copy;
}

// Starts from the normal sprite's key, not from the picture now shown, so suffixes do not pile up
// from style to style.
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
  // front() needs an element, so an empty list gets one. Any further sprites stay as they are.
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

/*
 * Keeps a sprite image and a ball mesh together and shows one of them, depending on the piece's
 * layers. Show sets both sides each time, so one icon can be reused for different pieces.
 */
#include "pieces/rendering/piece_icon.h"

#include "core/tuning/tuning.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "pieces/model/piece_definition.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/goal_ui_icons_settings.h"
#include "pieces/rendering/piece_layer_renderer.h"

namespace {

// A merge ball under a further layer does not count, and gets a sprite like the rest.
bool IsPlainBall(const PieceDefinition& definition) {
  return definition.GetAmountOfLayers() == 1 && definition.HasLayer(PieceLayerTypes::Merge);
}

}  // namespace

PieceIcon& PieceIcon::AddChild(Node& parent, float size) {
  const look::Widget picture = look::Icon(parent, "", size);
  PieceIcon& icon = picture.Add<PieceIcon>();
  icon._image = picture;
  icon._ball = ball_materials::AddBall(picture, "Ball");
  // Hidden until Show has decided between ball and sprite.
  icon._ball->GetNode().SetLocalScale(size).SetActive(false);
  return icon;
}

void PieceIcon::Show(const PieceDefinition& definition) {
  const bool isBall = IsPlainBall(definition);
  _ball->GetNode().SetActive(isBall);
  auto& icons = tuning::Get<GoalUIIconsSettings>("GoalUIIconsSettings");
  // A ball clears the sprite, or the one from an earlier Show would stay behind it.
  _image->SetSprite(isBall ? Sprite() : icons.GetSpriteByPieceDefinition(definition));
  if (!isBall) return;

  const PieceValue value = definition.GetPieceValue();
  const PieceRenderData& look = PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(value);
  _ball->SetMaterial(look.GetMaterial());
  SetBallColors(*_ball, look.MaterialProperties());
  // With the fruit skin the index is 0 whatever the tier.
  ball_materials::ShowNumber(*_ball, IsFruitReSkinEnabled() ? 0 : value.GetTierGlobal());
}

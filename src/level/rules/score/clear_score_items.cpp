/*
 * Build lays out the widgets and starts their clip, and Setup fills in the values. The award's
 * clip does not move the node itself but drives an offset, which OnLateFrame adds to the start
 * position. The combo cheer moves and fades in a group of its own, so GiveWay can fade the node
 * around it independently.
 */
#include "level/rules/score/clear_score_items.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "pieces/rendering/piece_icon.h"

void ClearScoreFeedbackItem::Build(Node& root) {
  const look::Widget row = look::Row(look::Widget(root), 6);
  _icon = PieceIcon::AddChild(row, 54);
  _comboIcon = look::Icon(row, "icons/sparkle", 54);
  _amountText = look::Title(row, "", 46);
  // The fade covers the last third of the climb: at 0.6 the offset is 220 of 330, and at 0.9 it is
  // full and the row has vanished.
  clips::Play(root, clips::PopIn(row, 0.2f)
                        .Track(*this, &ClearScoreFeedbackItem::_verticalPositionOffset,
                               {{0, 0}, {0.9f, 330, Ease::Linear}})
                        .Alpha(row, {{0.6f, 1}, {0.9f, 0}}));
}

void ClearScoreFeedbackItem::Setup(const ClearScoreUi::ClearScoreFeedbackInput& award, Vec3 startPos) {
  _icon->GetNode().SetActive(award.pieceDef.has_value());
  if (award.pieceDef) _icon->Show(*award.pieceDef);
  _comboIcon->SetActive(award.feedbackType == ClearScoreUi::FeedbackType::COMBO);
  _amountText->SetText(fmt::format("+{0}", award.score));
  _startPos = startPos;
  _verticalPositionOffset = 0;
}

void ClearScoreFeedbackItem::OnLateFrame() {
  // Worked out from the start position each time, so that the offset does not add up over the
  // frames.
  UiRect::Of(GetNode()).SetAnchoredPosition(Vec2(_startPos) + Vec2(0, _verticalPositionOffset));
}

void ClearScoreComboFeedbackItem::Build(Node& root) {
  // Left of the middle, beside the column of awards that rises under the score.
  const look::Widget cheer = look::Group(look::Widget(root), "Cheer").At(-110, 330).Rotate(4);
  const look::Widget title = look::Row(cheer, 4).At(0, 0);
  look::Title(title, "ID_SCORE_COMBO", 84).Tint(look::Gold);
  _comboStepsText = look::Title(title, "", 124).Tint(look::Gold);
  _scoreText = look::Title(cheer, "", 64).At(0, -100);
  clips::Play(root, clips::PopIn(cheer)
                        .Offset(cheer, {{0.3f, {0, 0, 0}}, {1.4f, {0, 110, 0}, Ease::InCubic}})
                        .Alpha(cheer, {{1.05f, 1}, {1.4f, 0}}));
}

void ClearScoreComboFeedbackItem::Setup(int steps, int score) {
  // A fade from GiveWay may still be running or have ended at 0. It is stopped before the alpha is
  // set, or it could go on lowering it.
  tween::KillAll(GetNode());
  GetNode().GetOrAdd<CanvasGroup>().SetAlpha(1);
  _comboStepsText->SetText(fmt::format("{0}", steps));
  _scoreText->SetText(fmt::format("+{0}", score));
}

void ClearScoreComboFeedbackItem::GiveWay() { tween::Fade(GetNode(), 0, 0.15f); }

#pragma once

#include "engine/scene/component.h"
#include "level/rules/score/clear_score_ui.h"

class Label;
class PieceIcon;

// A small "+10" with the icon of what earned it, which drifts up into the score.
class ClearScoreFeedbackItem : public Component {
 public:
  void Build(Node& root);
  // `startPos` is in the parent's space.
  void Setup(const ClearScoreUi::ClearScoreFeedbackInput& award, Vec3 startPos);
  void OnLateFrame() override;

 private:
  Ref<PieceIcon> _icon;
  Ref<Node> _comboIcon;
  Ref<Label> _amountText;
  float _verticalPositionOffset = 0;
  Vec3 _startPos{0};
};

// The cheer over the board for a chain of merges.
class ClearScoreComboFeedbackItem : public Component {
 public:
  void Build(Node& root);
  void Setup(int steps, int score);
  // Fades out at once, for a banner that takes the same place.
  void GiveWay();

 private:
  Ref<Label> _comboStepsText;
  Ref<Label> _scoreText;
};

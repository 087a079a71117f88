#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_definition.h"

class LevelHud;
class Label;
class ParticlesManager;

// The HUD's score. It shows each award popping up, and counts towards their total; the level's real score is
// the GameScoreSystem's.
class ClearScoreUi : public Component {
 public:
  enum class FeedbackType { PIECE = 0, COMBO = 1, END_GAME_SEQUENCE = 2 };

  struct ClearScoreFeedbackInput {
    FeedbackType feedbackType = FeedbackType::PIECE;
    std::optional<PieceDefinition> pieceDef;
    int score = 0;
  };

  // Adds the widget, 230 by 76, for the caller to place. Combos are shown in the middle of `hud`.
  static ClearScoreUi& AddTo(Node& parent, Node& hud);

  // The banners over the level, which the interface shows, cross where the combos cheer and have the last
  // word: each one that `bannersShown` sends makes the combos under way give way.
  void Init(Observable<> bannersShown = {});
  void Deinit() { _disposable.Clear(); }
  void Show();
  void Hide();

  int ScoreShown() const { return _scoreShown; }
  Vec3 TextPosition() const;
  // 1234 is "1 234".
  static std::string GetScoreString(int score);

  void OnCombo(int steps, int score);
  // Counts down by `score`.
  void OnEndGameSequenceStart(float timeRequiredToDecrease, int score);

  void SetScoreAndMoves(int score, int moves);
  void DEBUG_AddScoreFor3Stars();

  void OnFrame() override;

 private:
  void Build(Node& root, Node& hud);
  void OnLevelStarted();
  void GiveWayToBanner();
  void OnMerge(const PieceDefinition& pieceDef, int score);
  void Enqueue(ClearScoreFeedbackInput input);
  Task<> CountBy(int points, float duration);
  void RefreshText();
  Task<> ShowAward(ClearScoreFeedbackInput input);
  Task<> ShowCombo(int steps, int score);

  Ref<Node> _hudTransform;
  Ref<Label> _text;
  float _minimumTimeBetweenShowingFeedback = 0.1f;
  float _animatedIncrementInTextAnimationDuration = 0.2f;
  float _punchScaleFactor = 1.5f;
  float _punchScaleDuration = 0.5f;
  float _comboFeedbackAnimationDuration = 1.5f;
  Vec2 _feedbackSpawnPositionDownOffsetRange{0};
  Vec2 _feedbackwnSpawnPositionHorizontalOffsetRange{0};

  Ref<ParticlesManager> _particlesManager;
  SubscriptionGroup _disposable;
  TaskHandle _incrementScoreTextRoutine;
  TaskHandle _endGameSequenceRoutine;
  int _scoreShown = 0;
  int _desiredScoreToShow = 0;
  std::deque<ClearScoreFeedbackInput> _toAdd;
  std::vector<Ref<Node>> _combos;
  float _timer = 0;
};

/*
 * Feeds the HUD's score number. Award messages from the broker go into _toAdd, and OnFrame takes
 * them out one at a time, starting a popup and a count-up for each. A combo shows its cheer at
 * once, but its points join the same queue only after a delay. Two numbers carry the state:
 * _desiredScoreToShow is the total that the counts run towards, and _scoreShown is how far they
 * have got. Build has to come before Init, which writes to the label through OnLevelStarted.
 */
#include "level/rules/score/clear_score_ui.h"

#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/controller/level_hud.h"
#include "level/controller/level_snapshot.h"
#include "level/effects/particles_manager.h"
#include "level/level_messages.h"
#include "level/rules/score/clear_score_items.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/score/game_score_system.h"
#include "look/kit.h"

using namespace ClearScoreMessages;
using Orvalis::ServiceLocator;
using FeedbackKind = ParticlesManager::EClearScoreFeedbackType;

namespace {

constexpr float kFeedbackSeconds = 3;
constexpr double kTextRefreshSeconds = 0.03;

void PlaceUnder(Node& item, Node& parent) {
  item.SetParent(parent, Keep::Local);
  item.SetLocalScale(1).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalPosition(Vec3(0));
  UiRect::Of(item).SetAnchoredPosition(Vec2(0));
}

float RandomWithin(Vec2 range) { return rng::Cosmetic().Range(range.x, range.y); }

}  // namespace

ClearScoreUi& ClearScoreUi::AddTo(Node& parent, Node& hud) {
  Node& root = look::Group(parent, "ClearScore", {230, 76});
  ClearScoreUi& widget = root.Add<ClearScoreUi>();
  widget.Build(root, hud);
  return widget;
}

void ClearScoreUi::Build(Node& root, Node& hud) {
  _hudTransform = hud;
  look::Box(root, {}, look::FlatBox(look::Ink, 100)).Fill({.left = 20, .bottom = 6, .top = 6});
  look::Icon(root, "icons/star", 80).Pin(anchor::Left, -4, 2);
  _text = look::Title(root, "0", 44).Fill({.left = 76, .right = 16});
  _punchScaleFactor = 0.35f;
  // Left of the middle, clear of the swap offer under the counter's right end; one at a time, each well on
  // its way before the next, so that a chain of merges reads as a column of awards.
  _feedbackSpawnPositionDownOffsetRange = {455, 465};
  _feedbackwnSpawnPositionHorizontalOffsetRange = {-110, -80};
  _minimumTimeBetweenShowingFeedback = 0.3f;
}

void ClearScoreUi::Init(Observable<> bannersShown) {
  _particlesManager = ServiceLocator::GetService<ParticlesManager>();
  ServiceLocator::GetService<ClearScoreSystem>()->SetDependency(this);
  OnLevelStarted();

  // Without this, a second Init would leave two handlers for each message, and every award would
  // be queued twice.
  _disposable.Clear();
  _disposable.Add(broker::Subscribe<OnMergeMessage>(
      [this](const OnMergeMessage& message) { OnMerge(*message.pieceDef, message.scoreAdded); }));
  // The definition is copied into the queued entry, because the award may wait for many frames
  // while the message's pointer is good only during delivery.
  _disposable.Add(broker::Subscribe<OnBlockedRemovedMessage>([this](const OnBlockedRemovedMessage& message) {
    Enqueue({FeedbackType::PIECE, *message.pieceDef, message.scoreAdded});
  }));
  _disposable.Add(broker::Subscribe<OnComboMessage>(
      [this](const OnComboMessage& message) { OnCombo(message.steps, message.scoreAdded); }));
  _disposable.Add(broker::Subscribe<GlobalGameMessages::GameplayMessages::LevelStartedMessage>(
      [this] { OnLevelStarted(); }));
  _disposable.Add(bannersShown.Subscribe([this] { GiveWayToBanner(); }));
}

void ClearScoreUi::GiveWayToBanner() {
  // The list is emptied before the loop, so a combo is told once, even if giving way leads back
  // here. One that has ended by itself is gone or inactive by now and is skipped.
  for (const Ref<Node>& combo : std::exchange(_combos, {})) {
    if (combo && combo->IsActive()) combo->Get<ClearScoreComboFeedbackItem>()->GiveWay();
  }
}

void ClearScoreUi::Show() { GetNode().SetActive(true); }
void ClearScoreUi::Hide() { GetNode().SetActive(false); }

Vec3 ClearScoreUi::TextPosition() const { return _text->GetNode().Position(); }

// Counts and combos that are under way belong to the attempt before.
void ClearScoreUi::OnLevelStarted() {
  StopTasks();
  _scoreShown = 0;
  _desiredScoreToShow = 0;
  _toAdd.clear();
  _timer = 0;
  RefreshText();
}

// A special piece that merges shows the icon of a plain ball of its value.
void ClearScoreUi::OnMerge(const PieceDefinition& pieceDef, int score) {
  const auto& layers = pieceDef.PieceLayerDefinitions();
  const bool isBall = !layers.empty() && layers.back()->LayerType() == PieceLayerTypes::Merge;
  Enqueue({FeedbackType::PIECE, isBall ? pieceDef : PieceDefinition::Ball(pieceDef.GetPieceValue()), score});
}

void ClearScoreUi::OnCombo(int steps, int score) {
  // A combo without points gets no cheer either.
  if (score < 1) return;
  Start(ShowCombo(steps, score));
  // The points are held back for 1.5 seconds by default, so the number rises after the cheer and
  // not during it.
  CallAfter(_comboFeedbackAnimationDuration, [this, score] { Enqueue({FeedbackType::COMBO, {}, score}); });
}

void ClearScoreUi::Enqueue(ClearScoreFeedbackInput input) {
  // An award below 1 would take up a turn in the queue and punch the label for nothing.
  if (input.score >= 1) _toAdd.push_back(std::move(input));
}

void ClearScoreUi::OnFrame() {
  // The timer keeps falling below zero while nothing waits, so the first award after a pause shows
  // without delay. Three awards queued together then come out at about 0, 0.3 and 0.6 seconds, by
  // the gap set in Build.
  _timer -= frame::Delta();
  if (_timer > 0 || _toAdd.empty()) return;
  const ClearScoreFeedbackInput award = std::move(_toAdd.front());
  _toAdd.pop_front();
  _timer = _minimumTimeBetweenShowingFeedback;
  Start(ShowAward(award));
  // Stopping a count halfway loses no points, since its award is already in _desiredScoreToShow.
  // Stopped at 60 on the way to 100, with 50 more to add, the next count runs from 60 to 150.
  _incrementScoreTextRoutine.Stop();
  _incrementScoreTextRoutine = Start(CountBy(award.score, _animatedIncrementInTextAnimationDuration));
}

// Runs beside an award's count-up, which it leaves alone.
void ClearScoreUi::OnEndGameSequenceStart(float timeRequiredToDecrease, int score) {
  _endGameSequenceRoutine = Start(CountBy(-score, timeRequiredToDecrease));
}

// Moves the target first, then walks _scoreShown to it from wherever it stands. From 100 with 50
// points over 0.2 seconds, it has reached 125 after 0.1. The target is read again on each pass, so
// a change made by another count takes effect midway. With no duration, the first pass lands on
// the target.
Task<> ClearScoreUi::CountBy(int points, float duration) {
  const Subscription refreshing = timers::Every(kTextRefreshSeconds, [this] { RefreshText(); });
  const int start = _scoreShown;
  _desiredScoreToShow += points;
  for (float time = 0; _scoreShown != _desiredScoreToShow; time += frame::Delta()) {
    const float progress = duration > 0 ? time / duration : 1;
    _scoreShown = math::RoundToInt(math::Lerp(float(start), float(_desiredScoreToShow), progress));
    co_await NextFrame();
  }
  // The timed refresh may have last written the label just before the final step, so the end value
  // is written here.
  RefreshText();
  tween::PunchScale(_text->GetNode(), Vec3(_punchScaleFactor), _punchScaleDuration);
}

void ClearScoreUi::RefreshText() { _text->SetText(GetScoreString(_scoreShown)); }

std::string ClearScoreUi::GetScoreString(int score) {
  // There is a single gap, before the last three digits, which are padded with zeros: 12045 gives
  // "12 045" and 1234567 gives "1234 567".
  return score < 1000 ? std::to_string(score) : fmt::format("{} {:03}", score / 1000, score % 1000);
}

// The input is taken by value because the task outlives the caller's own award, which is gone once
// OnFrame returns.
Task<> ClearScoreUi::ShowAward(ClearScoreFeedbackInput input) {
  const Ref<Node> item =
      co_await _particlesManager->SpawnClearScoreFeedback(FeedbackKind::SOLO, Vec3(0), kFeedbackSeconds);
  // Without an item only the popup is missing; OnFrame starts the count-up separately.
  if (!item) co_return;
  PlaceUnder(*item, GetNode());
  const Vec3 start(RandomWithin(_feedbackwnSpawnPositionHorizontalOffsetRange),
                   -RandomWithin(_feedbackSpawnPositionDownOffsetRange), 0);
  item->Get<ClearScoreFeedbackItem>()->Setup(input, start);
}

Task<> ClearScoreUi::ShowCombo(int steps, int score) {
  const Ref<Node> item =
      co_await _particlesManager->SpawnClearScoreFeedback(FeedbackKind::COMBO, Vec3(0), kFeedbackSeconds);
  if (!item) co_return;
  PlaceUnder(*item, *_hudTransform);
  item->Get<ClearScoreComboFeedbackItem>()->Setup(steps, score);
  // Ended combos are dropped whenever a new one is added, which keeps the list from growing
  // through a long session.
  std::erase_if(_combos, [](const Ref<Node>& combo) { return !combo || !combo->IsActive(); });
  _combos.push_back(item);
}

// The score set is the one shown from now on: a count that was under way, or awards still waiting, would
// otherwise carry on from their own start towards their own total, and take the number away again.
void ClearScoreUi::SetScoreAndMoves(int score, int moves) {
  _incrementScoreTextRoutine.Stop();
  _endGameSequenceRoutine.Stop();
  _toAdd.clear();
  _scoreShown = score;
  _desiredScoreToShow = score;
  RefreshText();
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  LevelHud* hud = ServiceLocator::GetService<ClearScoreSystem>()->GetHudController();
  // Moves can only be taken away here: if no more than `moves` remain, the loop does not run.
  while (snapshot.RemainingMoves() > moves) {
    snapshot.MovePerformed();
    if (hud) hud->UpdateMoves();
  }
}

void ClearScoreUi::DEBUG_AddScoreFor3Stars() {
  FDebug::debug::Log("DEBUG_AddScoreFor3Stars");
  // Only the number on display changes, to the third star's threshold; the GameScoreSystem's score
  // stays as it was. The dot in place of the space lasts until the next RefreshText.
  _scoreShown = ServiceLocator::GetService<GameScoreSystem>()->GetStarPoints(2);
  _desiredScoreToShow = _scoreShown;
  std::string text = GetScoreString(_scoreShown);
  std::ranges::replace(text, ' ', '.');
  _text->SetText(text);
}

/*
 * Fills reward icons with a picture and an amount, and gathers them in a balloon that opens from a
 * tap on a prize. AddTo builds the balloon's nodes and rewinds its animation, OnStarted connects
 * the button, and SetupRewards fills the row. A click plays the animation forward and starts a
 * watch on touches that plays it back.
 */
#include "ui/rewards/reward_view.h"

#include "core/tuning/game_data.h"
#include "core/utils/string_extensions.h"
#include "economy/rewards/reward_definition.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/widgets/ui_button.h"

using _Game::Ui::Common::RewardView;

RewardView& RewardView::AddTo(Node& parent, float size) {
  const look::Widget icon = look::CountedIcon(parent, "", "", size);
  RewardView& view = icon.Add<RewardView>();
  view._rewardsSprite = icon;
  view._rewardAmount = icon;
  return view;
}

void RewardView::SetupReward(const RewardDefinition& reward) {
  _rewardsSprite->SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(reward.Type));
  _rewardAmount->SetTerm(StringExtensions::GetTextFromReward(reward, true));
}

RewardPreviewBalloon& RewardPreviewBalloon::AddTo(Node& prize, Vec2 side) {
  const look::Widget tip = look::Group(prize, "Balloon", {0, 0}).Straddle(side);
  RewardPreviewBalloon& balloon = tip.Add<RewardPreviewBalloon>();
  balloon._openButton = look::Widget(prize).Clickable();
  // A side of (0.5, 1) turns into (0.5, 0), the bubble's lower edge, and the offset becomes +30; a
  // side with y = 0 gives -30.
  const Vec2 toward = Vec2(1) - side;  // The bubble's tail, and its edge at the prize.
  balloon._rewardsRoot = look::Row(look::Bubble(tip, toward).Pin(toward, 0, (side.y * 2 - 1) * 30));
  balloon._showAnimation = tip.Add<TweenPlayer>().Use(clips::PopIn(tip));
  balloon._showAnimation->Rewind();
  return balloon;
}

void RewardPreviewBalloon::OnStarted() {
  _openButton->Init([this] { OnOpenButtonClicked(); });
}

// Views are added to those already in the row, so a second call extends the balloon.
void RewardPreviewBalloon::SetupRewards(const std::vector<RewardDefinition>& rewardDefs) {
  for (const RewardDefinition& reward : rewardDefs) RewardView::AddTo(*_rewardsRoot, 130).SetupReward(reward);
}

void RewardPreviewBalloon::OnOpenButtonClicked() {
  _showAnimation->PlayForward();
  _clickDisposable = timers::EveryFrame([this] {
    const std::optional<Touch> touch = input::FindTouch(0);
    if (!touch || touch->phase != TouchPhase::Began) return;
    _showAnimation->PlayBackward();
    // Ends the watch after one touch, so each opening is played back once.
    _clickDisposable.Dispose();
  });
}

/*
 * Builds and runs the duel's interface: the duel popup with its two sides, the welcome popup, the
 * home screen's button and the controller that opens them. The controller hands the duels screen
 * its data and callbacks, and the screen then starts the opponent search, a won turn, the end of
 * the duel or a plain turn. From there the animator keeps the time: events inside its clips come
 * back through a relay and change the face, pass the turn or grant the reward. Build has to run
 * before Init, because Init fills the widgets and triggers the states that Build made.
 */
#include "features/duels/duels_screens.h"

#include <algorithm>

#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "core/utils/time_utils.h"
#include "economy/main_screen/main_screen.h"
#include "economy/main_screen/panels/reward_panel.h"
#include "economy/settings/player_info_screen.h"
#include "economy/sheets/economy_records.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/async/timers.h"
#include "engine/async/waits.h"
#include "engine/base/rng.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/duels/duels_data.h"
#include "features/duels/duels_feature.h"
#include "features/sheets/feature_records.h"
#include "level/effects/haptic_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "publisher/ads/ad.h"
#include "ui/rewards/rewards_animation_inside_screen.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/ui_button.h"

namespace rcm = Halvex::Data::Remote::Config::Model;
using Halvex::Oskerle::Utils::TimeUtils::FormatTime;
using UiPackage::UiSystem;

namespace {

constexpr float kFadeTime = 0.5f;
// Handed to the cross-promotion canvas whenever it is shown again after a duel or a debug reward
// flight.
constexpr float kPromotionDelay = 1;
constexpr float kAvatarSize = 230;

// The animator's triggers.
constexpr char kPlayerTurn[] = "playerTurn";
constexpr char kOpponentTurn[] = "opponentTurn";
constexpr char kFindOpponent[] = "findOpponent";
constexpr char kPlayerWonTurn[] = "playerWonTurn";
constexpr char kOpponentWonTurn[] = "opponentWonTurn";
constexpr char kPlayerLost[] = "playerLost";
constexpr char kOpponentLost[] = "opponentLost";
// Unlike the steady turn states, these two play a single bump and then lead on into the turn state
// of the side that moves next.
constexpr char kPlayerToOpponent[] = "changeTurnPlayerToOpponent";
constexpr char kOpponentToPlayer[] = "changeTurnOpponentToPlayer";

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

// A moment already past counts as zero, so the text stops at zero and never shows a negative time.
std::string Countdown(int64_t seconds) { return FormatTime(double(std::max<int64_t>(seconds, 0)), 2, true); }

// Takes what follows the last slash, so "avatars/avatarFace7" gives "avatarFace7". A key with no
// slash comes back whole, since rfind then returns npos and adding 1 wraps it to 0.
std::string NameOf(const Sprite& sprite) {
  const std::string& key = sprite.Key();
  return key.substr(key.rfind('/') + 1);
}

}  // namespace

// ---- The clips' relay ----

void DuelsScreenAnimatorHandler::Init(Action changeAvatar, Action opponentAvatar, Action revealCompleted,
                                      Action changeTurn, Action giveReward) {
  // The clips are bound to this object's methods while the screen is being built, but what those
  // methods should run is known only at the screen's Init. Keeping the actions here lets the clips
  // be made first and the actions be replaced later.
  _changeAvatar = std::move(changeAvatar);
  _opponentAvatar = std::move(opponentAvatar);
  _revealCompleted = std::move(revealCompleted);
  _changeTurn = std::move(changeTurn);
  _giveReward = std::move(giveReward);
}

// ---- A side of the duel ----

DuelsAvatar& DuelsAvatar::AddTo(Node& parent, std::string name, Vec2 outer) {
  // The side is a component on its own column, with the face on top and the countdown below. The
  // outer argument is the anchor on the edge away from the other side: the left one for the
  // player, the right one for the opponent.
  const look::Widget column = look::Column(parent, 78).Named(std::move(name));
  DuelsAvatar& side = column.Add<DuelsAvatar>();
  const look::Widget stage = look::Group(column, "Face", Vec2(kAvatarSize));
  side._avatar = Avatar::AddTo(stage, kAvatarSize, true);

  // On the face's outer side, where it leaves the duel's heading above in sight and nothing of the screen
  // is drawn over it.
  const look::Widget bubble =
      look::Bubble(stage, Vec2(1) - outer).Size(150).Pin(outer, (outer.x * 2 - 1) * 110, 40).Named("Emote");
  side._emoteSprite = look::Icon(bubble, "", 104);
  side._emoteAnimator = bubble.Add<Animator>();
  // The first state added, and the one the bubble returns to after each emote.
  side._emoteAnimator->State("Hidden", clips::Hidden(bubble));
  // The bubble pops in over 0.3 s, wiggles until 0.8 s, stays, and starts to pop out at 2.2 s.
  // Then leads back to the hidden state, so the same trigger can show the next emote.
  side._emoteAnimator
      ->State("Show", clips::PopIn(bubble, 0.3f)
                          .Add(clips::Wiggle(bubble, 10, 0.5f), 0.3f)
                          .Add(clips::PopOut(bubble, 0.25f), 2.2f))
      .OnTrigger("show")
      .Then("Hidden");

  const look::Widget timer = look::TimerPill(column).Named("Countdown");
  // The pill serves twice: as the node whose group is faded and as the label that takes the text.
  side._timerCanvasGroup = timer;
  side._countdownLbl = timer;
  // Transparent from the start, so that no empty countdown is seen before ShowTimer asks for one.
  timer.GetNode().GetOrAdd<CanvasGroup>().SetAlpha(0);
  return side;
}

void DuelsAvatar::Init(int64_t expiry, Sprite picture, std::string name) {
  // An Init puts away a bubble that may still be showing from before.
  if (_emoteAnimator) _emoteAnimator->Play("Hidden");
  _turnExpirationTimeStampSecs = expiry;
  // The face gets no click action and its button is switched off just below, because here the
  // avatar only shows who is playing.
  _avatar->Init(std::move(picture), std::move(name), false, false, nullptr);
  _avatar->DisableButton();
}

// Shows or hides the countdown, and refreshes it each second only while it is shown. The expiry
// must be set beforehand, through Init or SetTurnTime, as the text is worked out from it here at
// once.
void DuelsAvatar::ShowTimer(bool active, bool doAnim) {
  if (!_timerCanvasGroup) return;
  CanvasGroup& group = _timerCanvasGroup->GetOrAdd<CanvasGroup>();
  // A fade still running would go on writing its own alpha over the one set below.
  tween::KillAll(_timerCanvasGroup);
  const float alpha = active ? 1.f : 0.f;
  if (doAnim) {
    tween::Fade(_timerCanvasGroup, alpha, kFadeTime);
  } else {
    group.SetAlpha(alpha);
  }
  _timerShown = active;
  if (!active) {
    // Letting go of the timer's handle ends the refresh of a label nobody sees.
    _disposable = {};
    return;
  }
  // Writes the text now, so that the pill does not show an old time until the first tick.
  RefreshCountdown();
  _disposable = timers::Every(1, [this] { RefreshCountdown(); });
}

void DuelsAvatar::RefreshCountdown() {
  if (_countdownLbl) _countdownLbl->SetText(Countdown(GetTurnRemainingTime()));
}

// The expiry is a moment in game time, in seconds. With an expiry of 1000, a clock at 940 gives 60
// and a clock at 1010 gives 0.
int DuelsAvatar::GetTurnRemainingTime() const {
  return int(std::max<int64_t>(_turnExpirationTimeStampSecs - Now(), 0));
}

void DuelsAvatar::ShowEmoteTooltip(const Sprite& picture) {
  SoundsSystem::Play("duel_emoji_sent");
  // The picture is set before the trigger, or the bubble would open on the previous emote.
  _emoteSprite->SetSprite(picture);
  _emoteAnimator->SetTrigger("show");
}

void DuelsAvatar::SetImage(Sprite picture) { _avatar->SetImage(std::move(picture)); }
void DuelsAvatar::SetName(std::string name) { _avatar->SetName(std::move(name)); }
const Sprite& DuelsAvatar::Picture() const { return _avatar->AvatarSprite(); }

// ---- The challenge ----

void DuelsChallengePanel::Build(Node& root) {
  // Lays the challenge out as a row: the goal's picture on the left, with its text and progress
  // bar stacked to the right.
  const look::Widget card =
      look::Card(look::Widget(root), {look::kPopupContentWidth, 210}).AsRow(24).Padding(24);
  _challengeImage = look::Icon(card, "", 150);
  const look::Widget column = look::Column(card, 14);
  _goalTypeLbl = look::Text(column, "", look::kHeadingSize);
  const look::Widget bars = look::Group(column, "Bars", {540, 68});
  const look::ProgressParts player = look::ProgressBar(bars, {540, 68}, look::Green);
  const look::ProgressParts opponent = look::ProgressBar(bars, {540, 68}, look::Red);
  _playerBarSprite = player.root;
  _opponentBarSprite = opponent.root;
  // The player's bar is the one in use. SetProgress and CompleteAnimation work on this fill alone,
  // whichever side has the turn.
  _progressBar = player.fill;
  _progressBarLbl = player.label;
  // Both bars share one fill and label; the colour says whose turn it is.
  opponent.fill->SetActive(false);
  opponent.label->SetActive(false);
  _opponentBarSprite->SetActive(false);
}

void DuelsChallengePanel::Init(bool playerTurn, const std::string& goalText, const Sprite& goalSprite,
                               int current, int total) {
  _playerBarSprite->SetActive(true);
  // The turn is told by recolouring the same fill, green for the player and red for the opponent,
  // rather than by swapping bars.
  _progressBar->SetColor(playerTurn ? look::Green : look::Red);
  _challengeImage->SetSprite(goalSprite);
  // A goal without a picture hides the icon's node, so no blank square is left in the row.
  _challengeImage->GetNode().SetActive(bool(goalSprite));
  SetProgress(current, total, false);
  _goalTypeLbl->SetTerm(goalText, std::to_string(total));
}

// Progress beyond the goal is cut to it, so 12 of 10 reads "10 / 10" with a full bar. A total of
// zero gives an empty bar instead of a division by zero. The label changes at once even when the
// fill is animated.
void DuelsChallengePanel::SetProgress(int current, int total, bool animated) {
  current = std::min(current, total);
  _progressBarLbl->SetText(fmt::format("{0} / {1}", current, total));
  const float fill = total > 0 ? float(current) / float(total) : 0.f;
  // Ends an earlier fill, which would otherwise pull the bar back towards its old target.
  tween::KillAll(_progressBar);
  if (animated) {
    tween::Fill(_progressBar, fill, 0.25f);
  } else {
    _progressBar->SetFillAmount(fill);
  }
}

// Plays the bar's last stretch for show, whatever the progress was: it jumps to three quarters,
// holds for 0.5 s, and is full 0.8 s after the call. The label is left as SetProgress wrote it.
void DuelsChallengePanel::CompleteAnimation() {
  tween::KillAll(_progressBar);
  _progressBar->SetFillAmount(0.75f);
  tween::Fill(_progressBar, 1, 0.3f).Delay(0.5f);
}

// ---- An emoji ----

void DuelsEmoji::Build(Node& root) {
  const look::Widget button =
      look::Box(look::Widget(root).Size(132), Vec2(132), look::CardBox(look::Cream, 40)).Named("Emoji");
  _button = button.Clickable();
  _image = look::Icon(button, "", 96);
}

void DuelsEmoji::Init(Sprite picture, std::function<void(DuelsEmoji&)> onButton) {
  // The callback receives the emoji itself, so one handler can serve the whole row and read the
  // picture from whichever was clicked.
  _onButton = std::move(onButton);
  SetImage(std::move(picture));
  _button->Init([this] {
    // Guards against an emoji that was given no handler.
    if (_onButton) _onButton(*this);
  });
}

const Sprite& DuelsEmoji::EmojiSprite() const { return _image->GetSprite(); }
void DuelsEmoji::SetImage(Sprite picture) { _image->SetSprite(std::move(picture)); }
void DuelsEmoji::DisableButton() { _button->SetInteractable(false); }

// ---- The screen ----

void DuelsScreen::Build(Node& root) {
  // Creates the whole popup from top to bottom, then the animator's states. Nothing here depends
  // on the duel: texts, pictures and callbacks arrive in Init.
  const look::PopupParts popup = BuildPopup(root, "ID_DUELS_TITLE", look::Purple);
  _closeButton = popup.close;
  _infoButton =
      look::RoundButton(popup.window, "Info", look::Blue, "icons/info", 112).Pin(anchor::TopLeft, 30, -30);

  _challengeLbl = look::Text(popup.body, "", look::kHeadingSize, look::Purple);

  const look::Widget stage = look::Group(popup.body, "Stage", {look::kPopupContentWidth, 420});
  const look::Widget sides = look::Row(stage, 120).Fill();
  _playerAvatar = DuelsAvatar::AddTo(sides, "Player", anchor::Left);
  look::Icon(stage, "duels/vs", 150).At(0, 60);
  _opponentAvatar = DuelsAvatar::AddTo(sides, "Opponent", anchor::Right);

  // The search's scroll of faces, over the opponent's side while it runs.
  const look::Widget scroll = look::Box(stage, {300, 380}, look::CardBox(look::Gold, 50))
                                  .At(195, 20)
                                  .AsColumn(16)
                                  .Padding(20)
                                  .Named("Reveal")
                                  .Hidden();
  _scrollImage = look::Icon(scroll, "", 220);
  _scrollOpponentLbl = look::Title(scroll, "", look::kCaptionSize);

  // The moments of the duel, over the stage.
  const look::Widget outcome = look::Group(stage, "Outcome", {look::kPopupContentWidth, 180}).At(0, -150);
  // This title and the others in the outcome group start hidden and share one place. Each is
  // turned on by the clip of its own outcome.
  const look::Widget playerDone =
      look::Title(outcome, "ID_DUELS_CHALLENGE_COMPLETE", look::kTitleSize, look::Green).Hidden();
  _opponentChallengeCompletedLbl = look::Title(outcome, "", look::kHeadingSize, look::Red).Hidden();
  _loseLbl = look::Title(outcome, "", look::kTitleSize, look::Red).Hidden();
  const look::Widget won = look::Title(outcome, "ID_DUELS_USER_WINS", look::kTitleSize, look::Green).Hidden();
  const look::Widget wonRays = look::Rays(won, 520);

  // The panel is a component on the popup's body and builds its card there too, so the card takes
  // its place in the body's column between the stage and the prize.
  _challengePanel = look::Widget(popup.body).Add<DuelsChallengePanel>();
  _challengePanel->Build(popup.body.GetNode());

  constexpr float kPrizeSpacing = 24;
  constexpr Vec2 kRewardSize{220, 150};
  const look::Widget prize = look::Row(popup.body, kPrizeSpacing).Named("Prize");
  // The words shrink rather than push the row past the card's edges.
  look::Text(prize, "ID_DUELS_EACH_TURN", look::kBodySize, look::Brown)
      .Width(look::kPopupContentWidth - kPrizeSpacing - kRewardSize.x);
  const look::Widget rewardButton =
      look::Box(prize, kRewardSize, look::CardBox(look::Sand, 40)).Named("RewardInfo");
  _rewardInfoButton = rewardButton.Clickable();
  _rewardPanel = RewardPanel::AddTo(rewardButton, 110);
  // Shows what each further turn adds to the prize. It hangs from the reward button and stays off
  // until that button is pressed.
  _rewardTooltipPanel = RewardPanel::AddTo(look::Widget(rewardButton).GetNode(), 90);
  look::Widget(_rewardTooltipPanel->GetNode()).Pin(anchor::Top, 0, 110);
  _rewardTooltipPanel->GetNode().SetActive(false);
  _rewardsAnimationInsideScreen = root.Add<RewardsAnimationInsideScreen>();

  // Left empty here. OnChangeTurn fills it with emojis once a turn has been won.
  _scrollParent = look::Row(popup.body, 18).Named("Emojis");

  const look::Widget rv = look::Button(popup.footer, "ExtraTime", look::Blue, "", "icons/video").Width(380);
  _rvExtraTimeButton = rv.GetNode().GetOrAdd<UiPackage::RvButton>();
  _rvExtraTimeButton->SetRvType(RvType::DuelsExtraTime);
  _rvExtraTimeButton->aDName = ADName::fast_mfzs;
  _rvExtraTimeLbl = rv;
  _continueButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE").Width(380);

  // The relay has to exist before the clips, since their events are bound to it as they are made.
  _animatorHandler = root.Add<DuelsScreenAnimatorHandler>();
  DuelsScreenAnimatorHandler& relay = *_animatorHandler;
  _animator = root.Add<Animator>();
  // The clips move the faces rather than the whole sides, so the names and timers hold still.
  Node& player = _playerAvatar->GetAvatar().GetNode();
  Node& opponent = _opponentAvatar->GetAvatar().GetNode();
  _animator->State("Idle");
  // The search runs for about 3.3 s: random faces up to 2 s, the real opponent at 2.4 s, the
  // scroll closing from 3 s, and the handover to the first turn at the end.
  Clip search = clips::PopIn(scroll, 0.3f);
  // Turns the scroll on for the clip, and off only once its pop-out, from 3.0 to 3.25 s, is over.
  search.Active(scroll, {{0, true}, {3.25f, false}});
  // Eight steps a quarter of a second apart, the first at 0.25 s and the last at 2 s. Each bumps
  // the scroll and draws another face.
  for (int step = 1; step <= 8; ++step) {
    const float at = 0.25f * float(step);
    search.Add(clips::Bump(scroll, 0.08f, 0.2f), at)
        .Event(at, relay, &DuelsScreenAnimatorHandler::ChangeAvatarEvent);
  }
  // The 0.4 s after the last random face is a short pause before the recorded opponent replaces
  // it. RevealCompleted comes after the scroll is gone, so the turn's own state does not cut the
  // search short.
  search.Event(2.4f, relay, &DuelsScreenAnimatorHandler::OpponentAvatarEvent)
      .Add(clips::Bump(scroll, 0.25f, 0.35f), 2.4f)
      .Add(clips::PopOut(scroll, 0.25f), 3.0f)
      .Add(clips::Bump(opponent, 0.2f, 0.3f), 3.1f)
      .Event(3.3f, relay, &DuelsScreenAnimatorHandler::RevealCompleted);
  _animator->State(kFindOpponent, std::move(search)).OnTrigger(kFindOpponent);
  // The face of the side whose turn it is pulses gently. This is the state the screen rests in
  // between moments.
  _animator->State(kPlayerTurn, clips::Pulse(player, 0.05f, 1.2f)).OnTrigger(kPlayerTurn);
  _animator->State(kOpponentTurn, clips::Pulse(opponent, 0.05f, 1.2f)).OnTrigger(kOpponentTurn);
  // The turn is passed at 0.9 s, while the title is still up, and the title then leaves from 1.8
  // s. The event must stay earlier than the one second that WonTurnRoutine waits after setting the
  // trigger.
  _animator
      ->State(kPlayerWonTurn, clips::PopIn(playerDone, 0.3f)
                                  .Active(playerDone, {{0, true}, {2.05f, false}})
                                  .Add(clips::Bump(player, 0.2f, 0.3f), 0.1f)
                                  .Event(0.9f, relay, &DuelsScreenAnimatorHandler::ChangeTurn)
                                  .Add(clips::PopOut(playerDone, 0.25f), 1.8f))
      .OnTrigger(kPlayerWonTurn);
  // Mirrors the player's clip, with the title that names the opponent and a bump on the opponent's
  // face.
  _animator
      ->State(kOpponentWonTurn,
              clips::PopIn(_opponentChallengeCompletedLbl->GetNode(), 0.3f)
                  .Active(_opponentChallengeCompletedLbl->GetNode(), {{0, true}, {2.05f, false}})
                  .Add(clips::Bump(opponent, 0.2f, 0.3f), 0.1f)
                  .Event(0.9f, relay, &DuelsScreenAnimatorHandler::ChangeTurn)
                  .Add(clips::PopOut(_opponentChallengeCompletedLbl->GetNode(), 0.25f), 1.8f))
      .OnTrigger(kOpponentWonTurn);
  // The losing title is turned on and never off, as the duel ends here. The heading fades away,
  // the player's face shakes, and the event at 1 s ends the duel and settles the prize.
  _animator
      ->State(kPlayerLost, clips::PopIn(_loseLbl->GetNode(), 0.35f)
                               .Active(_loseLbl->GetNode(), {{0, true}})
                               .Add(clips::FadeOut(_challengeLbl->GetNode(), 0.25f))
                               .Add(clips::Shake(player, 24, 0.4f), 0.2f)
                               .Event(1.0f, relay, &DuelsScreenAnimatorHandler::GiveRewardsEvent))
      .OnTrigger(kPlayerLost);
  // The rays sit inside the winning title and so become visible with it, but they pop in a moment
  // later.
  Node& rays = wonRays.GetNode();
  _animator
      ->State(kOpponentLost, clips::PopIn(won, 0.35f)
                                 .Active(won, {{0, true}})
                                 .Add(clips::FadeOut(_challengeLbl->GetNode(), 0.25f))
                                 .Add(clips::PopIn(rays, 0.4f), 0.1f)
                                 .Add(clips::Shake(opponent, 24, 0.4f), 0.2f)
                                 .Event(1.0f, relay, &DuelsScreenAnimatorHandler::GiveRewardsEvent))
      .OnTrigger(kOpponentLost);
  _animator->State(kPlayerToOpponent, clips::Bump(opponent, 0.25f, 0.35f))
      .OnTrigger(kPlayerToOpponent)
      .Then(kOpponentTurn);
  _animator->State(kOpponentToPlayer, clips::Bump(player, 0.25f, 0.35f))
      .OnTrigger(kOpponentToPlayer)
      .Then(kPlayerTurn);
}

// Keeps pointers to the game data, the duel's data, the opponent and the rewards, so these must
// outlive the screen. The steps below run in a fixed order: members first, then buttons and relay,
// then texts, and last the opening state, which reads all of these.
void DuelsScreen::Init(GameData& gameData, const SettingsData& settingsData, DuelsData& duelsData,
                       IDuelsOpponent& duelsOpponent, bool wonTurn, bool lostTurn,
                       const rcm::RCM_DuelsRewards* duelsRewards, DuelsChallengeData* duelsChallengeData,
                       int challengeIndex, int extraTime, std::vector<Sprite> avatarImages,
                       std::vector<Sprite> emoteImages, Action changeTurnCallback,
                       GiveRewardsCallback giveRewardsCallback, Action infoCallback, Action continueCallback,
                       std::function<void(const std::string&)> emojiSentCallback) {
  _gameData = &gameData;
  _duelsData = &duelsData;
  _duelsOpponent = &duelsOpponent;
  _duelsRewards = duelsRewards;
  _extraTime = extraTime;
  _avatarImages = std::move(avatarImages);
  _emoteImages = std::move(emoteImages);
  _changeTurnCallback = std::move(changeTurnCallback);
  _giveRewardsCallback = std::move(giveRewardsCallback);
  _continueCallback = std::move(continueCallback);
  _emojiSentCallback = std::move(emojiSentCallback);

  const Sprite playerPicture = gameData.GetAvatarSprite(settingsData.PlayerAvatar());
  const DuelsOpponentData& opponent = duelsOpponent.GetData();
  const Sprite opponentPicture = gameData.GetAvatarSprite(opponent.OpponentAvatar());

  _rvExtraTimeButton->Init([this] { OnExtraTimeButton(); });
  _closeButton->Init([this] { OnCloseButton(); });
  _continueButton->Init([this] { OnCloseButton(); });
  _rewardInfoButton->Init([this] { OnRewardInfoButton(); });
  _infoButton->Init(std::move(infoCallback));

  // The order of the actions must match the relay's own: change of avatar, opponent, reveal
  // completed, change of turn, reward.
  _animatorHandler->Init([this] { OnChangeAvatarRevealAnimation(); }, [this] { OnSetOpponent(); },
                         [this] { OnRevealOpponentCompleted(); }, [this] { OnChangeTurn(); },
                         [this] { OnGiveRewards(); });

  // A player who has not chosen a name yet is shown as the translated "you".
  const std::string playerName = settingsData.PlayerName().empty()
                                     ? localization::Translate("ID_DUELS_YOU")
                                     : SettingsData::ShownName(settingsData.PlayerName());
  _playerAvatar->Init(duelsData.TurnExpirationTimeStampSecs(), playerPicture, playerName);
  _opponentAvatar->Init(opponent.OpponentTurnExpirationTimeStampSecs(), opponentPicture,
                        opponent.OpponentName());

  SetupRewards(challengeIndex);
  SetupChallenge(duelsChallengeData);
  SetupExtraTimeRV(extraTime);
  SetOpponentTexts();
  // Goes last, since it starts clips and routines that use what was set up above. A duel that has
  // not started yet opens with the search for an opponent.
  ShowInitialState(wonTurn, lostTurn, !duelsData.IsEventHasStarted());
  AD::DelayOpenPlaque(ADName::sign_game, 1);
}

// Works out the prize for the current challenge and shows it. The first call puts the amount up
// directly, while a later one starts from the amount shown so far and counts to the new one.
// Without a reward record the panel stays as it was.
void DuelsScreen::SetupRewards(int challengeIndex) {
  // Read before the current reward is overwritten below. Zero marks the first call, for which
  // there is nothing to count from.
  _oldRewardAmount = _hasReward ? _currentReward.Amount : 0;
  if (!_duelsRewards || !_duelsRewards->reward) return;
  _currentReward = RewardDefinition(*_duelsRewards->reward);
  // The prize grows with each challenge: a base of 100 with an increase of 50 gives 100 at index 0
  // and 200 at index 2.
  _currentReward.Amount = _duelsRewards->reward->amount + _duelsRewards->rewardIncrease * challengeIndex;
  _hasReward = true;
  _newRewardAmount = _currentReward.Amount;
  const Sprite icon =
      _gameData ? _gameData->GetIconRewardsData().GetIconByType(_currentReward.Type) : Sprite();
  RewardDefinition shown = _currentReward;
  // The panel opens on the old amount, so that the count started below has no jump at its
  // beginning.
  if (_oldRewardAmount > 0) shown.Amount = _oldRewardAmount;
  _rewardPanel->Init(icon, shown, false);
  // The tooltip carries the increase alone, not the sum reached so far.
  _rewardTooltipPanel->Init(icon, RewardDefinition(_currentReward.Type, _duelsRewards->rewardIncrease), true);
  if (_oldRewardAmount > 0) Start(RewardCountUp(_oldRewardAmount, _newRewardAmount));
}

// The heading is refreshed even without a challenge record, as it depends only on whose turn it
// is. The panel needs the record and otherwise keeps its content.
void DuelsScreen::SetupChallenge(DuelsChallengeData* record) {
  SetTurnChallengeTexts();
  if (!record) return;
  _challengePanel->Init(_duelsData->IsPlayerTurn(), record->GoalText(), record->GoalSprite(),
                        record->GetProgress(), record->GoalTotal());
}

void DuelsScreen::SetTurnChallengeTexts() {
  if (_duelsData->IsPlayerTurn()) {
    _challengeLbl->SetTerm("ID_DUELS_CHALLENGE_PLAYER");
  } else {
    _challengeLbl->SetTerm("ID_DUELS_USER_CHALLENGES_YOU", _duelsOpponent->GetData().OpponentName());
  }
}

void DuelsScreen::SetupExtraTimeRV(int extraTime) {
  // The button's text takes whole hours from a time in seconds, so 7200 shows as 2.
  _rvExtraTimeLbl->SetTerm("ID_DUELS_EXTRA_TIME", std::to_string((extraTime / 3600) % 24));
}

void DuelsScreen::SetOpponentTexts() {
  const std::string& name = _duelsOpponent->GetData().OpponentName();
  // Both of these are prepared ahead, though hidden, so the outcome clips only have to show them.
  _loseLbl->SetTerm("ID_DUELS_OPPONENT_WINS", name);
  _opponentChallengeCompletedLbl->SetTerm("ID_DUELS_OPPONENT_CHALLENGE_COMPLETE", name);
}

void DuelsScreen::ShowPlayerTurn() { ShowPlayerTurn(_duelsData->IsPlayerTurn()); }

// Gives the running clock to one side and fades out the other's. Extra time can be asked for only
// while the player's own clock runs.
void DuelsScreen::ShowPlayerTurn(bool playerTurn) {
  _rvExtraTimeButton->GetNode().SetActive(playerTurn);
  _playerAvatar->ShowTimer(playerTurn, true);
  _opponentAvatar->ShowTimer(!playerTurn, true);
}

// A turn always shows the opponent of the record, even where the search's clip was left before its reveal:
// the search's last random face and name never stay on the screen.
void DuelsScreen::PlayNormalTurn() {
  // An opponent with no name has not been recorded yet, so the look already on the screen is kept.
  if (_duelsOpponent && !_duelsOpponent->GetData().OpponentName().empty()) OnSetOpponent();
  _animator->SetTrigger(_duelsData->IsPlayerTurn() ? kPlayerTurn : kOpponentTurn);
}

// The record is extended first, and the avatar then takes the new expiry from it. ShowTimer comes
// last because it rewrites the countdown at once.
void DuelsScreen::OnExtraTimeButton() {
  _duelsData->AddExtraTime(_extraTime);
  _duelsData->SaveToFileLater();
  _playerAvatar->SetTurnTime(_duelsData->TurnExpirationTimeStampSecs());
  _playerAvatar->ShowTimer(true, false);
}

// Only the clip applies a turn's outcome, and a screen closed before it would open again at once with the
// same outcome, as though Continue did nothing: a close asked for meanwhile waits for the outcome.
void DuelsScreen::OnCloseButton() {
  // Only notes the request. SettleOutcome calls this method again once the outcome is through.
  if (_outcomePending) {
    _closeWhenSettled = true;
    return;
  }
  // The callback is taken out of its member as it is handed over, so a second press cannot run it
  // again.
  UiSystem::CloseScreen(*this, std::exchange(_continueCallback, nullptr));
}

void DuelsScreen::SettleOutcome() {
  // Has to be cleared before the postponed close is tried, or OnCloseButton would see an outcome
  // still pending and put the request off again. Calling this twice does no harm: the second call
  // finds no request left.
  _outcomePending = false;
  if (std::exchange(_closeWhenSettled, false)) OnCloseButton();
}

void DuelsScreen::OnRewardInfoButton() { _rewardTooltipPanel->ShowRewardTooltip(); }

void DuelsScreen::UpdateTurnNChallenge(DuelsChallengeData* record, int challengeIndex) {
  SetupChallenge(record);
  SetupRewards(challengeIndex);
}

void DuelsScreen::UpdatePlayerAvatar(const Sprite& picture) { _playerAvatar->SetImage(picture); }
void DuelsScreen::UpdatePlayerName(const std::string& name) { _playerAvatar->SetName(name); }

// Chooses the opening of the screen. A search comes before any outcome, and a win comes before a
// loss if both are set.
void DuelsScreen::ShowInitialState(bool won, bool lost, bool showMatchMaking) {
  if (showMatchMaking) {
    _rvExtraTimeButton->GetNode().SetActive(_duelsData->IsPlayerTurn());
    // Neither clock is shown during the search. OnRevealOpponentCompleted brings up the right one
    // afterwards.
    _playerAvatar->ShowTimer(false, false);
    _opponentAvatar->ShowTimer(false, false);
    // Draws a first face now, because the clip's own first change comes only after 0.25 s and the
    // scroll would be blank until then.
    OnChangeAvatarRevealAnimation();
    _animator->SetTrigger(kFindOpponent);
    return;
  }
  ShowPlayerTurn();
  if (won) {
    Start(WonTurnRoutine());
  } else if (lost) {
    // The side that holds the turn is the one that loses, so the player's turn here means the
    // player lost.
    Start(DuelEndRoutine(_duelsData->IsPlayerTurn()));
  } else {
    PlayNormalTurn();
  }
}

// A new face at each step of the search, never the one just shown.
void DuelsScreen::OnChangeAvatarRevealAnimation() {
  if (_avatarImages.empty() || !_gameData) return;
  // The loop below draws again while the pick equals the face now on the opponent's side. It gives
  // up after 16 tries, so a list that holds the same picture several times cannot keep it running.
  Sprite picture = rng::Pick(_avatarImages);
  // With a single picture there is nothing else to draw.
  for (int tries = 0; _avatarImages.size() > 1 && picture == _opponentAvatar->Picture() && tries < 16;
       ++tries)
    picture = rng::Pick(_avatarImages);
  const std::string name = _gameData->GetRandomOpponentName();
  SetOpponentLook(picture, name);
  // The haptics service may be absent, and the search then goes on without it.
  if (const auto haptics = Orvalis::ServiceLocator::GetService<HapticManager>())
    haptics->ApplyHaptic(HapticManager::HapticDuration::UICounter);
  SoundsSystem::Play("duel_opponent_selection");
}

// Writes the same face and name to the opponent's side and to the scroll that covers it, so
// nothing changes when the scroll pops out.
void DuelsScreen::SetOpponentLook(const Sprite& picture, const std::string& name) {
  _opponentAvatar->SetImage(picture);
  _opponentAvatar->SetName(name);
  _scrollImage->SetSprite(picture);
  _scrollOpponentLbl->SetText(name);
}

void DuelsScreen::OnSetOpponent() {
  const DuelsOpponentData& opponent = _duelsOpponent->GetData();
  // The record keeps the bare name of the picture while the sprites carry a path, so names are
  // compared without it. If no picture matches, the one already on the opponent's side stays and
  // only the name is corrected.
  const auto face = std::ranges::find_if(
      _avatarImages, [&](const Sprite& picture) { return NameOf(picture) == opponent.OpponentAvatar(); });
  SetOpponentLook(face != _avatarImages.end() ? *face : _opponentAvatar->Picture(), opponent.OpponentName());
  SetOpponentTexts();
  // The heading names the opponent when it is their turn, so it has to follow the name too.
  SetTurnChallengeTexts();
}

void DuelsScreen::OnRevealOpponentCompleted() {
  // The expiries are fetched again before the clocks are shown, since ShowTimer computes its first
  // text from the stored value.
  RefreshTurnTimes();
  ShowPlayerTurn();
  PlayNormalTurn();
}

// Plays a turn that was won by the side holding it. Counted from the start, the clip is triggered
// at 0.5 s, its event passes the turn at 1.4 s, and this routine settles the outcome at 1.5 s.
Task<> DuelsScreen::WonTurnRoutine() {
  // Remembers who won. The callback that passes the turn runs during the waits below, so the
  // record may name the other side by then.
  const bool playerTurn = _duelsData->IsPlayerTurn();
  _rvExtraTimeButton->GetNode().SetActive(false);
  _playerAvatar->ShowTimer(false, false);
  _opponentAvatar->ShowTimer(false, false);
  _challengePanel->CompleteAnimation();
  // Set before the first wait, so that a close pressed during the half second before the clip is
  // held back as well.
  _outcomePending = true;
  co_await Seconds(0.5);
  _animator->SetTrigger(playerTurn ? kPlayerWonTurn : kOpponentWonTurn);
  co_await Seconds(1);
  // The clip's event has normally settled this already, and the call then changes nothing. If the
  // event did not come, this one releases a close that was held back.
  SettleOutcome();
  // After a turn won by the opponent, the clocks wait for the opponent's emote. ShowPlayerTurn is
  // then called at the end of that routine.
  if (!playerTurn) co_await OpponentEmoteRoutine();
  // The opponent's clock runs from here; the player may still send an emoji.
  if (playerTurn) ShowPlayerTurn();
}

// Lets the opponent send a random emote with the set chance in percent, then moves on to the next
// turn. The waits are the same whether an emote is shown or not: the turn's bump comes after 1 s
// and the clocks after 2.2 s, just as the bubble begins to close.
Task<> DuelsScreen::OpponentEmoteRoutine() {
  if (rng::Range(0.f, 100.f) <= _percentageToShowOpponentEmote && !_emoteImages.empty())
    _opponentAvatar->ShowEmoteTooltip(rng::Pick(_emoteImages));
  co_await Seconds(1);
  OnEmoteFinish();
  co_await Seconds(1.2);
  ShowPlayerTurn();
}

// The turn's holder ran out of time.
Task<> DuelsScreen::DuelEndRoutine(bool playerLost) {
  // Continue is hidden until the outcome is settled. The popup's close button stays, and a press
  // on it is held back by this flag.
  _outcomePending = true;
  _continueButton->GetNode().SetActive(false);
  _rvExtraTimeButton->GetNode().SetActive(false);
  _playerAvatar->ShowTimer(false, true);
  _opponentAvatar->ShowTimer(false, true);
  // Puts the opponent's recorded face and name in place and lets the holder's face pulse for half
  // a second before the result is told.
  PlayNormalTurn();
  co_await Seconds(0.5);
  SoundsSystem::Play(playerLost ? "duel_failed_jingle" : "duel_won_jingle");
  _animator->SetTrigger(playerLost ? kPlayerLost : kOpponentLost);
  co_await Seconds(1);
  SettleOutcome();
  _continueButton->GetNode().SetActive(true);
}

// Called by the clip of a won turn. It offers the emojis, lets the feature pass the turn, and then
// reads back the clocks that this changed.
void DuelsScreen::OnChangeTurn() {
  // The row is made once and reused, so a further turn does not add a second set of emojis.
  if (_emotes.empty()) {
    for (const Sprite& picture : _emoteImages) {
      const Ref<DuelsEmoji> emoji = Instantiate<DuelsEmoji>(DuelsEmoji::kTemplate, _scrollParent);
      // An emoji that could not be made is left out, and the rest of the row still appears.
      if (!emoji) continue;
      emoji->Init(picture, [this](DuelsEmoji& clicked) { OnEmoteClicked(clicked); });
      _emotes.push_back(emoji);
    }
  }
  SetTurnChallengeTexts();
  // Emptied before it is called, so the turn is passed at most once for each Init, even if the
  // callback leads back here. OnGiveRewards draws on the same callback.
  CallIfSet(std::exchange(_changeTurnCallback, nullptr));
  // The side whose turn begins has a new clock.
  RefreshTurnTimes();
  SettleOutcome();
}

void DuelsScreen::RefreshTurnTimes() {
  _opponentAvatar->SetTurnTime(_duelsOpponent->GetData().OpponentTurnExpirationTimeStampSecs());
  _playerAvatar->SetTurnTime(_duelsData->TurnExpirationTimeStampSecs());
}

// Sends one emoji for the turn. The callback gets the picture's bare name, the row is switched off
// so that no second one can follow, and then the clocks and the animator move on to the current
// turn.
void DuelsScreen::OnEmoteClicked(DuelsEmoji& emoji) {
  const Sprite picture = emoji.EmojiSprite();
  if (_emojiSentCallback) _emojiSentCallback(NameOf(picture));
  for (const Ref<DuelsEmoji>& each : _emotes) {
    if (each) each->DisableButton();
  }
  _playerAvatar->ShowEmoteTooltip(picture);
  ShowPlayerTurn();
  OnEmoteFinish();
}

// Runs after the turn has been passed, so the record already names the next side: the player's
// turn now means that it came from the opponent.
void DuelsScreen::OnEmoteFinish() {
  _animator->SetTrigger(_duelsData->IsPlayerTurn() ? kOpponentToPlayer : kPlayerToOpponent);
}

// The prize flies to the side that holds the turn in the record, so this has to be asked after the
// callback that ends the duel.
Node& DuelsScreen::DestinationAvatar() const {
  return (_duelsData->IsPlayerTurn() ? _playerAvatar : _opponentAvatar)->GetAvatar().GetNode();
}

// The duel is ended and the reward granted here, at once: the flight that follows only shows it, so a
// screen closed during the flight loses nothing.
void DuelsScreen::OnGiveRewards() {
  // Held until the method returns, and so spans both callbacks: the end of the duel and the reward
  // belong to one group of saves.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  // Comes first, because the check below and the flight's destination read the turn as this
  // callback leaves it.
  CallIfSet(std::exchange(_changeTurnCallback, nullptr));
  // The reward is granted only when the record now names the player, and the callback is emptied
  // so that it is granted once.
  if (_hasReward && _duelsData->IsPlayerTurn() && _giveRewardsCallback)
    std::exchange(_giveRewardsCallback, nullptr)(_currentReward);
  const Sprite icon =
      _gameData ? _gameData->GetIconRewardsData().GetIconByType(_currentReward.Type) : Sprite();
  const Vec3 from = UiSystem::UiToScreen(_rewardInfoButton->GetNode().Position());
  // One flying icon stands for 25 units, with at least one and at most ten: 10 units give 1 icon,
  // 100 give 4 and 1000 give 10.
  _rewardsAnimationInsideScreen->SpawnEarnedRewards(std::clamp(_currentReward.Amount / 25, 1, 10), from,
                                                    UiRect::Of(DestinationAvatar()), nullptr, nullptr, icon);
  SettleOutcome();
}

// Raises the shown amount evenly, then makes the panel swell and shrink back. Time is counted as
// 0.02 s for each physics step, not measured. Going from 100 to 200, a quarter of the time shows
// 125.
Task<> DuelsScreen::RewardCountUp(int from, int to) {
  float elapsed = 0;
  while (elapsed < _rewardAnimationTime) {
    elapsed += 0.02f;
    const float share = std::clamp(elapsed / _rewardAnimationTime, 0.f, 1.f);
    _rewardPanel->SetAmount(int(float(from) + float(to - from) * share));
    co_await NextPhysicsStep();
  }
  // Sets the exact end value whatever rounding the steps left, and also covers an animation time
  // of zero, for which the loop never runs.
  _rewardPanel->SetAmount(to);
  co_await tween::Scale(_rewardPanel->GetNode(), 1.2f, 0.2f);
  co_await Seconds(0.5);
  co_await tween::Scale(_rewardPanel->GetNode(), 1.f, 0.2f);
}

// ---- The first duel's introduction ----

void DuelsWelcomeScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_DUELS_WELCOME_TITLE", look::Purple);
  _closeButton = popup.close;
  const look::Widget stage = look::Row(popup.body, 30);
  look::Icon(stage, "avatars/avatarFace7", 200);
  const look::Widget swords = look::Icon(stage, "duels/swords", 220);
  look::Rays(swords, 300);
  look::Icon(stage, "avatars/avatarFace22", 200);
  // Loops for as long as the popup stands, so the swords never come to rest while the player
  // reads.
  clips::Play(swords, clips::Wiggle(swords, 8, 1.6f).Loop());
  look::Paragraph(popup.body, "ID_DUELS_WELCOME_DESCRIPTION");
  look::Text(popup.body, "ID_DUELS_EACH_TURN", look::kBodySize, look::Purple);
  _continueButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
}

void DuelsWelcomeScreen::Init(Action tutorialClosed) {
  _tutorialClosed = std::move(tutorialClosed);
  // Both buttons get a copy of the same action. The callback is taken out of its member on the
  // first press, so pressing the other button during the close does not run it twice.
  const auto close = [this] { UiSystem::CloseScreen(*this, std::exchange(_tutorialClosed, nullptr)); };
  _closeButton->Init(close);
  _continueButton->Init(close);
}

// ---- The home screen's button ----

void DuelsButton::Build(Node& root) {
  const look::Widget holder = look::Widget(root).Size(210, 300).Named("DuelsButton");
  // The player's and the opponent's buttons lie in the same place, and one of them is shown at a
  // time. UpdatePlayerTurn and ShowOpponentHasPlayed do the switching.
  const look::Widget player =
      look::IconButton(holder, "Duels", look::Green, "duels/swords", 190).Pin(anchor::Top);
  look::Title(player, "ID_DUELS_TITLE", 44).Straddle(anchor::Bottom);
  _playerButton = player;
  const look::Widget opponent =
      look::IconButton(holder, "Duels", look::Purple, "duels/swords", 190).Pin(anchor::Top);
  // Wider than the button, which stands by the screen's right edge: it reaches out to the left instead.
  look::Title(opponent, "ID_DUELS_OPPONENT_TURN", 36).Straddle(anchor::Bottom, -40, 0);
  _opponentButton = opponent;
  clips::Play(player, clips::Wiggle(player, 6, 1.6f));

  // The "your turn" label and the timer below share the holder's lower edge. ShowTimer keeps just
  // one of them visible.
  _playerTurnLbl =
      look::Box(holder, {200, 64}, look::CardBox(look::Gold, 30)).Pin(anchor::Bottom).Named("YourTurn");
  look::Text(*_playerTurnLbl, "ID_DUELS_YOUR_TURN", 36);
  const look::Widget timer = look::TimerPill(holder).Pin(anchor::Bottom);
  _playerTimerLbl = timer;
  _playerTimer = timer;
  timer.Hidden();

  const look::ProgressParts bar = look::ProgressBar(holder, {200, 48}, look::Green);
  bar.root.Pin(anchor::Top, 0, 40);
  _progressBarImage = bar.fill;
  _progressBarLbl = bar.label;
  _progressBarAnimator = bar.root.Add<Animator>();
  // The bar rests hidden. It is shown only during a reward flight and returns to this state
  // through "Gone".
  _progressBarAnimator->State("Hidden", clips::Hidden(bar.root));
  _progressBarAnimator->State("Shown", clips::PopIn(bar.root, 0.25f)).OnTrigger("show");
  _progressBarAnimator->State("Gone", clips::PopOut(bar.root, 0.2f)).OnTrigger("hide").Then("Hidden");
  _rewardsAnimationInsideScreen = root.Add<RewardsAnimationInsideScreen>();
}

void DuelsButton::Init(DuelsFeature& feature, Ref<MainScreen> mainScreen, Action openDuelsAction) {
  _duelsFeature = feature;
  _mainScreen = mainScreen;
  // The controller calls Init again on a button that already exists. Without this the old
  // subscription and timer would keep running beside the new ones.
  _disposable.Clear();
  _playerButton->Init(openDuelsAction);
  _opponentButton->Init(openDuelsAction);
  // Follows the turn for as long as the button lives, so the button changes sides without being
  // opened.
  _disposable.Add(feature.Data().IsPlayerTurnReactive().Subscribe(
      [this](bool playerTurn) { UpdatePlayerTurn(playerTurn); }));
  UpdateTimers();
  _disposable.Add(timers::Every(1, [this] { UpdateTimers(); }));
}

// Shows the side whose turn it is. On the opponent's turn both the label and the timer are put
// away first, and UpdateTimers may then bring the label back if the opponent has already played.
void DuelsButton::UpdatePlayerTurn(bool playerTurn) {
  _isPlayerTurn = playerTurn;
  _playerButton->GetNode().SetActive(playerTurn);
  _opponentButton->GetNode().SetActive(!playerTurn);
  if (!playerTurn) {
    _playerTurnLbl->SetActive(false);
    _playerTimer->SetActive(false);
  }
  UpdateTimers();
}

void DuelsButton::UpdateTimers() {
  // The tick may come when the feature is gone or has no data loaded, and then there is nothing to
  // show.
  if (!_duelsFeature || !_duelsFeature->GetData<DuelsData>()) return;
  if (!_isPlayerTurn) return ShowOpponentHasPlayed();
  const DuelsData& data = _duelsFeature->Data();
  // When the player's time is up, the countdown gives way to the "your turn" label instead of
  // standing at zero.
  if (data.IsTurnExpired()) return ShowTimer(false);
  ShowTimer(true);
  _playerTimerLbl->SetText(Countdown(data.GetTurnRemainingTime()));
}

// The turn passes on the duels screen, once its outcome has been shown; until then, an opponent who has
// played, or whose time is up, leaves the player the next move, and the button says so rather than wait for
// her.
void DuelsButton::ShowOpponentHasPlayed() {
  bool won = false;
  bool lost = false;
  // Fills in both flags. Either one means that the opponent's turn has been decided, whichever way
  // it went.
  _duelsFeature->GetEventState(won, lost);
  const bool played = won || lost;
  _playerButton->GetNode().SetActive(played);
  _opponentButton->GetNode().SetActive(!played);
  _playerTurnLbl->SetActive(played);
  _playerTimer->SetActive(false);
}

// Swaps the label and the timer, writing only on a change, since this runs each second. The label
// is active exactly when the timer is not, hence the reversed test on the first line.
void DuelsButton::ShowTimer(bool active) {
  if (_playerTurnLbl->IsActiveSelf() == active) _playerTurnLbl->SetActive(!active);
  if (_playerTimer->IsActiveSelf() != active) _playerTimer->SetActive(active);
}

Node& DuelsButton::PlayerButton() const { return _playerButton->GetNode(); }

void DuelsButton::DEBUG_SpawnGoal() { Start(SpawnGoalByHand()); }

// Plays the reward flight with fixed numbers, from 2 to 5 out of 10. The home screen's tween is
// put at its end beforehand and played back afterwards.
Task<> DuelsButton::SpawnGoalByHand() {
  if (_mainScreen) _mainScreen->ShowHideAll().RewindToEnd();
  co_await GiveRewardWhenLevelUpRoutine({}, 2, 5, 10);
  if (_mainScreen) _mainScreen->ShowHideAll().PlayBackward();
  NativeCrossPromoCanvas::Show(kPromotionDelay);
}

// Shows progress won in a level flying into the button. The button grows, the bar opens at the old
// value, each icon that arrives moves it up by one, and then the bar closes and the button shrinks
// back.
Task<> DuelsButton::GiveRewardWhenLevelUpRoutine(Sprite goalSprite, int oldProgress, int newProgress,
                                                 int total) {
  co_await tween::Scale(GetNode(), 1.15f, 0.25f);
  co_await Seconds(0.25);
  // Keeps the divisions below from dividing by zero when the goal has no total.
  total = std::max(total, 1);
  _progressBarImage->SetFillAmount(float(oldProgress) / float(total));
  _progressBarLbl->SetText(fmt::format("{0} / {1}", std::min(oldProgress, total), total));
  _progressBarAnimator->SetTrigger("show");
  // Counts from the old progress, one for each arrival. Going from 2 to 5 out of 10, the bar
  // passes 0.3 and 0.4 and ends at 0.5.
  int shown = oldProgress;
  // With no progress gained there is no flight to wait for, so the wait below ends at once.
  bool finished = newProgress - oldProgress < 1;
  const Vec3 from =
      UiSystem::UiToScreen(_mainScreen ? _mainScreen->GetNode().Position() : GetNode().Position());
  // The arrival callback checks this reference before it touches the bar, as the button can be
  // destroyed while icons are still in the air.
  const Ref<DuelsButton> self = this;
  _rewardsAnimationInsideScreen->SpawnEarnedRewards(
      newProgress - oldProgress, from, UiRect::Of(PlayerButton()), [&finished] { finished = true; },
      [self, &shown, total] {
        if (!self) return;
        ++shown;
        tween::Fill(self->_progressBarImage, float(shown) / float(total), 0.1f);
        self->_progressBarLbl->SetText(fmt::format("{0} / {1}", std::min(shown, total), total));
      },
      goalSprite ? goalSprite : Sprite::Find("duels/swords"));
  // Holds the bar open until the flight reports its end, however long it takes.
  co_await WaitUntil([&finished] { return finished; });
  co_await Seconds(0.1);
  _progressBarAnimator->SetTrigger("hide");
  co_await Seconds(0.1);
  co_await tween::Scale(GetNode(), 1.f, 0.2f);
}

// ---- The controller ----

DuelsFeatureUiController::DuelsFeatureUiController(DuelsFeature& feature, SettingsData& settingsData,
                                                   GameData& gameData,
                                                   std::function<void(const std::string&)> onEmojiSent,
                                                   Action onDuelsClicked)
    : _data(feature.Data()),
      _duelsFeature(feature),
      _settingsData(settingsData),
      _gameData(gameData),
      _avatarImages(gameData.AvatarImages()),
      _emoteImages(gameData.EmoteImages()),
      _onEmojiSent(std::move(onEmojiSent)),
      _onDuelsClicked(std::move(onDuelsClicked)) {
  // These subscriptions capture the controller, so they must not outlive it. DeInit clears them,
  // and the destructor calls DeInit.
  _disposable.Add(
      settingsData.PlayerAvatarReactive().Subscribe([this](const std::string& id) { UpdateAvatar(id); }));
  _disposable.Add(
      settingsData.PlayerNameReactive().Subscribe([this](const std::string& name) { UpdateName(name); }));
  // A home screen that becomes active may be a new one without the duels button, so each
  // activation is a chance to put it back.
  _disposable.Add(UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
    if (const Ref<MainScreen> home = screen.As<MainScreen>()) OnMainScreen(home);
  }));
}

DuelsFeatureUiController::~DuelsFeatureUiController() { DeInit(); }

// Looks the screen up on the stack only when no live one is remembered. It can still return null,
// so callers check the result.
Ref<MainScreen> DuelsFeatureUiController::GetMainScreen() {
  if (!_mainScreen) _mainScreen = UiSystem::GetStackedUiScreen<MainScreen>();
  return _mainScreen;
}

void DuelsFeatureUiController::OnMainScreen(const Ref<MainScreen>& screen) {
  _mainScreen = screen;
  // No button appears before the first duel has started here. Until then it comes only from a
  // direct call to CreateDuelsButton.
  if (_duelsFeature.Available() && _data.IsEventHasStarted()) CreateDuelsButton(false, _onDuelsClicked);
}

// Makes sure the home screen has a duels button with the given behaviour. An existing one is only
// set up anew. Without a home screen, or if the button cannot be added, nothing happens and a
// later call can try again.
void DuelsFeatureUiController::CreateDuelsButton(bool tutorial, Action infoClosed) {
  const auto open = [this, tutorial, infoClosed] { OnDuelsButtonClicked(tutorial, infoClosed); };
  if (_duelsButton) return _duelsButton->Init(_duelsFeature, GetMainScreen(), open);
  const Ref<MainScreen> home = GetMainScreen();
  if (!home) return;
  const Ref<Node> node = home->AddButton(DuelsButton::kTemplate, /*isLeft=*/false);
  if (!node) return;
  _duelsButton = node->Get<DuelsButton>();
  _duelsButton->Init(_duelsFeature, home, open);
}

void DuelsFeatureUiController::OnDuelsButtonClicked(bool tutorial, Action infoClosed) {
  // Outside the tutorial a click goes straight to the feature. In the tutorial it leads through
  // the welcome popup, then the name popup if the player has no name, and then to infoClosed.
  if (!tutorial) return CallIfSet(_onDuelsClicked);
  ShowTutorialScreen([this, infoClosed] { ShowPlayerInfoScreen(infoClosed); });
}

// Opens the duels screen and returns whether it was shown. It refuses when one is already on the
// stack or there is no challenge to show, and in these cases the home screen is not touched.
bool DuelsFeatureUiController::ShowMainScreen(bool wonTurn, bool lostTurn, Action changeTurn,
                                              DuelsScreen::GiveRewardsCallback giveRewards,
                                              Action mainScreenClosed) {
  DuelsEventsController* events = _duelsFeature.EventsController();
  if (UiSystem::GetStackedUiScreen<DuelsScreen>() || !events || !events->GetDuelsChallengeData())
    return false;
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  IDuelsOpponent* opponent = events->DuelsOpponent();
  if (!opponent) return false;
  // Runs when the duels screen closes: first the caller's own action, then the home screen's
  // panels and the promotion come back.
  const auto onContinue = [this, mainScreenClosed] {
    CallIfSet(mainScreenClosed);
    if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayBackward();
    NativeCrossPromoCanvas::Show(kPromotionDelay);
  };
  // The setup captures local variables by reference and moves the callbacks out, so it has to run
  // once, before ShowScreen returns.
  _duelsScreen = UiSystem::ShowScreen<DuelsScreen>([&](DuelsScreen& screen) {
    screen.Init(
        _gameData, _settingsData, _data, *opponent, wonTurn, lostTurn, events->CurrentRewards(),
        events->GetDuelsChallengeData(), events->ChallengeIndex(), events->BonusTimeDuration(), _avatarImages,
        _emoteImages, std::move(changeTurn), std::move(giveRewards),
        [this] { OpenPlayerInfoScreen(nullptr); }, onContinue, _onEmojiSent);
  });
  // The screen did not open, so its closing callback will never run, and what was hidden above has
  // to be brought back here.
  if (!_duelsScreen) {
    if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayBackward();
    NativeCrossPromoCanvas::Show(kPromotionDelay);
    return false;
  }
  return true;
}

bool DuelsFeatureUiController::ShowTutorialScreen(Action tutorialClosed) {
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  return bool(UiSystem::ShowScreen<DuelsWelcomeScreen>(
      [&](DuelsWelcomeScreen& screen) { screen.Init(std::move(tutorialClosed)); }));
}

void DuelsFeatureUiController::ShowPlayerInfoScreen(Action infoClosed) {
  // A player who already has a name is not asked again, and the flow goes straight on.
  if (!_settingsData.PlayerName().empty()) return CallIfSet(infoClosed);
  OpenPlayerInfoScreen(std::move(infoClosed));
}

// The duels screen's "i" opens it whatever the name, so that a player who has one can still change it.
void DuelsFeatureUiController::OpenPlayerInfoScreen(Action infoClosed) {
  // There is one slot for this callback, so opening the popup again replaces the earlier one.
  // Null, as passed by the duels screen's button, means nothing follows.
  _onPlayerInfoCloseCallback = std::move(infoClosed);
  UiSystem::ShowScreen<PlayerInfoScreen>([this](PlayerInfoScreen& screen) {
    screen.Init(_settingsData, _gameData.GetAvatarSprite(_settingsData.PlayerAvatar()), _avatarImages,
                [this](std::string name, std::string avatar) { OnPlayerInfoScreenClosed(name, avatar); });
  });
}

void DuelsFeatureUiController::OnPlayerInfoScreenClosed(const std::string& name,
                                                        const std::string& avatarName) {
  // The settings are written before the callback runs, so whatever follows already reads the new
  // name and avatar.
  _settingsData.SetPlayerName(name, avatarName);
  CallIfSet(std::exchange(_onPlayerInfoCloseCallback, nullptr));
}

// Refreshes the open duels screen after the turn or the challenge changed. With no screen open
// there is nothing to do, as the next one reads the current data in its Init.
void DuelsFeatureUiController::UpdateTurnNChallenge() {
  DuelsEventsController* events = _duelsFeature.EventsController();
  if (!_duelsScreen || !events) return;
  _duelsScreen->SetupChallenge(events->GetDuelsChallengeData());
  _duelsScreen->SetupRewards(events->ChallengeIndex());
}

void DuelsFeatureUiController::UpdateAvatar(const std::string& avatarId) {
  // The settings can change while no duels screen is open, and the new picture is then read at the
  // next opening.
  if (_duelsScreen) _duelsScreen->UpdatePlayerAvatar(_gameData.GetAvatarSprite(avatarId));
}

void DuelsFeatureUiController::UpdateName(const std::string& name) {
  if (_duelsScreen) _duelsScreen->UpdatePlayerName(SettingsData::ShownName(name));
}

void DuelsFeatureUiController::RemoveDuelsButton() {
  // The member is emptied before the node is destroyed, so nothing reached from the destruction
  // finds the old button.
  if (const Ref<DuelsButton> button = std::exchange(_duelsButton, nullptr)) button->GetNode().Destroy();
}

Task<> DuelsFeatureUiController::GiveRewardWhenLevelUpRoutine(Sprite goalSprite, int oldProgress,
                                                              int newProgress, int total) {
  // The home screen may run its rewards before it tells that it is shown, and so before the button is back.
  if (!_duelsButton && _data.IsEventHasStarted()) CreateDuelsButton(false, _onDuelsClicked);
  // Keeps its own reference across the wait below, during which the member may be emptied or
  // replaced.
  const Ref<DuelsButton> button = _duelsButton;
  if (!button) co_return;
  const Ref<MainScreen> home = GetMainScreen();
  // The home screen's fade covers the whole flight and is lifted only after the button has shrunk
  // back.
  if (home) home->ShowFade(true);
  co_await button->GiveRewardWhenLevelUpRoutine(goalSprite, oldProgress, newProgress, total);
  if (home) home->ShowFade(false);
}

// May be called before the destructor, which calls it again: the second time there is no button
// and no subscription left.
void DuelsFeatureUiController::DeInit() {
  RemoveDuelsButton();
  _disposable.Clear();
}

// Has to run before the first duels screen or button is asked for, because both the home screen's
// button and the emojis are made from these templates.
void RegisterDuelsTemplates() {
  UiPackage::RegisterScreen<DuelsScreen>();
  UiPackage::RegisterScreen<DuelsWelcomeScreen>();
  templates::Register<DuelsButton>(DuelsButton::kTemplate);
  templates::Register<DuelsEmoji>(DuelsEmoji::kTemplate);
}

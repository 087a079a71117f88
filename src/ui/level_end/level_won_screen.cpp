/*
 * Runs what level-won screens have in common: the frame, the goals, the stars, the video offers
 * and the way on. BuildFrame makes the parts that Init then wires up, and Init starts the delay
 * before ShowStars. Clip events return through LevelWonHandlerAnimation to virtual hooks, where a
 * subclass sets its own pace. _starsCount is the number won, while _currentStars follows how many
 * have been counted on screen.
 */
#include "ui/level_end/level_won_screen.h"

#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/while_alive.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/rules/score/game_score_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/ab/ab_test_utils.h"
#include "publisher/ads/ad.h"
#include "publisher/statistics/md.h"
#include "publisher/ui/kx_ui_controller.h"
#include "ui/level_end/rewards_ui_handler.h"
#include "ui/level_end/won_panel_parts.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;

namespace {

constexpr std::string_view kShowButton = "Show";
constexpr float kTopBarDelay = 0.5f;

// Its animator makes `face` appear at the trigger that Reveal sets.
void AddReveal(Node& button, Node& face) {
  Animator& animator = button.Add<Animator>();
  animator.State("Idle");
  animator.State("Show", clips::FadeIn(face)).OnTrigger(kShowButton);
}

// Works only on a node that AddReveal has given its animator.
void Reveal(Node& button) {
  button.SetActive(true);
  button.Get<Animator>()->SetTrigger(kShowButton);
}

UiPackage::RvButton& AsVideoButton(look::Widget button, RvType type, ADName placement) {
  UiPackage::RvButton& video = button.Hidden().Add<UiPackage::RvButton>();
  video.SetRvType(type);
  video.aDName = placement;
  return video;
}

}  // namespace

RewardsUIHandler& RewardsUIHandler::AddTo(Node& screen) {
  const look::Widget bar = look::Group(screen, "TopBar").Strip(anchor::Top, 200);
  const look::Widget panel = look::Row(bar).Hidden();
  RewardsUIHandler& handler = bar.Add<RewardsUIHandler>();
  handler._topPanelRoot = panel;
  handler._topBarAnimation = bar.Add<TweenPlayer>().Use(clips::SlideIn(bar, {0, 220, 0}));
  return handler;
}

void RewardsUIHandler::ShowBarUI() {
  _timerDisposable = timers::After(kTopBarDelay, [this] {
    // Tested when the timer fires, since the panel may have gone in that half second.
    if (!_topPanelRoot) return;
    _topPanelRoot->SetActive(true);
    _topBarAnimation->Restart();
  });
}

// All four have the same type, so a swapped pair still compiles, and their order is not that of
// the fields.
void LevelWonHandlerAnimation::Init(Action showContinue, Action starAdded, Action starIdle,
                                    Action piggyHide) {
  _showContinue = std::move(showContinue);
  _starAdded = std::move(starAdded);
  _starIdle = std::move(starIdle);
  _piggyHide = std::move(piggyHide);
}

look::PopupParts LevelWonScreen::BuildFrame(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_WON_LEVEL");
  popup.close.Hidden();
  _params = popup.title;

  // The whole screen, under the card: touches pass through the card to it, but not through the card's
  // buttons. Its hint keeps to the screen's foot however tall the card grows. Until it shows, the screen
  // itself takes what passes through.
  const look::Widget anywhere = look::TapArea(*popup.window->Parent(), "Continue").Hidden();
  // Taking the card's own index puts the tap area just beneath it, so the card's buttons stay on
  // top.
  anywhere->SetSiblingIndex(popup.window->SiblingIndex());
  popup.window->Get<HitArea>()->Destroy();
  const look::Widget hint = look::Title(anywhere, "ID_TAP_TO_CONTINUE", 56).Pin(anchor::Bottom, 0, 90);
  AddReveal(anywhere, hint);
  _tapToContinueButton = anywhere;

  const look::Widget play = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE").Hidden();
  AddReveal(play, play);
  _playButton = play;
  _rvGetStarsButton = AsVideoButton(
      look::Button(popup.footer, "GetStar", look::Blue, "ID_GET_1_STAR", "icons/video").Width(580),
      RvType::GetStars, ADName::level_win_mfzs);
  const look::Widget doubleStars = look::Button(popup.footer, "DoubleStars", look::Blue, "", "icons/video");
  _x2StarsText = doubleStars;
  look::Icon(doubleStars, "icons/star", 120).Straddle(anchor::Right, -70, 6);
  _rvDoubleStarsButton = AsVideoButton(doubleStars, RvType::DoubleStars, ADName::double_mfzs);

  _animator = root.Add<Animator>();
  _wonHandlerAnimation = root.Add<LevelWonHandlerAnimation>();
  return popup;
}

void LevelWonScreen::Init(const GoalList& goalDefs, int levelNumber, int starsCount, Action buttonCallback) {
  _buttonCallback = std::move(buttonCallback);
  _isClosed = false;
  if (_wonHandlerAnimation) {
    _wonHandlerAnimation->Init([this] { UpdateButtonsState(); }, [this] { OnAddStartEvent(); },
                               [this] { OnIdleEvent(); }, [this] { OnHideEvent(); });
  }
  _levelNumber = levelNumber - 1;
  _starsCount = starsCount;
  _playButton->Init([this] { OnCloseClicked(); });
  _tapToContinueButton->Init([this] { OnCloseClicked(); });
  // A video may end after the screen is gone, so both answers are tied to the screen's life.
  _rvGetStarsButton->Init(WhileAlive(this, &LevelWonScreen::OnGetStarRVClicked));
  _rvDoubleStarsButton->Init(WhileAlive(this, &LevelWonScreen::OnDoubleStarRVClicked));
  if (_showTopBarOnStart) ShowTopBar();

  // This changes the caller's own goals, and comes before the goals view is given the same list.
  for (const auto& goal : goalDefs) goal->SetAmount(0);
  if (_goalUI) _goalUI->Init(goalDefs);
  _params->SetParameter("LEVEL", std::to_string(_levelNumber));
  _delayDisposable = timers::After(_starsDelay, [this] { ShowStars(); });
  OnInit();
  SetupButtons(true);

  AD::DelayOpenPlaque(ADName::level_win, 1);
  KxUiController::This().ShowCommonLittleMsg();
  MD::ReportLevelWon(_levelNumber, _starsCount);
}

// If a video offer applies, `hideRvs` keeps it back and no button shows yet. With no offer the
// play button appears at once, even during Init. The double offer goes before the single star. A
// play button that is already up is left alone when `hideRvs` is false, so that it does not fade
// in twice.
void LevelWonScreen::SetupButtons(bool hideRvs) {
  Node& play = _playButton->GetNode();
  if (hideRvs) play.SetActive(false);
  _tapToContinueButton->GetNode().SetActive(false);
  _rvGetStarsButton->GetNode().SetActive(false);
  _rvDoubleStarsButton->GetNode().SetActive(false);

  if (won_panel::OffersDoubleStars()) {
    _x2StarsText->SetTerm("ID_PLUS_VALUE", _starsCount);
    _rvDoubleStarsButton->GetNode().SetActive(!hideRvs);
  } else if (_starsCount < kMaxStars && ABTestUtils::IsRvAvailable(RvType::GetStars)) {
    _rvGetStarsButton->GetNode().SetActive(!hideRvs);
  } else if (!play.IsActiveSelf()) {
    Reveal(play);
  }
}

void LevelWonScreen::UpdateButtonsState() {
  SetupButtons(false);
  // An inactive play button here means that an offer is showing, and the tap area then gives the
  // way past it.
  if (!_playButton->GetNode().IsActiveSelf()) Reveal(_tapToContinueButton->GetNode());
  ShowTopBar();
}

void LevelWonScreen::ShowTopBar() {
  if (_rewardsUIHandler) _rewardsUIHandler->ShowBarUI();
}

void LevelWonScreen::ShowStars() {
  if (!_isClosed) _animator->SetTrigger(ShowHash);
}

// Stars are numbered from 1. With 2 won, the first two events each light a star, and a third only
// raises the count.
void LevelWonScreen::OnAddStartEvent() {
  const int star = ++_currentStars;
  if (star > kMaxStars || star > _starsCount) return;
  Animator& animator = *_starsAnimator.at(star - 1);
  animator.GetNode().SetActive(true);
  animator.SetTrigger(ShowHash);
  SoundsSystem::Play(SoundIds::StarPopup(star));
}

void LevelWonScreen::OnAddStartRvEvent() {
  CountStarFromVideo();
  OnAddStartEvent();
}

void LevelWonScreen::CountStarFromVideo() {
  _rvGetStarsButton->GetNode().SetActive(false);
  // With 2 stars, _currentStars becomes 2 and _starsCount 3, so an OnAddStartEvent that follows
  // lights just the third star.
  _currentStars = _starsCount++;
  --_currentIdle;
}

// The video's star, and what it pays beside the star (a pig's coins), reach the disk in one step.
void LevelWonScreen::OnGetStarRVClicked() {
  const SaveGroup paid = PersistenceDataSystem::SaveTogether();
  // Set before the star is filled: ClearScoreLevelWonScreen reads it, and would otherwise count
  // the same star again once it is full.
  _rvClicked = true;
  Start(AddStarFromVideo());
  ServiceLocator::GetService<GameScoreSystem>()->AddStartFromRV();
}

// Closing the screen stops this at either wait. On a ClearScoreScreen the call to
// UpdateButtonsState does nothing, and the buttons return through OnIdleEvent instead.
Task<> LevelWonScreen::AddStarFromVideo() {
  OnAddStartRvEvent();
  UpdateButtonsState();
  co_await Seconds(0.5f);
  OnHideEvent();
  co_await Seconds(0.2f);
  OnIdleEvent();
}

void LevelWonScreen::OnDoubleStarRVClicked() {
  const SaveGroup paid = PersistenceDataSystem::SaveTogether();
  _rvClicked = true;
  // The count can now pass kMaxStars, as 3 becomes 6, so code that picks stars by it has to cap
  // it.
  _starsCount *= 2;
  ServiceLocator::GetService<GameScoreSystem>()->DoubleStarsFromRV();
  CallIfSet(_buttonCallback);
  _rvDoubleStarsButton->GetNode().SetActive(false);
}

void LevelWonScreen::OnCloseClicked() {
  // Ends a video's star still under way before the callback lets the owner close the screen.
  StopTasks();
  CallIfSet(_buttonCallback);
  AD::CloseMSG();
}

void LevelWonScreen::OnShow() {
  if (_goalUI) _goalUI->Show();
}

void LevelWonScreen::OnRemove() {
  if (_goalUI) _goalUI->Deinit();
  _isClosed = true;
  _playButton->Deinit();
  if (_rewardsUIHandler) _rewardsUIHandler->DeInit();
  // The delayed call to ShowStars holds a plain `this`, so it must not outlast the screen.
  _delayDisposable.Dispose();
}

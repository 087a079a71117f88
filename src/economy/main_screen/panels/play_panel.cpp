/*
 * Runs the bar at the foot of the home screen: the play button with its level number, the shop and
 * events tabs, their badges and their tooltips. Build makes the nodes, Init connects the callbacks
 * and refreshes the level, and SetState marks the open tab and publishes the state. The level
 * number changes inside an animation clip, so the old one stays visible until then. Tooltips wait
 * in two global queues, of which ExecuteCommandQueue picks one per call.
 */
#include "economy/main_screen/panels/play_panel.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/main_screen/tooltips/promotion_tooltip.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/rules/score/game_score_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/widgets/ui_button.h"

namespace {

// Shared by the bar and its tabs, so that the tap areas cover the bar's full height.
constexpr float kBarHeight = 196;

// Carries AddTab's results to Build, which stores them in the panel's own references.
struct Tab {
  look::Widget button;
  Animator& animator;
  look::Widget badge;
};

Tab AddTab(Node& bar, std::string name, std::string term, std::string_view icon, Vec2 side) {
  const look::Widget button = look::Group(bar, std::move(name), {280, kBarHeight}).Pin(side).Clickable();
  // SetState disables the tab whose screen is open, and that tab should look chosen, not greyed.
  button.As<PushButton>().greysOut = false;
  const look::Widget picture = look::Icon(button, icon, 112).At(0, 26);
  look::Title(button, std::move(term), 42).Pin(anchor::Bottom, 0, 6);
  Animator& animator = button.Add<Animator>();
  // The single key at time 0 puts the picture back at once, while choosing a tab takes 0.25
  // seconds.
  animator.State("Resting", Clip().Scale(picture, {{0, 1}}).Offset(picture, {{0, Vec3(0)}}))
      .OnBool("Active", false);
  animator
      .State("Chosen", Clip()
                           .Scale(picture, {{0, 1}, {0.25f, 1.4f, Ease::OutBack}})
                           .Offset(picture, {{0, Vec3(0)}, {0.25f, {0, 36, 0}, Ease::OutBack}}))
      .OnBool("Active");
  // The badge is a child of the picture, so it grows and rises with it when the tab is chosen.
  return {button, animator, look::Badge(picture, "0").Hidden()};
}

void ShowCount(Node& badge, int number) {
  // Zero or less hides the badge, though its text is still written.
  badge.SetActive(number > 0);
  badge.GetInChildren<Label>(Search::All)->SetText(std::to_string(number));
}

}  // namespace

void LevelLabel::Build(Label& label) {
  _label = label;
  Node& node = label.GetNode();
  changeAnimation = node.Add<Animator>();
  changeAnimation->State("Idle");
  // The label is squashed to no height at 0.12 seconds, and the event swaps the number at that
  // moment, so the change itself is not seen. It springs back by 0.4 seconds.
  changeAnimation
      ->State("Unlock",
              Clip()
                  .Stretch(node, {{0, Vec3(1)}, {0.12f, {1.1f, 0, 1}}, {0.4f, Vec3(1), Ease::OutBack}})
                  .Event(0.12f, *this, &LevelLabel::SetCurrentLevelText))
      .OnTrigger("UnlockLevel");
}

// Either service may be null; UpdateLevelLabel checks both before use.
void LevelLabel::OnCreated() {
  _tutorialSystem = Orvalis::ServiceLocator::GetService<TutorialSystem>();
  _scoreSystem = Orvalis::ServiceLocator::GetService<GameScoreSystem>();
}

void LevelLabel::Init() {
  // Writes the number remembered from before, so the order matters. With 7 remembered and the
  // player now at 8, the label shows 7, the exchange stores 8, and UpdateLevelLabel brings the 8
  // in.
  SetCurrentLevelText();
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  if (level > std::exchange(currentLevelValue, level)) UpdateLevelLabel();
}

// Only the parameter changes, so the translated text around the number stays.
void LevelLabel::SetCurrentLevelText() { _label->SetParameter("LEVEL", std::to_string(currentLevelValue)); }

// A tutorial has the player's eyes elsewhere, so the number changes at once.
void LevelLabel::UpdateLevelLabel() {
  const bool tutorialRunning = _tutorialSystem && _tutorialSystem->ActiveTutorialSequence().Value();
  if (tutorialRunning || !doLevelAnimation) return SetCurrentLevelText();
  // A missing score system counts as no stars. With 3 stars the delay is
  // initialStarsAnimationDelay plus three times perStarAnimationDelay, so the number waits longer
  // the more stars were earned.
  const int stars = _scoreSystem ? _scoreSystem->StarsEarnedForLevel() : 0;
  const float delay =
      stars == 0 ? noStarsDelay : initialStarsAnimationDelay + perStarAnimationDelay * float(stars);
  _timerDisposable = timers::After(delay, [this] {
    // Clears a trigger that is still pending, so this change starts from a fresh one.
    changeAnimation->ResetTrigger("UnlockLevel");
    changeAnimation->SetTrigger("UnlockLevel");
  });
}

void PlayPanel::Build(Node& root) {
  look::Widget(root).Strip(anchor::Bottom, kBarHeight).Add<Canvas>().SetSortingOrder(1);
  const look::Widget bar = look::Box(root, {}, look::FlatBox(look::Night)).Named("Bar").Fill().Blocking();
  look::Box(bar, {}, look::FlatBox(look::Purple)).Strip(anchor::Top, 10);
  const Tab shop = AddTab(bar, "Shop", "ID_HOME_SHOP", "emoji:🛒", anchor::Left);
  const Tab events = AddTab(bar, "Events", "ID_HOME_EVENTS", "emoji:🎪", anchor::Right);
  const look::Widget play =
      look::Button(bar, "Play", look::Green, "ID_HOME_LEVEL").Size(480, 210).FontSize(84).At(0, 62);
  // The bubbles hang above the tabs, whose taps they leave alone; the live features' counters go on the play
  // button.
  _shopTooltipAnchor = look::Group(bar, "ShopTooltip", {0, 0}).Straddle(anchor::TopLeft, 150, 30);
  _shopTooltipAnchor->Add<PromotionTooltipComponent>();
  _eventsTooltipAnchor = look::Group(bar, "EventsTooltip", {0, 0}).Straddle(anchor::TopRight, -150, 30);
  _playButtonNotifications =
      look::Group(play, "PlayButtonNotifications", {0, 0}).Straddle(anchor::TopRight, -40, -20);

  _playButton = play;
  _levelLabel = play.Add<LevelLabel>();
  _levelLabel->Build(play.As<Label>());
  _shopButton = shop.button;
  _shopButtonAnimator = shop.animator;
  _notificationsShopBadge = shop.badge;
  _eventsButton = events.button;
  _eventsButtonAnimator = events.animator;
  _notificationsEventsBadge = events.badge;
  // The player sits on the root but moves the bar. The distance of 300 exceeds the bar's 196,
  // because the play button, 210 high and set above the middle, sticks out over the top edge.
  _playAnimation = root.Add<TweenPlayer>().Use(clips::SlideOut(bar, {0, -300, 0}));
  _barInput = bar.As<CanvasGroup>();
}

void PlayPanel::Init(Action playButtonCallback, Action shopButtonCallback, Action eventsButtonCallback) {
  _playButton->Init(std::move(playButtonCallback));
  _shopButton->Init(std::move(shopButtonCallback));
  _eventsButton->Init(std::move(eventsButtonCallback));
  // Each Init compares the level again, so a level won since the last one is announced here.
  _levelLabel->Init();
}

void PlayPanel::Deinit() {
  for (const auto& button : {_playButton, _shopButton, _eventsButton}) button->Deinit();
}

void PlayPanel::SetState(PlayStates state) {
  // Only the return to the city map enables the play button; the other states leave it as it was.
  if (state == PlayStates::CityMap) _playButton->SetInteractable(true);
  _shopButton->SetInteractable(state != PlayStates::Shop);
  _eventsButton->SetInteractable(state != PlayStates::Events);
  _shopButtonAnimator->SetBool("Active", state == PlayStates::Shop);
  _eventsButtonAnimator->SetBool("Active", state == PlayStates::Events);
  // Published last, so subscribers find the buttons and animators already in the new state.
  PlayState.SetValue(state);
}

// Attaches the two tooltip queues only; the main and idle queues are not touched here.
void PlayPanel::SetMainScreen(Ref<MainScreen> mainScreen) {
  MainScreenCommandQueue::EventsTooltips().SetMainScreen(mainScreen);
  MainScreenCommandQueue::ShopTooltips().SetMainScreen(mainScreen);
}

void PlayPanel::UnsetMainScreen() {
  MainScreenCommandQueue::EventsTooltips().UnsetMainScreen();
  MainScreenCommandQueue::ShopTooltips().UnsetMainScreen();
}

// The sorting order of 1 given in Build takes effect only while this override is on.
void PlayPanel::SetAboveScreens(bool above) { GetNode().Get<Canvas>()->SetOverrideSorting(above); }

void PlayPanel::ShowEventsNotificationBadge(int number) { ShowCount(*_notificationsEventsBadge, number); }

void PlayPanel::ShowShopNotificationBadge(int number) { ShowCount(*_notificationsShopBadge, number); }

// The play state is not consulted here; the next SetState call decides about the tabs again.
void PlayPanel::InteractableButtons(bool active) {
  for (const auto& button : {_playButton, _shopButton, _eventsButton}) button->SetInteractable(active);
}

void PlayPanel::PlayButtonAnimation(bool active) {
  _isIn = active;
  // On its way out the bar takes no more taps.
  _barInput->receivesInput = active;
  // Forward means out, as with the other panels, so the bar comes in by playing backward.
  if (active) {
    NativeCrossPromoCanvas::Show(_playAnimation->Duration());
    _playAnimation->PlayBackward();
  } else {
    NativeCrossPromoCanvas::Hide();
    _playAnimation->PlayForward();
  }
}

void PlayPanel::ExecuteCommandQueue() {
  // Ends a tooltip routine that is still waiting, so repeated calls do not stack up.
  StopTasks();
  // Commands that have already run still count until they are removed, so a queue can be picked
  // again.
  const bool hasEvents = MainScreenCommandQueue::EventsTooltips().HasCommands();
  const bool hasShop = MainScreenCommandQueue::ShopTooltips().HasCommands();
  if (!hasEvents && !hasShop) return;
  // The settings are asked, and thereby changed, only when both queues have commands. Otherwise
  // the one that has some is taken.
  const bool events =
      hasEvents && hasShop ? PlayerData::Current().GetSettingsData().SetNewTooltipType() : hasEvents;
  Start(TooltipCommandsRoutine(events));
}

Task<> PlayPanel::TooltipCommandsRoutine(bool events) {
  co_await Seconds(1);
  // The pause is looked at after the first second and holds back the shop's tooltips too, despite
  // the flag's name.
  co_await WaitWhile([this] { return _pausedEventsCQ; });
  // The events queue runs one random command per call, while the shop queue is processed as a
  // whole.
  if (events) co_return co_await MainScreenCommandQueue::EventsTooltips().ExecuteRandomCommand();
  co_await MainScreenCommandQueue::ShopTooltips().ExecuteCommandsRoutine();
}

/*
 * Builds the home screen's nodes and fills the references that the rest of MainScreen uses.
 * Siblings are added from back to front: panels, play bar, curtain, star bar, top bar, flying
 * rewards. Panels given to AddHidingPanel share one tween group, so they can leave and return
 * together. CityMainScreen builds the base first, then puts its own panels into the same _panels
 * node, under the curtain.
 */
#include "city/build/build_panel.h"
#include "city/build/tutorial_pointer.h"
#include "economy/coins/coins_panel.h"
#include "economy/lives/lives_panel.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/home_screen_parts.h"
#include "economy/main_screen/panels/city_panel.h"
#include "economy/no_ads/no_ads_tooltip.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_group.h"
#include "ui/tweens/tween_setup.h"
#include "ui/widgets/ui_button.h"

void MainScreen::Build(Node& root) {
  playSounds = false;
  autoManageInteraction = false;
  _isCached = true;
  look::Screen(root);
  // Has to exist before the first AddHidingPanel call, which adds its tween to this group.
  showHideAll = root.Add<TweenGroup>();

  _panels = look::Group(root, "Panels").Fill();
  leftButtonParent = look::Column(*_panels).Named("Left").Pin(anchor::TopLeft, 32, -500);
  rigthButtonParent = look::Column(*_panels).Named("Right").Pin(anchor::TopRight, -32, -500);
  AddHidingPanel(*leftButtonParent, {-320, 0, 0});
  AddHidingPanel(*rigthButtonParent, {320, 0, 0});
  _topCenterObject = look::Group(*_panels, "TopCenter", {132, 132}).Pin(anchor::TopRight, -32, -206);
  noAdsAnimation = AddHidingPanel(*_topCenterObject, {320, 0, 0});
  const look::Widget noAds = look::Group(*_topCenterObject, "NoAds", {132, 132});
  noAdsTooltip = noAds.Add<NoAdsTooltip>();
  noAdsTooltip->Build(noAds);
  // The play bar hangs on the root and is not added to showHideAll; PlayPanel slides it with a
  // player of its own.
  Node& playPanel = root.AddChild("PlayPanel");
  _playPanel = playPanel.Add<PlayPanel>();
  _playPanel->Build(playPanel);

  const look::Widget curtain = look::Backdrop(root, 0.6f).Named("Curtain").Hidden();
  _blackCurtain =
      root.Add<ZUVududo::MBTweenAnimation>().Add(ui_tween::Fade(curtain, 0, 1, 0.25f)).Switching(curtain);
  // Above the curtain, since stars fly into it while the city is dimmed.
  const look::Widget starBar = look::Group(root, "StarBar", {700, 132}).Pin(anchor::Top, 0, -186);
  // The result may be null, but the holder node and its slide exist either way.
  _starBar = home_screen::BuildStarBar(starBar);
  _starBarAnimation = AddHidingPanel(starBar, {0, 640, 0});
  // Has to precede the rewards animator, which takes its coin and life targets from the panels
  // made here.
  BuildTopBar(root);

  _rewardsAnimator = look::Group(root, "Rewards").Add<RewardsAnimator>();
  _rewardsAnimator->_coinsPanel = _coinsPanel;
  _rewardsAnimator->_coinsTarget = _coinsPanel->CoinsIcon();
  _rewardsAnimator->_livesPanel = _livesPanel;
  _rewardsAnimator->_livesTarget = _livesPanel->LiveIcon();
  // Boosters have no counter on this screen, so they fly to the play button.
  _rewardsAnimator->_boostersTarget = _playPanel->PlayButton()->GetNode();
}

void MainScreen::BuildTopBar(Node& root) {
  const look::Widget bar = look::Group(root, "TopBar").Strip(anchor::Top, 200);
  _livesPanel = LivesPanel::AddTo(bar);
  look::Widget(_livesPanel->GetNode()).Pin(anchor::Left, 60);
  _coinsPanel = CoinsPanel::AddTo(bar);
  look::Widget(_coinsPanel->GetNode()).Pin(anchor::Left, 490);
  _settingsButton = look::IconButton(bar, "Settings", look::Blue, "icons/gear").Pin(anchor::Right, -32);
  // The bar is 200 high, so a rise of 260 takes it wholly past the top edge.
  topBarAnimation = AddHidingPanel(bar, {0, 260, 0});
}

// The player is returned as well as grouped, so a caller can also move this one panel alone.
Ref<TweenPlayer> MainScreen::AddHidingPanel(Node& panel, Vec3 away) {
  TweenPlayer& player = panel.Add<TweenPlayer>().Use(clips::SlideOut(panel, away));
  showHideAll->AddTween(player);
  return player;
}

void CityMainScreen::Build(Node& root) {
  // The base call creates _panels and showHideAll, which the lines below use.
  MainScreen::Build(root);
  // The star bar starts 186 below the top and is 132 high, so it ends at 318; starting at 336
  // leaves a gap of 18.
  const look::Widget panel = look::Group(*_panels, "City", {620, 112}).Pin(anchor::Top, 0, -336);
  _cityPanel = panel.Add<CityPanel>();
  _cityPanel->Build(panel);
  _cityPanelAnimation = AddHidingPanel(panel, {0, 640, 0});

  // Unlike the city panel, this one is not given to AddHidingPanel, so showing or hiding the group
  // does not slide it.
  const look::Widget buildPanel = look::Group(*_panels, "BuildPanel").Fill();
  _buildPanel = buildPanel.Add<BuildPanel>();
  _buildPanel->Build(buildPanel);
  _tutorialPanel = CityBuilder::AddTutorialPages(*_panels);
}

/*
 * Carries moves earned during an absence from the home screen into a level. On the home screen one
 * command hands the earned moves to the feature's stock and opens a popup, whose closing clip
 * sends a projectile to the counter on the play button. At a level's start the other command plays
 * an animation and adds the stock to the level when it ends. Clip events and callbacks drive both
 * flows, and the commands hold the queue until they reach Finish. The templates registered at the
 * end must be in place before either command instantiates them.
 */
#include "features/resting_bonus/resting_bonus_screens.h"

#include "economy/main_screen/main_screen.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "look/sparkles.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/hud/hud_controller.h"
#include "ui/hud/moves_ui.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

namespace RestingBonus {

namespace {

constexpr char kClose[] = "Close";
// Longer than the flight, which _projectileTime sets to 1 second, so the projectile is not
// destroyed before it delivers the new count.
constexpr float kProjectileLifetime = 2;
constexpr float kIndicatorLifetime = 2;
constexpr float kPromotionDelay = 1;

}  // namespace

// ---- The counter ----

void RestingBonusIndicator::Build(Node& root) {
  const look::Widget body = look::Box(look::Widget(root).Size(0), {}, look::CardBox(look::Gold, 40))
                                .Named("RestingBonusIndicator")
                                .AsRow(4)
                                .Padding({14, 4, 22, 4});
  look::Icon(body, "icons/moves", 64);
  _moves = look::Title(body, "0", 52);
  _body = body;
  clips::Play(body, clips::Pulse(body, 0.06f, 1.4f));
}

// The unnamed flag has no effect: the label gets the bare number. A count of 0 switches the whole
// node off and a later positive count switches it on again, so this call also undoes a
// SetActive(false) made by the popup or the command.
void RestingBonusIndicator::SetMoves(int moves, bool /*plusLabel*/) {
  GetNode().SetActive(moves > 0);
  _moves->SetText(std::to_string(moves));
}

// ---- The popup ----

void RestingBonusWelcomePopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_RESTING_BONUS", look::Blue);
  look::Paragraph(popup.body, "ID_RESTING_BONUS_POPUP_DESC1").FontSize(56);
  const look::Widget gift = look::Row(popup.body, 16);
  const look::Widget icon = look::Icon(gift, "icons/moves", 240);
  look::Rays(icon, 560);
  clips::Play(icon, clips::Bob(icon, 12));
  _movesIcon = icon;
  _movesAmount = look::Title(gift, "0", 120).Outline(look::Brown);
  _paramsManager = look::Paragraph(popup.body, "");
  look::Paragraph(popup.body, "ID_RESTING_BONUS_POPUP_DESC_2");
  _okButton = look::Button(popup.footer, "Continue", look::Green, "ID_OK");
  popup.close.Hidden();

  // The closing clip drives the flow: the moves fly off, the home screen comes back, and the popup goes.
  _animator = root.Add<Animator>();
  _animator->State("Open");
  // Times run from the clip's start. The window shrinks for 0.3 s, the moves leave at 0.3 and,
  // with a flight of 1 s, land at about 1.3, and the popup reports back at 1.5. A longer
  // _projectileTime needs a later last event, or the popup would close before the landing.
  _animator
      ->State(kClose, clips::PopOut(popup.window, 0.3f)
                          .Event(0.3f, *this, &RestingBonusWelcomePopup::LaunchProjectile)
                          .Event(0.6f, *this, &RestingBonusWelcomePopup::ShowPlayButton)
                          .Event(1.5f, *this, &RestingBonusWelcomePopup::CloseOutFinish))
      .OnBool(kClose);
}

// Reads the stock once, so it must run after the earned moves have been handed over. A stock of 5
// puts "+5" in the title and 5 in the message.
void RestingBonusWelcomePopup::Init(RestingBonusFeature& feature, Ref<RestingBonusIndicator> indicator,
                                    Ref<MainScreen> mainScreen, Action closeCallback) {
  _feature = feature;
  _indicator = indicator;
  _mainScreen = mainScreen;
  _closeCallback = std::move(closeCallback);
  const std::string stock = std::to_string(feature.ExtraMoves());
  _paramsManager->SetTerm(localization::CountedTerm("ID_RESTING_BONUS_POPUP_MESSAGE", feature.ExtraMoves()),
                          stock);
  _movesAmount->SetText("+" + stock);
  // The button gives up its handler first, so that one press starts the closing clip and further
  // presses do nothing.
  _okButton->Init([this] {
    _okButton->Deinit();
    _animator->SetBool(kClose, true);
  });
  // Paired with the PlayBackward in ShowPlayButton, which brings the home screen back.
  if (_mainScreen) _mainScreen->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  // The counter stays out of sight until SetMoves switches it on with the new count, normally as
  // the projectile lands.
  if (_indicator) _indicator->GetNode().SetActive(false);
}

void RestingBonusWelcomePopup::LaunchProjectile() {
  // Without a home screen there is nothing to fly across, so the count is set at once, provided
  // the counter exists.
  if (!_mainScreen || !_indicator) return UpdateIndicator();
  const Ref<Node> projectile =
      Instantiate(RestingBonusFeature::MovesIndicatorProjectileTemplate, _mainScreen->GetNode());
  projectile->SetPosition(_movesIcon->Position());
  const Vec3 target = _indicator->GetNode().Position() + Vec3(0, _notificationOffset, 0);
  // The callback holds references of its own and not the popup, and tests them on landing, because
  // the counter or the feature may be gone by then.
  projectile->Get<SimplifiedBezierPathProjectile>()->GoToDestination(
      target,
      [indicator = _indicator, feature = _feature] {
        if (indicator && feature) indicator->SetMoves(feature->ExtraMoves());
      },
      _projectileTime);
  projectile->DestroyAfter(kProjectileLifetime);
}

void RestingBonusWelcomePopup::UpdateIndicator() {
  if (_indicator && _feature) _indicator->SetMoves(_feature->ExtraMoves());
}

void RestingBonusWelcomePopup::ShowPlayButton() {
  if (_mainScreen) _mainScreen->ShowHideAll().PlayBackward();
  // The promotion canvas outlives the popup, so its timer is not the popup's.
  _timers.Add(timers::After(kPromotionDelay, [] { NativeCrossPromoCanvas::Show(); }));
}

// The callback is taken out of the member before it runs, so it runs once at most and may close
// the popup that held it.
void RestingBonusWelcomePopup::CloseOutFinish() { CallIfSet(std::exchange(_closeCallback, nullptr)); }

// ---- The level's start ----

void RestingBonusGameplayAnim::Build(Node& root) {
  const look::Widget overlay = look::Widget(root).Fill();
  const look::Widget column = look::Column(overlay, 10).At(0, 160);
  look::Ribbon(column, "ID_RESTING_BONUS", look::Blue);
  const look::Widget gift = look::Row(column, 16);
  const look::Widget icon = look::Icon(gift, "icons/moves", 240);
  look::Rays(icon, 520);
  _movesText = look::Title(gift, "0", 130).Outline(look::Brown);
  _animator = root.Add<Animator>();
  // The column is in by 0.4 s and the balls start at 0.7. Spread over the 2 s of _AddBallsTime
  // they end near 2.7, before the column leaves at 2.9, and the callback comes at 3.2 as that exit
  // ends. Changing one of these times means checking the others.
  _animator->State("Show", clips::PopIn(column, 0.4f)
                               .Add(clips::Wiggle(icon, 8, 0.5f), 0.4f)
                               .Event(0.7f, *this, &RestingBonusGameplayAnim::OnAddBalls)
                               .Add(clips::PopOut(column, 0.3f), 2.9f)
                               .Event(3.2f, *this, &RestingBonusGameplayAnim::OnAnimationDone));
}

void RestingBonusGameplayAnim::Init(int extraMoves, int moves, HudController& hud,
                                    Action animationDoneCallback) {
  _extraMoves = extraMoves;
  _totalMoves = moves;
  _hudController = hud;
  _animationDoneCallback = std::move(animationDoneCallback);
  _movesText->SetText("+" + std::to_string(extraMoves));
}

void RestingBonusGameplayAnim::OnAddBalls() { Start(AddBalls()); }

Task<> RestingBonusGameplayAnim::AddBalls() {
  // A stock of 0 must stop here, since the next statement divides by it.
  if (!_hudController || _extraMoves <= 0) co_return;
  // The fixed 2 s are shared among the moves: 4 moves get 0.5 s each and 20 get 0.1 s, so a large
  // stock does not prolong the animation.
  co_await _hudController->GetMovesUiController().AddBallsAnimatedRoutine(_extraMoves,
                                                                          _AddBallsTime / float(_extraMoves));
  ShowIndicator();
}

// Runs once the balls have rolled in and shows the level's new total, not the stock. The counter
// is a fresh instance that removes itself after kIndicatorLifetime, and a HUD without a moves
// counter simply gets none.
void RestingBonusGameplayAnim::ShowIndicator() {
  const Ref<Node> counter = _hudController ? _hudController->GetMovesUITransform() : nullptr;
  if (!counter) return;
  const Ref<RestingBonusIndicator> indicator =
      Instantiate<RestingBonusIndicator>(RestingBonusFeature::IndicatorTemplate, counter);
  indicator->SetMoves(_totalMoves);
  indicator->GetNode().DestroyAfter(kIndicatorLifetime);
}

void RestingBonusGameplayAnim::OnAnimationDone() {
  CallIfSet(std::exchange(_animationDoneCallback, nullptr));
}

// ---- The commands ----

ShowRestingBonusPresentationPopupCommand::~ShowRestingBonusPresentationPopupCommand() {
  // The counter hangs under the home screen's play panel, not under the command, so it has to be
  // removed explicitly.
  if (_indicator) _indicator->GetNode().Destroy();
}

// Moves waiting to be given are not required: without them the command still runs, to refresh the
// counter on the play button.
bool ShowRestingBonusPresentationPopupCommand::CanExecute() {
  return _feature && _feature->IsEnabled() && _feature->HasRequiredLevel();
}

void ShowRestingBonusPresentationPopupCommand::OnMainScreenSet() {
  const Ref<MainScreen> home = GetMainScreen();
  // A counter that already exists is kept, so a repeated call does not put a second one on the
  // button.
  if (!home || _indicator) return;
  _indicator = Instantiate<RestingBonusIndicator>(RestingBonusFeature::IndicatorTemplate,
                                                  home->GetPlayPanel().PlayButtonNotifications());
  // Hidden until OnExecute or the popup sets a count, so the template's "0" is not seen.
  if (_indicator) _indicator->GetNode().SetActive(false);
}

void ShowRestingBonusPresentationPopupCommand::OnMainScreenUnSet() {
  if (_indicator) _indicator->GetNode().Destroy();
  _indicator = nullptr;
}

void ShowRestingBonusPresentationPopupCommand::OnExecute() {
  if (_feature->Data().MovesToGive() <= 0) {
    if (_indicator) _indicator->SetMoves(_feature->ExtraMoves());
    return Finish();
  }
  // Given before the popup opens, because its Init reads the stock to show. The moves are
  // therefore in the stock even if the popup is never closed.
  _feature->GiveExtraMoves();
  const Ref<ShowRestingBonusPresentationPopupCommand> self = this;
  _popup = UiSystem::ShowScreen<RestingBonusWelcomePopup>([self](RestingBonusWelcomePopup& popup) {
    if (!self) return;
    popup.Init(*self->_feature, self->_indicator, self->GetMainScreen(), [self] {
      if (!self) return;
      // A popup that has already gone still ends the command; otherwise the one below closes first
      // and Finish waits for that.
      if (!self->_popup) return self->Finish();
      UiSystem::CloseScreen(*self->_popup, [self] {
        if (self) self->Finish();
      });
    });
  });
}

bool ShowExtraMovesCommand::CanExecute() {
  const bool fruitLevel = BonusFruitLevels::BonusFruitLevelsFeature::IsReSkinOn();
  // The stock must be positive for the animation to have something to roll in, and Gameplay() must
  // exist because OnExecute dereferences it.
  return _feature && _feature->IsEnabled() && _feature->HasRequiredLevel() && _feature->ExtraMoves() > 0 &&
         !fruitLevel && Gameplay();
}

void ShowExtraMovesCommand::OnExecute() {
  HudController& hud = HudController::Of(*Gameplay());
  hud.ShowHud();
  hud.RealHideHud(false);
  const int stock = _feature->ExtraMoves();
  // The level gets its moves only when the animation ends, so the total is worked out ahead: 20
  // remaining and a stock of 3 show 23.
  _totalMoves = LevelSnapshot::Get().RemainingMoves() + stock;
  _animation = Instantiate<RestingBonusGameplayAnim>(RestingBonusFeature::GameplayIndicatorTemplate,
                                                     UiSystem::Instance()->TutorialUIRoot());
  const Ref<ShowExtraMovesCommand> self = this;
  // The stock is captured by value, so the level receives the number that was shown even if the
  // feature's stock changes during the animation.
  _animation->Init(stock, _totalMoves, hud, [self, stock] {
    if (self) self->OnAnimationDone(stock);
  });
}

void ShowExtraMovesCommand::OnAnimationDone(int stock) {
  // The level and the feature are tested again, as seconds have passed since OnExecute. The whole
  // stock goes to the level but only one move is spent: a stock of 3 adds 3 moves here and leaves
  // 2 for the next level.
  if (Gameplay()) Gameplay()->AddExtraMoves(stock);
  if (_feature) _feature->SpendOneMove();
  if (_animation) _animation->GetNode().Destroy();
  _animation = nullptr;
  if (Gameplay()) Gameplay()->GetHudController().RealHideHud(true);
  Finish();
}

void RegisterRestingBonusTemplates() {
  UiPackage::RegisterScreen<RestingBonusWelcomePopup>();
  templates::Register<RestingBonusIndicator>(RestingBonusFeature::IndicatorTemplate);
  templates::Register<RestingBonusGameplayAnim>(RestingBonusFeature::GameplayIndicatorTemplate);
  // LaunchProjectile fetches the projectile component without a test, so this template has to add
  // it.
  templates::Register(RestingBonusFeature::MovesIndicatorProjectileTemplate, [](Node& root) {
    const look::Widget flier = look::Group(look::Widget(root), "Moves", Vec2(120));
    look::Icon(flier, "icons/moves", 120);
    auto& projectile = root.Add<SimplifiedBezierPathProjectile>();
    projectile.fx = look::SparkleTrail(root);
  });
}

}  // namespace RestingBonus

/*
 * Runs the HUD's rewarded-video offers: a power-up for the launcher, a full orb, and a swap of the
 * ball. The first two share a base that shows a bubble with an optional hand and, on a watched
 * video, starts a delivery task, which waits for the subclass's Deliver and then hides the offer.
 * A flag set when the video is done and cleared after the delivery keeps Show and further clicks
 * from disturbing it. The swap works apart from that base: its button opens a popup, whose video
 * leads to the swap, a cooldown and the button's return.
 */
#include "ui/hud/offers/rv_offers.h"

#include "board/launcher/shooter.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "online/ads/ads_system.h"
#include "ui/boosters/prelevel_booster_presentation.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"
#include "ui/widgets/ui_button.h"

using Orvalis::AdsSystem;
using Orvalis::ServiceLocator;
using UiPackage::RvButton;
using UiPackage::UiSystem;

namespace {

constexpr float kOrbGrantDelay = 0.2f;
constexpr char kShowHand[] = "showHand";
constexpr char kHideHand[] = "hideHand";
constexpr char kShow[] = "Show";
constexpr char kHide[] = "Hide";
constexpr float kPowerUpShownSeconds = 1.2f;

RvButton& MakeVideoButton(Node& button, RvType type, ADName placement) {
  auto& video = button.Add<RvButton>();
  video.SetRvType(type);
  video.aDName = placement;
  return video;
}

void AddVideoMark(Node& button) {
  look::Icon(button, "icons/video", 68).Straddle(anchor::BottomRight, -14, 14);
}

}  // namespace

// Has to run before InitOffer and Show, which use the nodes and the animator stored here. The
// offer's node ends up hidden, so nothing is seen until Show(true).
void OneShotRvOffer::BuildOffer(Node& bubble, RvButton& button, HandPointing pointing) {
  _bubbleObj = bubble;
  _rvButton = button;
  AddVideoMark(bubble);
  // Turned and popped about the fingertip, which lies this far above and left of the drawing's middle.
  const look::Widget holder = look::Group(bubble, "Hand", {0, 0})
                                  .At(pointing.fingertip.x, pointing.fingertip.y)
                                  .Rotate(pointing.tilt);
  const look::Widget hand = look::Icon(holder, "icons/hand", 120).At(12, -55);
  clips::Play(hand, clips::Bob(hand));
  _handObj = holder;
  _handAnimator = holder.Add<Animator>();
  _handAnimator->State("Hidden", clips::Hidden(holder)).OnTrigger(kHideHand);
  _handAnimator->State("Shown", clips::PopIn(holder)).OnTrigger(kShowHand);
  GetNode().SetActive(false);
}

// `showHand` is stored, not applied: Show reads it, so a later UpdateShowHand takes effect at the
// next Show(true).
void OneShotRvOffer::InitOffer(bool showHand, std::function<void(bool)> onRVStarted) {
  _showHand = showHand;
  _onRVStarted = std::move(onRVStarted);
  _rvButton->Init(WhileAlive(this, &OneShotRvOffer::OnRVShooterUi),
                  WhileAlive(this, &OneShotRvOffer::OnCancelShooterUi));
}

void OneShotRvOffer::Show(bool active) {
  // What has been watched for is delivered, whatever hides the launcher meanwhile.
  if (_alreadyClicked) return;
  if (!active) return Hide();
  GetNode().SetActive(true);
  // HideBubble may have switched the bubble off during an earlier delivery, so it is switched on
  // again here.
  _bubbleObj->SetActive(true);
  _handObj->SetActive(_showHand);
  _handAnimator->SetTrigger(_showHand ? kShowHand : kHideHand);
  OnShown();
}

void OneShotRvOffer::Hide() { GetNode().SetActive(false); }

// Leaves the offer's own node active, so that what lies beside the bubble, such as the slot of the
// won power-up, can still be seen during the delivery.
void OneShotRvOffer::HideBubble() {
  _bubbleObj->SetActive(false);
  _handObj->SetActive(false);
}

// Stopping the delivery drops a grant that has not been made yet. The flag has to be cleared here
// as well, since the stopped task no longer does it and Show would go on returning early.
void OneShotRvOffer::Deinit() {
  _delivery.Stop();
  _alreadyClicked = false;
  _rvButton->Deinit();
  GetNode().SetActive(false);
}

// The click flag is left alone, so the bubble stays and the video can be tried again.
void OneShotRvOffer::OnCancelShooterUi() {
  CallIfSet(_onRVStarted, false);
  _handObj->SetActive(false);
}

void OneShotRvOffer::OnRVShooterUi() {
  // Set before the callback runs, so that a Show(false) made from there cannot hide the offer
  // before the grant.
  if (std::exchange(_alreadyClicked, true)) return;
  _handObj->SetActive(false);
  CallIfSet(_onRVStarted, true);
  _delivery = Start(DeliverAndHide());
}

Task<> OneShotRvOffer::DeliverAndHide() {
  co_await Deliver();
  // Has to come before Show(false), which returns at once while the flag is set and would leave
  // the offer on the screen.
  _alreadyClicked = false;
  Show(false);
}

void RvShooterUi::Build(Node& root) {
  const look::Widget bubble =
      look::Box(root, {150, 150}, look::GlossyBox(look::Purple, 75)).Named("PowerUpVideo").Clickable();
  _powerupIcon = look::Icon(bubble, "", 100).At(0, 6);
  // A child of the root and not of the bubble, so HideBubble does not take it away.
  const look::Widget slot = look::Icon(root, "", 170).Hidden();
  look::Glow(slot, 320);
  _boosterSlot = slot;
  _slotAnimator = slot.Add<Animator>();
  _slotAnimator->State("Hidden", clips::Hidden(slot));
  _slotAnimator->State("Shown", clips::PopIn(slot)).OnTrigger("show");
  BuildOffer(bubble, MakeVideoButton(bubble, RvType::GetShooterBooster, ADName::dj_mfzs), {{-22, -65}, 0});
}

void RvShooterUi::Init(Sprite powerupSprite, BoosterType boosterType, bool showHand,
                       std::function<void(BoosterType)> onRVShooterUi,
                       std::function<void(bool)> onRVStarted) {
  _powerupIcon->SetSprite(powerupSprite);
  _boosterSlot->SetSprite(powerupSprite);
  _boosterType = boosterType;
  _onRVShooterUi = std::move(onRVShooterUi);
  InitOffer(showHand, std::move(onRVStarted));
}

Task<> RvShooterUi::Deliver() {
  // The booster is granted once the projectile has landed, so the launcher does not change before
  // the picture arrives.
  co_await ActiveBooster();
  CallIfSet(_onRVShooterUi, _boosterType);
}

Task<> RvShooterUi::ActiveBooster() {
  Node& slot = _boosterSlot->GetNode();
  slot.SetActive(true);
  _slotAnimator->SetTrigger("show");
  HideBubble();
  co_await Seconds(kPowerUpShownSeconds);
  slot.SetActive(false);
  // From the slot into the launcher, which the moves counter tops.
  const Ref<Node> projectile = Instantiate(PrelevelBoosterPresentation::kProjectileTemplate, GetNode());
  projectile->SetPosition(slot.Position());
  projectile->GetInChildren<Image>()->SetSprite(_boosterSlot->GetSprite());
  // Read once at launch: the projectile flies to where the counter is now and does not follow it.
  const Vec3 launcher = LevelsBasedGameplay::Current()->GetHudController().GetMovesUITransform()->Position();
  // Turns the projectile's callback into something the task can wait for; the projectile is
  // destroyed and the booster granted after that.
  Completion<> arrived;
  projectile->Get<SimplifiedBezierPathProjectile>()->GoToDestination(
      launcher, [arrived] { arrived.Complete(); }, BoosterEffectsSettings::Get()._rvShooterFlyingTime);
  co_await arrived;
  projectile->Destroy();
}

void RvOrbUi::Build(Node& root) {
  const look::Widget background = look::Icon(root, "particles/glow", 300).Tint(look::Gold);
  _backgroundAnimation = background.Add<ZUVududo::MBTweenAnimation>()
                             .Add(ui_tween::Scale(background, 0, 1, 0.35f))
                             .Switching(background);
  const look::Widget bubble = look::Group(root, "OrbVideo", {144, 144}).Clickable();
  const look::Widget ring = look::Icon(bubble, "particles/ring", 180).Tint(look::Gold);
  clips::Play(ring, clips::Pulse(ring));
  look::Title(bubble, "ID_ORB_RV_WATCH_TO_FILL", look::kMinTextSize).Straddle(anchor::Top, 0, 16);
  // From the lower left, clear of the score counter under the offer.
  BuildOffer(bubble, MakeVideoButton(bubble, RvType::GetFillOrb, ADName::buff_mfzs), {{-64, -64}, -40});
}

void RvOrbUi::Init(bool showHand, Action onRVOrbUi, std::function<void(bool)> onRVStarted) {
  _onRVOrbUi = std::move(onRVOrbUi);
  InitOffer(showHand, std::move(onRVStarted));
}

void RvOrbUi::OnShown() { _backgroundAnimation->SetEndState(); }

void RvOrbUi::Hide() {
  _backgroundAnimation->SetBeginState();
  OneShotRvOffer::Hide();
}

Task<> RvOrbUi::Deliver() {
  // The bubble stays visible during this wait, as HideBubble is not called for the orb.
  co_await Seconds(kOrbGrantDelay);
  CallIfSet(_onRVOrbUi);
}

void SwapBallRVUI::Build(Node& root) {
  const look::Widget button = look::RoundButton(root, "SwapBall", look::Purple, "icons/retry");
  AddVideoMark(button);
  _swapButton = button;
  _buttonAnimator = button.Add<Animator>();
  _buttonAnimator->State("Hidden", clips::PopOut(button)).OnTrigger(kHide);
  _buttonAnimator->State("Shown", clips::PopIn(button)).OnTrigger(kShow);
  _swapButton->AddListener(
      [this] { UiSystem::ShowScreen<SwapBallRVPopup>()->Init(WhileAlive(this, &SwapBallRVUI::OnRvShown)); });
}

void SwapBallRVUI::Init(Ref<Shooter> shooter) {
  _shooter = shooter;
  const auto ads = ServiceLocator::GetService<AdsSystem>();
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  // Both must hold, and the unlock level itself counts: with an unlock level of 20, level 19 hides
  // the button and 20 may show it.
  GetNode().SetActive(ads->CanShowRv(RvType::SwapBall) && level >= ads->SwapBallUnlockLevel());
}

void SwapBallRVUI::SetInteractable(bool interactable) { _swapButton->SetInteractable(interactable); }

// A trigger still pending from an earlier call could otherwise play after the new one and leave
// the button in the wrong state.
void SwapBallRVUI::ResetTriggers() {
  _buttonAnimator->SetEnabled(true);
  _buttonAnimator->ResetTrigger(kShow);
  _buttonAnimator->ResetTrigger(kHide);
}

void SwapBallRVUI::ShowUI() {
  ResetTriggers();
  _swapButton->SetInteractable(true);
  _buttonAnimator->SetTrigger(kShow);
}

void SwapBallRVUI::HideUI() {
  ResetTriggers();
  _swapButton->SetInteractable(false);
  _buttonAnimator->SetTrigger(kHide);
}

void SwapBallRVUI::OnRvShown() { Start(SwapBallsRoutine()); }

Task<> SwapBallRVUI::SwapBallsRoutine() {
  if (!_shooter) co_return;
  HideUI();
  Start(ServiceLocator::GetService<ParticlesManager>()->SpawnParticle(
      ParticlesManager::EParticleType::SMOKE_PIECE, _shooter->CurrentPiecePosition(), 1.5f));
  co_await Seconds(BoosterEffectsSettings::Get().actualSwapDelay);
  // The launcher is checked again since it may have been destroyed or emptied during the wait. The
  // cooldown that follows runs in either case.
  if (_shooter && !_shooter->CurrentPieces().empty()) _shooter->ChangePieceInShooterRandom();
  co_await Seconds(static_cast<float>(ServiceLocator::GetService<AdsSystem>()->SwapBallsRvCooldown()));
  ShowUI();
}

void SwapBallRVPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SWAPBALL_TITLE");
  look::Rays(look::Icon(popup.body, "icons/ball", 220), 460);
  look::Paragraph(popup.body, "ID_SWAPBALL_RV_POPUP_DESCRIPTION");
  const look::Widget video =
      look::Button(popup.footer, "Video", look::Green, "ID_SWAPBALL_SWAP", "icons/video");
  _okButton = MakeVideoButton(video, RvType::SwapBall, ADName::skin_mfzs);
  popup.close.As<PushButton>().AddListener([] { UiSystem::CloseScreen<SwapBallRVPopup>(); });
}

void SwapBallRVPopup::Init(Action onCompleted) {
  _okButton->Init([onCompleted] {
    // Closed before the swap is started, so the smoke and the new ball are not covered by the
    // popup.
    UiSystem::InstantCloseScreen<SwapBallRVPopup>();
    onCompleted();
  });
}

#include "ui/hud/offers/rv_offers.h"

#include "board/launcher/shooter.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "engine/engine.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/ads/ads_system.h"
#include "ui/flight/projectiles.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using Orvalis::AdsSystem;
using Orvalis::ServiceLocator;
using UiPackage::RvButton;
using UiPackage::UiSystem;

namespace {

constexpr float kOrbGrantDelay = 0.2f;
constexpr float kPowerUpShownSeconds = 1.2f;
constexpr float kPowerUpFlyingTime = 0.5f;
constexpr float kActualSwapDelay = 0.25f;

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

void OneShotRvOffer::BuildOffer(Node& bubble, RvButton& button) {
  _bubbleObj = bubble;
  _rvButton = button;
  AddVideoMark(bubble);
  const look::Widget hand = look::Icon(bubble, "icons/hand", 120).At(-10, -120);
  clips::Play(hand, clips::Bob(hand));
  _handObj = hand;
  GetNode().SetActive(false);
}

void OneShotRvOffer::InitOffer(bool showHand, std::function<void(bool)> onRVStarted) {
  _showHand = showHand;
  _onRVStarted = std::move(onRVStarted);
  _rvButton->Init(WhileAlive(this, &OneShotRvOffer::OnVideoWatched),
                  WhileAlive(this, &OneShotRvOffer::OnVideoFailed));
}

void OneShotRvOffer::Show(bool active) {
  // What has been watched for is delivered, whatever hides the launcher meanwhile.
  if (_alreadyClicked) return;
  GetNode().SetActive(active);
  _bubbleObj->SetActive(true);
  _handObj->SetActive(_showHand);
}

void OneShotRvOffer::Deinit() {
  _delivery.Stop();
  _alreadyClicked = false;
  _rvButton->Deinit();
  GetNode().SetActive(false);
}

void OneShotRvOffer::OnVideoFailed() {
  _handObj->SetActive(false);
  CallIfSet(_onRVStarted, false);
}

void OneShotRvOffer::OnVideoWatched() {
  if (std::exchange(_alreadyClicked, true)) return;
  GetNode().SetActive(true);
  _bubbleObj->SetActive(false);
  CallIfSet(_onRVStarted, true);
  _delivery = Start(DeliverAndHide());
}

Task<> OneShotRvOffer::DeliverAndHide() {
  co_await Deliver();
  _alreadyClicked = false;
  Show(false);
}

void RvShooterUi::Build(Node& root) {
  const look::Widget bubble =
      look::Box(root, {150, 150}, look::GlossyBox(look::Purple, 75)).Named("PowerUpVideo").Clickable();
  _powerupIcon = look::Icon(bubble, "", 100).At(0, 6);
  const look::Widget slot = look::Icon(root, "", 170).Hidden();
  look::Glow(slot, 320);
  clips::Play(slot, clips::PopIn(slot));
  _boosterSlot = slot;
  BuildOffer(bubble, MakeVideoButton(bubble, RvType::GetShooterBooster, ADName::dj_mfzs));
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
  Node& slot = _boosterSlot->GetNode();
  slot.SetLocalPosition(Vec3(0)).SetActive(true);
  co_await Seconds(kPowerUpShownSeconds);
  const Vec3 launcher = LevelsBasedGameplay::Current()->GetHudController().GetMovesUITransform()->Position();
  Completion<> arrived;
  slot.GetOrAdd<SimplifiedBezierPathProjectile>().GoToDestination(
      launcher, [arrived] { arrived.Complete(); }, kPowerUpFlyingTime);
  co_await arrived;
  slot.SetActive(false);
  CallIfSet(_onRVShooterUi, _boosterType);
}

void RvOrbUi::Build(Node& root) {
  const look::Widget bubble = look::Group(root, "OrbVideo", {144, 144}).Clickable();
  const look::Widget ring = look::Icon(bubble, "particles/ring", 180).Tint(look::Gold);
  clips::Play(ring, clips::Pulse(ring));
  look::Title(bubble, "ID_ORB_RV_WATCH_TO_FILL", look::kMinTextSize).Straddle(anchor::Top, 0, 16);
  BuildOffer(bubble, MakeVideoButton(bubble, RvType::GetFillOrb, ADName::buff_mfzs));
}

void RvOrbUi::Init(bool showHand, Action onRVOrbUi, std::function<void(bool)> onRVStarted) {
  _onRVOrbUi = std::move(onRVOrbUi);
  InitOffer(showHand, std::move(onRVStarted));
}

Task<> RvOrbUi::Deliver() {
  co_await Seconds(kOrbGrantDelay);
  CallIfSet(_onRVOrbUi);
}

void SwapBallRVUI::Build(Node& root) {
  const look::Widget button = look::RoundButton(root, "SwapBall", look::Purple, "icons/retry");
  AddVideoMark(button);
  clips::Play(button, clips::PopIn(button));
  _swapButton = button;
  _swapButton->AddListener(
      [this] { UiSystem::ShowScreen<SwapBallRVPopup>()->Init(WhileAlive(this, &SwapBallRVUI::OnRvShown)); });
}

void SwapBallRVUI::Init(Ref<Shooter> shooter) {
  _shooter = shooter;
  const auto ads = ServiceLocator::GetService<AdsSystem>();
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  GetNode().SetActive(ads->CanShowRv(RvType::SwapBall) && level >= ads->SwapBallUnlockLevel());
}

void SwapBallRVUI::SetInteractable(bool interactable) { _swapButton->SetInteractable(interactable); }

void SwapBallRVUI::OnRvShown() { Start(SwapBallsRoutine()); }

Task<> SwapBallRVUI::SwapBallsRoutine() {
  if (!_shooter) co_return;
  _swapButton->GetNode().SetActive(false);
  Start(ServiceLocator::GetService<ParticlesManager>()->SpawnParticle(
      ParticlesManager::EParticleType::SMOKE_PIECE, _shooter->CurrentPiecePosition(), 1.5f));
  co_await Seconds(kActualSwapDelay);
  if (_shooter && !_shooter->CurrentPieces().empty()) _shooter->ChangePieceInShooterRandom();
  co_await Seconds(static_cast<float>(ServiceLocator::GetService<AdsSystem>()->SwapBallsRvCooldown()));
  _swapButton->GetNode().SetActive(true);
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
    UiSystem::InstantCloseScreen<SwapBallRVPopup>();
    onCompleted();
  });
}

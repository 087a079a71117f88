/*
 * Builds and drives the controls shown while a building is placed: three cards to choose from, a
 * confirm button in a plain and a video form, and a button to leave. Build must come first, since
 * it creates the widgets that the other methods use. Init then sets the callbacks and puts
 * everything away. After that, InitBuildingChoices fills the cards, SelectBuilding marks one of
 * them, and PlayBuildAnimation brings the buttons in or takes them away. A pressed card only
 * reports its offer through the callback; the marking comes back through SelectBuilding.
 */
#include "city/build/build_panel.h"

#include "city/stash/build_stash_button.h"
#include "city/state/building_definition.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/string_extensions.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/effects/haptic_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/widgets/ui_button.h"

using CityBuilder::BuildingPlacementInfo;
using CityBuilder::Data::EBuildingType;
using Orvalis::ServiceLocator;

namespace {

constexpr int kChoices = 3;
constexpr Vec2 kCardSize{310, 330};

BoxStyle GetBgByType(EBuildingType type) {
  if (type == EBuildingType::Premium) return look::CardBox(Color::Hex(0xffe07a));
  return look::CardBox(type == EBuildingType::Special ? Color::Hex(0xd9ccff) : look::Cream);
}

// The player's clip takes its node away.
void Slide(TweenPlayer& player, bool in) {
  // The node must be active before its clip runs backwards to bring it in. On the way out it is
  // hidden at once, so the clip is completed instead of played.
  player.GetNode().SetActive(in);
  in ? player.PlayBackward() : player.Complete();
}

}  // namespace

void BuildingSelectionButton::Build(Node& root) {
  const look::Widget face = look::Group(root, "Face").Fill();
  _selectedRim = look::Box(face, {}, look::FlatBox(look::Green, 60)).Fill(-14);
  const look::Widget card = look::Card(face, kCardSize).Named("Choose").Clickable();
  // One card serves as both button and background, just as the one counted icon below supplies the
  // reward's node, image and label.
  _button = card;
  _background = card;
  const look::Widget shine = look::Icon(card, "icons/rays", 300).At(0, 20);
  clips::Play(shine, clips::Spin(shine));
  _premiumEffect = shine;
  _buildingImage = look::Icon(card, "", 250).At(0, 32);
  _name = look::Text(card, "", 36).Width(280).Pin(anchor::Bottom, 0, 26);
  const look::Widget check =
      look::Box(card, {84, 84}, look::FlatBox(look::Green, 42)).Straddle(anchor::TopRight, -24, -24);
  look::Icon(check, "icons/check", 56);
  _selectedCheck = check;
  const look::Widget reward =
      look::CountedIcon(card, "icons/coin", "", 96).Straddle(anchor::TopLeft, 44, -30);
  _reward = reward;
  _rewardImage = reward;
  _rewardAmount = reward;
  // The clip moves the inner face, not the root, whose place in the panel is pinned.
  clips::Play(root, clips::PopIn(face));
}

void BuildingSelectionButton::Init(const BuildingPlacementInfo& info, Choose callback,
                                   bool thereIsSomePremium) {
  // An offer without a definition hides the card. Everything below reads the definition, so this
  // check has to stay first.
  if (!info.Definition) return Hide();
  _info = info;
  _thereIsSomePremium = thereIsSomePremium;
  // Hide switches the node off, and BuildPanel::Init hides every card, so a new offer must switch
  // it on again. The tick and rim keep their old state until SetSelected is called.
  GetNode().SetActive(true);
  _background->box = GetBgByType(info.Definition->Type());
  _buildingImage->SetSprite(info.Definition->SpriteAsset());
  _name->SetTerm(info.Definition->BuildingKeyName());
  _premiumEffect->SetActive(info.Definition->Type() == EBuildingType::Premium);
  // The callback holds its own copy of the offer, so it does not depend on _info, which Hide
  // empties.
  _button->Init([callback, info] { callback(info); });
  SetReward();
}

void BuildingSelectionButton::SetReward() {
  // A missing reward and one of type None are treated alike: the badge is hidden, and the reward
  // is not read any further.
  const bool pays = _info.Reward && _info.Reward->Type != ERewardType::None;
  _reward->SetActive(pays);
  if (!pays) return;
  _rewardImage->SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(_info.Reward->Type));
  _rewardAmount->SetTerm(StringExtensions::GetTextFromReward(*_info.Reward, true));
}

// The panel calls this on each card with the same definition, and ids decide which one matches.
// Only the matching card goes on to the haptic and the tracking, and neither happens for the first
// marking. Choosing the marked card again does report it again.
void BuildingSelectionButton::SetSelected(const BuildingDefinition& definition, bool initPanel) {
  if (!_info.Definition) return;
  const bool chosen = definition.ID() == _info.Definition->ID();
  _selectedCheck->SetActive(chosen);
  _selectedRim->SetActive(chosen);
  if (!chosen || initPanel) return;
  ServiceLocator::GetService<HapticManager>()->ApplyHaptic(haptics::Pattern::LightImpact);
  ServiceLocator::GetService<GameTrackingSystem>()->TrackBuildingSelection(
      definition.ID(), ToString(definition.Type()), _thereIsSomePremium);
}

void BuildingSelectionButton::Hide() {
  // Emptying the offer also makes SetSelected pass over this card.
  _info = {};
  GetNode().SetActive(false);
}

void BuildPanel::Build(Node& root) {
  for (int i = 0; i < kChoices; ++i) {
    const look::Widget slot = look::Group(root, fmt::format("Choice{}", i + 1), kCardSize)
                                  .Pin(anchor::Bottom, (i - 1) * (kCardSize.x + 36), 270);
    _buildingButtons.push_back(slot.Add<BuildingSelectionButton>());
    _buildingButtons.back()->Build(slot);
  }

  const look::Widget confirm = look::Group(root, "Confirm", look::kButtonSize).Pin(anchor::Bottom, 0, 56);
  // Both forms of the confirm button share one group, so a single clip moves them, and
  // SetBuildingIcon keeps just one of them active.
  const look::Widget build = look::Button(confirm, "Build", look::Green, "ID_BUILD_BUTTON");
  const look::Widget video =
      look::Button(confirm, "BuildWithVideo", look::Blue, "ID_BUILD_BUTTON", "icons/video");
  _buildButton = build;
  _rvButton = video;
  _rvButton->SetRvType(RvType::PremiumBuilding);
  _rvButton->aDName = ADName::home_mfzs;
  // Each form carries its own stash badge, so the number is there whichever one is showing.
  for (const look::Widget& button : {build, video}) {
    _flmBuildButtons.push_back(button.Add<BuildStashButton>());
    _flmBuildButtons.back()->Decorate(button, false);
  }
  _buildAnimation = confirm.Add<TweenPlayer>().Use(clips::SlideOut(confirm, {0, -280, 0}));

  const look::Widget leave = look::Group(root, "Leave", {140, 140}).Pin(anchor::BottomLeft, 70, 68);
  _quitBuildModeButton = look::IconButton(leave, "QuitBuild", look::Red, "icons/close", 140);
  _quitAnimation = leave.Add<TweenPlayer>().Use(clips::SlideOut(leave, {0, -280, 0}));
}

void BuildPanel::Init(Action onBuild, Action onQuit) {
  // Both forms confirm with the same action, so it is copied here, while the quit action has one
  // user and can be moved.
  _buildButton->Init(onBuild);
  _rvButton->Init(onBuild);
  _quitBuildModeButton->Init(std::move(onQuit));
  SetBuildingIcon(false);
  // Passing false for the tutorial matters: with true, the leave button would not be put away.
  PlayBuildAnimation(false, false);
  HideBuildingButtons();
}

void BuildPanel::SetBuildingIcon(bool enabledRv) {
  _rvButton->GetNode().SetActive(enabledRv);
  _buildButton->GetNode().SetActive(!enabledRv);
}

void BuildPanel::PlayBuildAnimation(bool active, bool tutorial) {
  Slide(*_buildAnimation, active);
  // In the tutorial the leave button is not touched, so it stays away as Init left it, and the
  // badge is set to 1 instead.
  tutorial ? SetNotificationNumber(1) : Slide(*_quitAnimation, active);
}

void BuildPanel::SetNotificationNumber(int pending) {
  for (const Ref<BuildStashButton>& button : _flmBuildButtons) button->SetNotificationNumber(pending);
}

void BuildPanel::InitBuildingChoices(const CityBuilder::BuildingChoices& choices,
                                     const BuildingSelectionButton::Choose& action) {
  // On a mismatch the cards stay as they were, and the loop below can index both lists together.
  if (choices.size() != _buildingButtons.size()) return;
  // This is worked out over the whole offer before any card is filled, because each card passes it
  // on to tracking. Choices without a definition are skipped.
  const bool thereIsSomePremium = std::ranges::any_of(choices, [](const BuildingPlacementInfo& choice) {
    return choice.Definition && choice.Definition->IsSpecialBuilding();
  });
  for (size_t i = 0; i < choices.size(); ++i)
    _buildingButtons[i]->Init(choices[i], action, thereIsSomePremium);
}

void BuildPanel::SelectBuilding(const BuildingDefinition& definition, bool initPanel) {
  for (const Ref<BuildingSelectionButton>& button : _buildingButtons)
    button->SetSelected(definition, initPanel);
}

void BuildPanel::HideBuildingButtons() {
  for (const Ref<BuildingSelectionButton>& button : _buildingButtons) button->Hide();
}

/*
 * Builds the season pass screen from code and keeps it in step with SeasonPassData: a scrolling
 * list of tier rows, each with a free and a premium slot, closed by a bank row, under a fixed
 * header. In each class Build makes the nodes, animators and tutorial hooks, and Init then fills
 * them from the data, so Build has to run first. A claim starts in a slot's OnClick, is recorded
 * in the data and leaves through the callback handed to Init; when that calls back, the collect
 * animation plays and its end event scrolls the list on. Locked slots explain themselves in
 * balloons, which are opened and closed by animator states and dismissed by touches that the
 * screen's OnUpdate passes down to the rows. Rows copy the player's level at Init, so later
 * changes such as a purchase or an unlocked tier must be pushed to them through their own methods.
 */
#include "features/season_pass/screens/season_pass_screen.h"

#include "city/state/building_definition.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "core/components/scroll_rect_ensure_visible.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/utils/string_extensions.h"
#include "core/utils/time_utils.h"
#include "economy/coins/coins_panel.h"
#include "economy/events/events_screen.h"
#include "economy/lives/lives_panel.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "features/season_pass/bar/season_pass_bar.h"
#include "features/season_pass/season_pass_config.h"
#include "features/season_pass/season_pass_data.h"
#include "features/season_pass/season_pass_tutorial.h"
#include "features/sheets/feature_records.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/rewards/reward_giver_with_black_curtain.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"
#include "ui/widgets/ui_button.h"

using SlotState = SeasonPassSlot::SlotState;
using UiPackage::UiSystem;

namespace {

// A slot 300 wide centred 320 from the middle covers 170 to 470, which stays inside the row's half
// width of 500 and leaves the middle free for the badge and the track.
constexpr Vec2 kRowSize{1000, 300};
constexpr float kRowSpacing = 24;
constexpr Vec2 kSlotSize{300, 256};
constexpr float kSlotX = 320;
constexpr float kBadgeSize = 120;
constexpr float kTrackWidth = 40;
constexpr float kHeaderHeight = 600;
constexpr float kFooterHeight = 170;
// Compared with a slot's height on the screen in ToggleBalloonVisibility, to choose between the
// two heights of a balloon.
constexpr float kBalloonLowPixels = 320;
constexpr Color kPremiumCard = Color::Hex(0xffe9a8);
constexpr Color kLockedTint = Color::Hex(0xd9d3e8);
constexpr char kLockedBadge[] = "season/badge_locked";

// Balloons lie over the middle of their row, so that the rows around never cover them.
look::Widget AddBalloon(Node& row, bool premium, int index, std::string name) {
  // The balloon lies on the inner side of its slot with the tail towards it. For premium x is 320
  // - 150 - 250 = -80, for free it is the mirror image, 80. The copy with index 1 sits 50 units
  // higher than the one with index 0.
  const Vec2 tail = premium ? anchor::Right : anchor::Left;
  const float x = premium ? kSlotX - kSlotSize.x / 2 - 250 : -kSlotX + kSlotSize.x / 2 + 250;
  return look::Bubble(row, tail).Named(std::move(name)).At(x, index == 1 ? 40 : -10).Hidden();
}

// The slot's states: the animations that its code triggers, and the events that they send back.
void BuildSlotAnimator(Animator& animator, Node& card, Node& check, SeasonPassSlot& slot) {
  // The state names are also what IsInState asks for in the slot's methods, and the trigger names
  // are the strings they pass to SetTrigger, so both have to be changed together.
  animator.State("Locked");
  animator.State("Available", clips::Pulse(card, 0.04f)).OnTrigger("Unlocked");
  // Makes a fresh clip for each of the two collected states. The check pops in from 0.2 s, and the
  // event at 0.6 s, after both movements, is what lets the list scroll on.
  const auto collected = [&] {
    return clips::Squash(card, 0.25f, 0.4f)
        .Add(clips::PopIn(check, 0.3f), 0.2f)
        .Event(0.6f, slot, &SeasonPassSlot::OnCollectAnimationDone);
  };
  animator.State("Collected", collected()).OnTrigger("Collected").Then("Done");
  animator.State("ChestCollected", collected().Add(clips::Shake(card, 14), 0))
      .OnTrigger("ChestCollected")
      .Then("Done");
  // A slot that was claimed before the screen opened jumps straight here. No clip plays, so
  // OnCollectAnimationDone is not called and opening the screen does not scroll the list.
  animator.State("Done").OnTrigger("CollectedInstant").OnTrigger("ChestCollectedInstant");
  // Showing and hiding use the same toggle. The show states fire it at 0 s, so the balloon appears
  // at once; the hide states fire it at 0.2 s, at the end of their clip.
  animator.State("showContentBalloon", Clip(0.25f).Event(0, slot, &SeasonPassSlot::ToggleBalloonVisibility))
      .OnTrigger("ShowContent");
  animator.State("showTextBalloon", Clip(0.25f).Event(0, slot, &SeasonPassSlot::ToggleBalloonVisibility))
      .OnTrigger("NotEnoughStars");
  // From ties UserTap to the balloon that is open, so each show state leads to its own hide state
  // and then back to Locked, ready to be opened again.
  animator.State("hideContentBalloon", Clip(0.2f).Event(0.2f, slot, &SeasonPassSlot::ToggleBalloonVisibility))
      .OnTrigger("UserTap")
      .From({"showContentBalloon"})
      .Then("Locked");
  animator.State("hideTextBalloon", Clip(0.2f).Event(0.2f, slot, &SeasonPassSlot::ToggleBalloonVisibility))
      .OnTrigger("UserTap")
      .From({"showTextBalloon"})
      .Then("Locked");
}

bool IsShown(const Ref<Node>& node) { return node && node->IsActiveSelf(); }

}  // namespace

// Chest contents

SeasonPassChestRewardInfoSlot& SeasonPassChestRewardInfoSlot::AddTo(Node& parent) {
  // Adds an entry with an empty icon and texts; SeasonPassSlot::Init fills them in right after.
  const look::Widget column = look::Column(parent, 4);
  const look::Widget entry = look::CountedIcon(column, "", "", 100);
  SeasonPassChestRewardInfoSlot& slot = column.Add<SeasonPassChestRewardInfoSlot>();
  slot._icon = entry;
  slot._text = entry;
  slot._textLoc = look::Caption(column, "").Width(130);
  return slot;
}

// Slot

void SeasonPassSlot::Build(Node& root, bool premium) {
  // Makes every look that the slot can have, the plain reward, the chest and for premium the two
  // perk panels, and leaves Init to choose which one is active.
  _premium = premium;
  const look::Widget card = look::Card(root, kSlotSize, premium ? kPremiumCard : look::Cream)
                                .Named(premium ? "PremiumSlot" : "FreeSlot")
                                .Clickable();
  _myButtonNode = card;
  _myButton = card;
  const look::Widget normal = look::Group(card, "Reward", kSlotSize);
  _normalReward = normal;
  _rewardIcon = look::Icon(normal, "", 130).At(0, 30);
  _rewardText = look::Title(normal, "", 54).At(0, -78);
  const look::Widget chest = look::Group(card, "Chest", kSlotSize).Hidden();
  _chestReward = chest;
  const look::Widget chestIcon = look::Icon(chest, "", 170).At(0, 8);
  look::Glow(chestIcon, 240);
  _rewardChestIcon = chestIcon;
  // Only premium slots get the perk panels and the lock. In a free slot these references stay
  // null, which is why the other methods test _lock before they use it.
  if (premium) {
    const look::Widget perks = look::Column(card, 4).Hidden();
    look::Icon(perks, "season/crown", 110);
    look::Paragraph(perks, "ID_SEASON_PASS_PERKS", kSlotSize.x - 40).FontSize(look::kMinTextSize);
    _firstSlotWithNoAds = perks;
    const look::Widget perksNoAds = look::Column(card, 4).Hidden();
    look::Icon(perksNoAds, "season/crown", 110);
    look::Paragraph(perksNoAds, "ID_SEASON_PASS_PERKS_LIVES", kSlotSize.x - 40).FontSize(look::kMinTextSize);
    _firstSlotWithoutNoAds = perksNoAds;
    _lock = look::Icon(card, "icons/lock", 84).Straddle(anchor::TopLeft, 18, -18);
  }
  const look::Widget check =
      look::Icon(card, "icons/check", 96).Straddle(anchor::TopRight, -18, -18).Hidden();
  _checkmark = check;
  // Where the tutorial's hand points.
  look::Group(card, premium ? "PremiumSlotAnchor" : "FreeSlotAnchor", {0, 0}).At(-30, 70);

  _myAnimator = card.Add<Animator>();
  // The card and the check have to exist by now, because the clips are made for these very nodes.
  BuildSlotAnimator(*_myAnimator, card, check, *this);

  // Off until the tutorial's scroll turns them on.
  TutorialSequence& tutorial = SeasonPassTutorialTrigger::Sequence();
  const TutorialActionDefinition& claim = tutorial.Action("SeasonPass_Claim");
  // All slots carry these three components, but only the free slot of tier 0 is ever asked to
  // enable them. The enabled flag of the last one also decides where the end of the collect
  // animation goes.
  _myTutorialUIElement = card.Add<TutorialUIElement>(std::vector{&claim});
  _myTutorialUIElement->SetEnabled(false);
  _myTutorialActionObserverButtonClick =
      card.Add<TutorialActionObserverButtonClick>(claim, Ref<PushButton>(card));
  _myTutorialActionObserverButtonClick->SetEnabled(false);
  _myTutorialActionObserverWaitForAnimationEnd =
      card.Add<TutorialActionObserverWaitForAnimationEnd>(tutorial.Action("SeasonPass_Collect"));
  _myTutorialActionObserverWaitForAnimationEnd->SetEnabled(false);

  // The row places the balloons, over its middle.
  Node& row = *root.Parent();
  // Each balloon is made twice with the same contents, at two heights, and ToggleBalloonVisibility
  // picks one. The balloons are children of the row and not of the slot, so root must already hang
  // under its row when Build runs.
  for (int index = 0; index < 2; ++index) {
    const look::Widget content = AddBalloon(row, premium, index, "ContentBalloon");
    const look::Widget grid = look::Row(content, 12);
    _chestRewardInfoGridLayoutGroup.push_back(grid);
    _contentBallons.push_back(content);
    const look::Widget text = AddBalloon(row, premium, index, "TextBalloon");
    _textBallonNoReachedTexts.push_back(look::Paragraph(text, "ID_SEASON_PASS_NOT_REACHED", 420));
    // For a free slot this list stays empty, so the loops over it do nothing.
    if (premium)
      _textBalloonNoPremiumTexts.push_back(look::Paragraph(text, "ID_SEASON_PASS_NEEDS_PREMIUM", 420));
    _textBallons.push_back(text);
  }
}

// Fills the slot once after Build. The data is kept by address and must outlive the slot, since
// OnClick writes the claim into it. Chest entries are appended to the grids, so a second call
// would list each reward again.
void SeasonPassSlot::Init(SeasonPassData& data, const IconRewardsData& iconRewards,
                          const IconChestsData& iconChests, const std::vector<RewardDefinition>& rewards,
                          ChestSettings::ChestType chestType, GiveRewardsAction giveRewardsAction,
                          std::function<void(int)> scrollUpAfterRewardClaimedAction, SlotState slotState,
                          int level, int rewardsCount) {
  _data = &data;
  _giveRewardsAction = std::move(giveRewardsAction);
  _scrollUpAfterRewardClaimedAction = std::move(scrollUpAfterRewardClaimedAction);
  _slotState = slotState;
  _level = level;
  _rewardsCount = rewardsCount;

  const int chestKind = int(chestType);
  // Kind 0 is a plain reward, of which only the first is drawn; with no rewards the icon and text
  // stay empty. Kinds 1 to 6 take a chest picture. Any kind other than 0 counts as a chest for the
  // layout and the balloons.
  if (chestKind == 0 && !rewards.empty()) {
    ShowReward(_rewardIcon, _rewardText, rewards.front(), iconRewards);
  } else if (chestKind >= 1 && chestKind <= 6) {
    _rewardChestIcon->SetSprite(iconChests.GetChestIconByType(chestType));
  }
  _isChest = chestKind != 0;
  _rewardText->GetNode().SetActive(!_isChest);
  _normalReward->SetActive(!_isChest);
  _chestReward->SetActive(_isChest);
  if (_isChest) {
    // Both copies of the content balloon are filled, because which one opens depends on where the
    // list stands at the time of the tap.
    for (const Ref<Node>& grid : _chestRewardInfoGridLayoutGroup) {
      for (const RewardDefinition& reward : rewards) {
        SeasonPassChestRewardInfoSlot& entry = SeasonPassChestRewardInfoSlot::AddTo(*grid);
        ShowReward(entry.Icon(), entry.Text(), reward, iconRewards);
        // A reward type without an entry in the icon data gives null here, and its caption is then
        // left empty.
        const IconRewardData* named = iconRewards.GetIconRewardByType(reward.Type);
        entry.TextLoc()->SetTerm(named ? named->Name() : "");
      }
    }
  }
  _checkmark->SetActive(_slotState == SlotState::CLAIMED);
  // The locked tint wins over the premium colour, so a premium card looks premium only once it can
  // be claimed or has been claimed. ConvertToAvailable puts the colour back.
  look::Widget(*_myButtonNode)
      .Tint(_slotState == SlotState::UNAVAILABLE ? kLockedTint
            : _premium                           ? kPremiumCard
                                                 : look::Cream);
  if (_slotState == SlotState::AVAILABLE) {
    _myAnimator->SetTrigger("Unlocked");
  } else if (_slotState == SlotState::CLAIMED) {
    // A claimed slot gets no click handler and shows its end state without the collect animation.
    _myButton->SetInteractable(false);
    _myAnimator->SetTrigger(_isChest ? "ChestCollectedInstant" : "CollectedInstant");
  }
  if (_slotState != SlotState::CLAIMED) _myButton->Init([this] { OnClick(); });
  // The lock tells whether the pass is bought, not whether the tier is reached: with the pass, a
  // premium slot further down has no lock but keeps the locked tint.
  if (_lock) _lock->SetActive(!data.PremiumBought());
  // The premium slot of tier 0 shows the perks of the pass in place of a reward or chest. Despite
  // its name, _firstSlotWithNoAds is the panel for players who have not bought the removal of ads;
  // the other one is for those who have.
  if (_premium && _level == 0) {
    _normalReward->SetActive(false);
    _chestReward->SetActive(false);
    const bool noAds = PlayerData::Current().GetAdsData().NoAdsBought();
    _firstSlotWithNoAds->SetActive(!noAds);
    _firstSlotWithoutNoAds->SetActive(noAds);
  }
  // The balloon gives one reason at a time. A premium slot without the pass says that it needs
  // premium; with the pass, and in every free slot, the text says that the tier is not reached
  // yet.
  for (const Ref<Node>& text : _textBallonNoReachedTexts) text->SetActive(data.PremiumBought() || !_premium);
  for (const Ref<Node>& text : _textBalloonNoPremiumTexts) text->SetActive(!data.PremiumBought());
}

// Draws one reward, both in a plain slot and in a chest's balloon. All types but special buildings
// show their icon and amount.
void SeasonPassSlot::ShowReward(Ref<Image> image, Ref<Label> label, const RewardDefinition& reward,
                                const IconRewardsData& iconRewards) {
  if (reward.Type != ERewardType::SpecialBuilding) {
    image->SetSprite(iconRewards.GetIconByType(reward.Type));
    label->SetText(StringExtensions::GetTextFromReward(reward, true));
    return;
  }
  label->SetText("");
  // A special building has no amount, only its own picture. If the building is not found, or has
  // no season pass picture, the general icon of the reward type takes its place.
  const BuildingDefinition* building =
      CityBuilder::Data::CitySettings::Get().GetBuildingSettings().FindBuildingByName(reward.SpecialId);
  Sprite picture = building ? building->SpriteSeasonPassAsset() : Sprite();
  image->SetSprite(picture ? std::move(picture) : iconRewards.GetIconByType(reward.Type));
}

// A touch on a slot with an open balloon first starts to hide it through OnPlayerClick, and can
// then arrive as a click on the same slot. OnClick asks here so that this click does not open the
// balloon again while it is closing.
bool SeasonPassSlot::IsClosingBalloon() const {
  return _myAnimator->IsInState("hideContentBalloon") || _myAnimator->IsInState("hideTextBalloon");
}

// Claims an available slot, or opens the balloon of a locked one. A claimed slot ignores the
// click.
void SeasonPassSlot::OnClick() {
  switch (_slotState) {
    case SlotState::AVAILABLE: {
      // The slot is claimed together with its rewards: a kill meanwhile neither offers it again nor loses
      // them.
      const SaveGroup claim = PersistenceDataSystem::SaveTogether();
      // The button is turned off and the state set to CLAIMED before the callback runs, so a
      // second click meanwhile cannot claim the reward twice.
      _myButton->SetInteractable(false);
      _checkmark->SetActive(true);
      _slotState = SlotState::CLAIMED;
      _data->ClaimMilestoneReward(_level, _premium, _rewardsCount);
      // Mind the opposite flags: ClaimMilestoneReward takes whether the slot is premium, this
      // callback whether it is free. The collect animation starts only when the callback's last
      // argument is called.
      if (_giveRewardsAction) _giveRewardsAction(_level, !_premium, [this] { OnRewardGiven(); });
      break;
    }
    case SlotState::UNAVAILABLE:
      // A locked chest shows what is inside it, a locked plain reward says why it cannot be taken.
      if (!IsClosingBalloon()) _myAnimator->SetTrigger(_isChest ? "ShowContent" : "NotEnoughStars");
      break;
    case SlotState::CLAIMED: break;
  }
}

// Second half of a claim: this trigger starts the collect clip, whose event calls
// OnCollectAnimationDone. The state is CLAIMED already, so only the picture changes here.
void SeasonPassSlot::OnRewardGiven() { _myAnimator->SetTrigger(_isChest ? "ChestCollected" : "Collected"); }

// While the tutorial's component is enabled it is told about the end of the animation instead, and
// the list does not move on to the next tier by itself.
void SeasonPassSlot::OnCollectAnimationDone() {
  if (_myTutorialActionObserverWaitForAnimationEnd &&
      _myTutorialActionObserverWaitForAnimationEnd->IsEnabled()) {
    return _myTutorialActionObserverWaitForAnimationEnd->TutorialActionObserverOnAnimationEnd();
  }
  if (_scrollUpAfterRewardClaimedAction) _scrollUpAfterRewardClaimedAction(_level);
}

// Called by both the show and the hide states, so it works out from the balloons which of the two
// is meant. A balloon that is open is closed, otherwise one is opened.
void SeasonPassSlot::ToggleBalloonVisibility() {
  const std::vector<Ref<Node>>& balloons = _isChest ? _contentBallons : _textBallons;
  if (IsShown(balloons[0]) || IsShown(balloons[1])) {
    // Both copies are hidden without asking which was opened: the list may have scrolled since,
    // and the position test below could now name the other one.
    for (const Ref<Node>& balloon : balloons) balloon->SetActive(false);
    return;
  }
  const Vec3 onScreen = UiSystem::UiToScreen(_myButtonNode->Position());
  // A slot low on the screen takes the higher copy: at 300 pixels it opens balloons[1], at 321 it
  // opens balloons[0].
  const Ref<Node>& shown = onScreen.y <= kBalloonLowPixels ? balloons[1] : balloons[0];
  shown->SetActive(true);
  clips::Play(*shown, clips::PopIn(*shown, 0.2f));
}

// Called for every slot whenever a touch begins anywhere, so it has to do nothing unless this
// slot's balloon is open.
void SeasonPassSlot::OnPlayerClick() {
  if (_myAnimator->IsInState("showContentBalloon") || _myAnimator->IsInState("showTextBalloon")) {
    _myAnimator->SetTrigger("UserTap");
  }
}

// Makes a locked slot claimable while the screen is open. It does not look at the present state,
// so the caller has to make sure that the tier is reached, that a premium slot's pass is bought
// and that the slot is not claimed yet.
void SeasonPassSlot::ConvertToAvailable() {
  if (_lock) _lock->SetActive(false);
  _slotState = SlotState::AVAILABLE;
  look::Widget(*_myButtonNode).Tint(_premium ? kPremiumCard : look::Cream);
  _myButton->Init([this] { OnClick(); });
  _myAnimator->SetTrigger("Unlocked");
}

// For a premium slot whose pass is now bought but whose tier is not reached. The state stays
// UNAVAILABLE and the tint stays locked; only the lock goes and the balloon's reason changes from
// premium to the tier.
void SeasonPassSlot::ConvertToUnlocked() {
  if (_lock) _lock->SetActive(false);
  for (const Ref<Node>& text : _textBallonNoReachedTexts) text->SetActive(true);
  for (const Ref<Node>& text : _textBalloonNoPremiumTexts) text->SetActive(false);
}

void SeasonPassSlot::EnableTutorial() {
  _myTutorialUIElement->SetEnabled(true);
  _myTutorialActionObserverButtonClick->SetEnabled(true);
  _myTutorialActionObserverWaitForAnimationEnd->SetEnabled(true);
  // All free slots have an anchor with the same name, so the first one is renamed to be told
  // apart. The old name is then gone and a premium slot never has it, so this is for a free slot
  // and is to be called once.
  _myButtonNode->FindDescendant("FreeSlotAnchor")->SetName("SeasonPassFirstFreeSlot");
}

// Bank slot

void SeasonPassSlotBank::Build(Node& root, bool premium) {
  _isPremiumSlot = premium;
  const look::Widget card = look::Card(root, kSlotSize, premium ? kPremiumCard : look::Cream)
                                .Named(premium ? "PremiumBank" : "FreeBank")
                                .Clickable();
  _myButton = card;
  look::Icon(card, premium ? "season/bank_premium" : "season/bank", 130).At(0, 40);
  const look::Widget coins = look::Amount(card, "icons/coin", "0", 56).At(0, -70);
  _coinsLbl = coins;
  const look::Widget bonus =
      look::Box(card, {}, look::GlossyBox(look::Green, 24)).AsRow(4).Padding({14, 6, 14, 6});
  bonus.Straddle(anchor::Top, 0, 0).Hidden();
  _bonusLbl = look::Title(bonus, "", 38);
  _bonusObj = bonus;
  _minCoinsLbl = look::Caption(card, "").Hidden();
  if (premium) _lock = look::Icon(card, "icons/lock", 84).Straddle(anchor::TopLeft, 18, -18);

  Node& row = *root.Parent();
  // Unlike a tier slot, the bank has one copy of each balloon at a fixed height, and its two
  // balloons say different things: the text how the bank fills, the content that it opens at the
  // season's end.
  const look::Widget text = AddBalloon(row, premium, 0, "TextBalloon");
  _textBallonLabel = look::Paragraph(text, "", 420);
  _textBalloon = text;
  const look::Widget content = AddBalloon(row, premium, 1, "ContentBalloon");
  look::Paragraph(content, "ID_SEASON_PASS_BANK_AT_END", 420);
  _contentBalloon = content;

  // Only balloon states and no collected ones, because the bank is not claimed from this row.
  _myAnimator = card.Add<Animator>();
  _myAnimator->State("Idle");
  for (const auto& [state, trigger, from] : {std::tuple{"showContentBalloon", "ShowContent", ""},
                                             std::tuple{"showTextBalloon", "NotEnoughStars", ""}}) {
    (void)from;
    _myAnimator->State(state, Clip(0.25f).Event(0, *this, &SeasonPassSlotBank::ToggleBalloonVisibility))
        .OnTrigger(trigger);
  }
  _myAnimator
      ->State("hideContentBalloon",
              Clip(0.2f).Event(0.2f, *this, &SeasonPassSlotBank::ToggleBalloonVisibility))
      .OnTrigger("UserTap")
      .From({"showContentBalloon"})
      .Then("Idle");
  _myAnimator
      ->State("hideTextBalloon", Clip(0.2f).Event(0.2f, *this, &SeasonPassSlotBank::ToggleBalloonVisibility))
      .OnTrigger("UserTap")
      .From({"showTextBalloon"})
      .Then("Idle");
}

// Shows the coins saved so far: with a bonus of 100, 5 coins per star and a special progress of
// 12, the label reads 100 + 5 * 12 = 160. UpdateSprites does not work it out again, so the amount
// is the one at Init.
void SeasonPassSlotBank::Init(const SeasonPassData& data, int safeCoinsPerStar, int bonusCoins) {
  _coinsLbl->SetText(
      StringExtensions::GetAmountDecimal(bonusCoins + safeCoinsPerStar * data.SpecialProgressBar()));
  _minCoinsLbl->SetText(std::to_string(bonusCoins));
  _bonusLbl->SetText(localization::Format("ID_PLUS_VALUE", bonusCoins) + " <sprite=0>");
  _textBallonLabel->SetTerm(
      _isPremiumSlot ? "ID_SEASON_PASS_SUPER_BANK_DESCRIPTION" : "ID_SEASON_PASS_BANK_DESCRIPTION",
      safeCoinsPerStar);
}

// Sets everything that can change while the screen is open. The button gets its click handler here
// and not in Init, so a slot that was only initialised would not react.
void SeasonPassSlotBank::UpdateSprites(const SeasonPassData& data, bool allRewardsUnlocked, bool isPremium) {
  if (_lock) _lock->SetActive(!isPremium);
  if (_bonusObj) _bonusObj->SetActive(allRewardsUnlocked);
  // AVAILABLE here only means that the bank holds something, and chooses the balloon. With all
  // rewards unlocked but a special progress of 0, the slot still explains how the bank works.
  _slotState =
      allRewardsUnlocked && data.SpecialProgressBar() > 0 ? SlotState::AVAILABLE : SlotState::UNAVAILABLE;
  _myButton->Init([this] { OnClick(); });
}

void SeasonPassSlotBank::OnClick() {
  // The same guard as in SeasonPassSlot: a click that falls in the 0.2 s of hiding must not open
  // the balloon again.
  if (_myAnimator->IsInState("hideContentBalloon") || _myAnimator->IsInState("hideTextBalloon")) return;
  _myAnimator->SetTrigger(_slotState == SlotState::AVAILABLE ? "ShowContent" : "NotEnoughStars");
}

// The state picks the balloon on showing and again on hiding, so it must not change in between, or
// the hide event would toggle the other one.
void SeasonPassSlotBank::ToggleBalloonVisibility() {
  const Ref<Node>& balloon = _slotState != SlotState::UNAVAILABLE ? _contentBalloon : _textBalloon;
  balloon->SetActive(!balloon->IsActiveSelf());
  if (balloon->IsActiveSelf()) clips::Play(*balloon, clips::PopIn(*balloon, 0.2f));
}

void SeasonPassSlotBank::OnPlayerClick() {
  if (_myAnimator->IsInState("showContentBalloon") || _myAnimator->IsInState("showTextBalloon")) {
    _myAnimator->SetTrigger("UserTap");
  }
}

// Bank row

void SeasonPassBank::Build(Node& root) {
  look::Widget(root).Size(kRowSize.x, kRowSize.y);
  const look::Widget track = look::Box(root, {kTrackWidth + 80, kRowSize.y}, look::CardBox(look::Night, 40));
  _tier = look::Icon(track, "season/bank", 110);
  look::Title(root, "ID_SEASON_PASS_BANK_TITLE", 44).At(0, -kRowSize.y / 2 + 30);
  const look::Widget free = look::Group(root, "Free", kSlotSize).At(-kSlotX, 0);
  _freeSlot = free.Add<SeasonPassSlotBank>();
  _freeSlot->Build(free, false);
  const look::Widget premium = look::Group(root, "Premium", kSlotSize).At(kSlotX, 0);
  _premiumSlot = premium.Add<SeasonPassSlotBank>();
  _premiumSlot->Build(premium, true);
}

void SeasonPassBank::Init(const SeasonPassData& data, bool available, bool isPremium,
                          int safeFreeCoinsPerStar, int safePremiumCoinsPerStar, int safeFreeMinCoins,
                          int safePremiumMinCoins, bool premiumClaimed) {
  // _data and _isPremium have to be set before UpdateSprites, which reads both. The two slots
  // share the data but have their own coins per star and bonus.
  _data = &data;
  _freeSlot->Init(data, safeFreeCoinsPerStar, safeFreeMinCoins);
  _premiumSlot->Init(data, safePremiumCoinsPerStar, safePremiumMinCoins);
  _isPremium = isPremium;
  UpdateSprites(available, premiumClaimed);
}

// Until all rewards are unlocked the row keeps the icon from Build. After that the premium icon
// needs the pass to be both bought and claimed; bought alone still gives the basic one.
void SeasonPassBank::UpdateSprites(bool allRewardsUnlocked, bool premiumClaimed) {
  _freeSlot->UpdateSprites(*_data, allRewardsUnlocked, _isPremium);
  _premiumSlot->UpdateSprites(*_data, allRewardsUnlocked, _isPremium);
  if (allRewardsUnlocked) {
    _tier->SetSprite(_isPremium && premiumClaimed ? _progressBarPremiumSprite : _progressBasicSprite);
  }
}

void SeasonPassBank::OnPremiumActivated(bool allRewardsUnlocked, bool premiumClaimed) {
  // The flag has to be raised before the update, since it is what takes the lock off the premium
  // slot.
  _isPremium = true;
  UpdateSprites(allRewardsUnlocked, premiumClaimed);
}

void SeasonPassBank::OnPlayerClick() {
  _freeSlot->OnPlayerClick();
  _premiumSlot->OnPlayerClick();
}

// Tier row

void SeasonPassTier::Build(Node& root) {
  look::Widget(root).Size(kRowSize.x, kRowSize.y);
  // This row's part of the bar runs from its badge down to the next one.
  const look::Widget track =
      look::Box(root, {kTrackWidth, kRowSize.y + kRowSpacing}, look::GlossyBox(look::Night, kTrackWidth / 2))
          .Pin(anchor::Top, 0, -kRowSize.y / 2);
  // The track is 300 + 24 = 324 high and starts at the middle of the row: 150 down to the row's
  // edge, 24 over the gap and 150 to the middle of the next row. Together the rows' tracks thus
  // form one unbroken bar.
  _progressBarSprite = track;
  const look::Widget fill = look::Box(track, {}, look::GlossyBox(look::Gold, kTrackWidth / 2 - 6)).Fill(6);
  _progressBar = fill;
  // The bar runs down the list, so each row's part fills from its own badge towards the next.
  _progressBar->fillMethod = FillMethod::FromTop;

  const look::Widget free = look::Group(root, "Free", kSlotSize).At(-kSlotX, 0);
  _freeSlot = free.Add<SeasonPassSlot>();
  const look::Widget premium = look::Group(root, "Premium", kSlotSize).At(kSlotX, 0);
  _premiumSlot = premium.Add<SeasonPassSlot>();

  const look::Widget badge = look::Icon(root, kLockedBadge, kBadgeSize);
  _progressBatch = badge;
  _progressBatchNumber = look::Title(badge, "", 56);
  _progressBatchStar = look::Icon(badge, "icons/star", 76).Hidden();

  const look::Widget unlock = look::Group(root, "Unlock", {200, 150}).At(0, -118).Hidden();
  _unlockButtonItem = unlock;
  const look::Widget unlockButton =
      look::Button(unlock, "UnlockTier", look::Blue, "ID_SEASON_PASS_UNLOCK_TIER", "icons/video")
          .Size(220, 132);
  _unlockRv = unlockButton.GetNode().GetOrAdd<UiPackage::RvButton>();
  _unlockRv->SetRvType(RvType::GetStars);
  _unlockRv->aDName = ADName::pass_mfzs;
  _unlockAnimatorHandler = unlock.Add<SeasonPassTierAnimatorHandler>();
  _unlockButtonAnimator = unlock.Add<Animator>();
  _unlockButtonAnimator->State("Idle", clips::Pulse(unlock, 0.06f));
  // The bump takes 0.3 s and the pop out 0.25 s, so the event at 0.55 s falls on their end. If one
  // of the times changes, the event has to move with it.
  _unlockButtonAnimator
      ->State("Unlock",
              clips::Bump(unlock, 0.3f, 0.3f)
                  .Then(clips::PopOut(unlock, 0.25f))
                  .Event(0.55f, *_unlockAnimatorHandler, &SeasonPassTierAnimatorHandler::UnlockEvent))
      .OnTrigger("Unlock");

  // Built last, so that their balloons lie over the whole row.
  _freeSlot->Build(free, false);
  _premiumSlot->Build(premium, true);
}

// Returns whether one of the two slots can be claimed now; the screen uses it to find the row to
// open on.
bool SeasonPassTier::Init(SeasonPassData& data, const IconRewardsData& iconRewards,
                          const IconChestsData& iconChests, const std::vector<RewardDefinition>& freeRewards,
                          ChestSettings::ChestType freeChestType,
                          const std::vector<RewardDefinition>& premiumRewards,
                          ChestSettings::ChestType premiumChestType, bool bankUnlocked,
                          SeasonPassSlot::GiveRewardsAction giveRewardsAction,
                          std::function<void(int)> scrollUpAfterRewardClaimedAction, int level,
                          int rewardsCount, bool showUnlockRv,
                          std::function<void(SeasonPassTier&)> unlockRvCallback) {
  _data = &data;
  _unlockRvCallback = std::move(unlockRvCallback);
  // A copy for this row, which GetSlotState and OnPremiumActivated compare with. It does not
  // follow the data; ConvertToAvailable raises it when this tier is unlocked while the screen is
  // open.
  _playerLevel = data.RewardsMilestoneCount();
  _level = level;
  _unlockButtonItem->SetActive(showUnlockRv);
  _unlockRv->Init([this] { OnUnlockRvCallback(); });
  if (showUnlockRv) _unlockAnimatorHandler->Init([this] { OnUnlockFinished(); });

  // Rows above the player's level are full and rows below it empty; only the player's own row
  // shows a part. At level 3 with 5 of 20 stars, row 2 has 1, row 3 has 0.25 and row 4 has 0. An
  // unlocked bank fills them all, and a star goal of 0 gives 0 and not a division by zero.
  if (level == _playerLevel) {
    _progressBar->SetFillAmount(bankUnlocked ? 1
                                : data.StarsToNextReward() > 0
                                    ? float(data.StarsEarned()) / float(data.StarsToNextReward())
                                    : 0);
  } else {
    _progressBar->SetFillAmount(bankUnlocked || level < _playerLevel ? 1 : 0);
  }
  if (level <= _playerLevel) ShowReachedBadge();
  // The premium look of the bar and the badges follows the claim of the premium pass, not its
  // purchase, so a player who has just bought it still sees the basic one.
  if (data.PremiumClaimed()) look::Widget(_progressBarSprite->GetNode()).Tint(_progressBarPremiumSprite);
  // Tier 0 shows a star in place of its number.
  _progressBatchNumber->GetNode().SetActive(level != 0);
  _progressBatchNumber->SetText(std::to_string(level));
  _progressBatchStar->SetActive(level == 0);

  const SlotState freeState = GetSlotState(data, level, false);
  const SlotState premiumState = GetSlotState(data, level, true);
  // Both slots need the callbacks, so they are copied and not moved.
  _freeSlot->Init(data, iconRewards, iconChests, freeRewards, freeChestType, giveRewardsAction,
                  scrollUpAfterRewardClaimedAction, freeState, level, rewardsCount);
  _premiumSlot->Init(data, iconRewards, iconChests, premiumRewards, premiumChestType, giveRewardsAction,
                     scrollUpAfterRewardClaimedAction, premiumState, level, rewardsCount);
  return freeState == SlotState::AVAILABLE || premiumState == SlotState::AVAILABLE;
}

// The order of the tests matters: a claimed reward stays claimed whatever the level says. At
// player level 3, tier 4 is unavailable on both sides, while in tier 3 the free slot is available
// and the premium slot only with the pass.
SlotState SeasonPassTier::GetSlotState(const SeasonPassData& data, int level, bool premium) const {
  if (data.IsClaimedMilestoneReward(level, premium)) return SlotState::CLAIMED;
  if (_playerLevel < level) return SlotState::UNAVAILABLE;
  if (premium && !data.PremiumBought()) return SlotState::UNAVAILABLE;
  return SlotState::AVAILABLE;
}

void SeasonPassTier::ShowReachedBadge() {
  _progressBatch->SetSprite(_data->PremiumClaimed() ? _progressBatchReachedPremiumSprite
                                                    : _progressBatchReachedSprite);
}

// A slot that is already available or claimed is left alone, so a repeated call does no harm. At
// player level 3 the premium slots of tiers 0 to 3 become claimable, and those from tier 4 on only
// lose their lock.
void SeasonPassTier::OnPremiumActivated() {
  if (_premiumSlot->GetSlotState() != SlotState::UNAVAILABLE) return;
  if (_playerLevel < _premiumSlot->Level()) return _premiumSlot->ConvertToUnlocked();
  _premiumSlot->ConvertToAvailable();
}

// The bar changes its colour in every row, but the badge only in the rows that are reached; the
// others keep the locked one.
void SeasonPassTier::OnPremiumClaimed() {
  if (_level <= _playerLevel) _progressBatch->SetSprite(_progressBatchReachedPremiumSprite);
  look::Widget(_progressBarSprite->GetNode()).Tint(_progressBarPremiumSprite);
}

void SeasonPassTier::OnPlayerClick() {
  _freeSlot->OnPlayerClick();
  _premiumSlot->OnPlayerClick();
}

void SeasonPassTier::OnUnlockRvCallback() {
  // Touches go off before the button's animation, so that nothing else can be tapped while the
  // tier unlocks. In these classes ConvertToAvailableRoutine is what turns them on again, so the
  // chain from here has to end in it.
  UiSystem::SetTouchesAvailability(false);
  _unlockButtonAnimator->SetTrigger("Unlock");
}

// Hands over the row itself, so that one callback can serve all tiers.
void SeasonPassTier::OnUnlockFinished() { CallIfSet(_unlockRvCallback, *this); }

void SeasonPassTier::ConvertToAvailable(float delay) { Start(ConvertToAvailableRoutine(delay)); }

Task<> SeasonPassTier::ConvertToAvailableRoutine(float delay) {
  co_await Seconds(delay);
  // Raises the row's own level to its tier, say from 4 to 5 for tier 5, and never lowers it.
  // Without it a later purchase would take this tier for one not reached and would not make its
  // premium slot claimable.
  _playerLevel = std::max(_playerLevel, _level);
  _freeSlot->ConvertToAvailable();
  // Without the pass the premium slot stays locked; OnPremiumActivated converts it if the pass is
  // bought later.
  if (_data->PremiumBought()) _premiumSlot->ConvertToAvailable();
  ShowReachedBadge();
  UiSystem::SetTouchesAvailability(true);
}

// Fills the rest of this row's bar, which leads down to the next tier's badge. It changes only the
// picture and neither the data nor the slots.
void SeasonPassTier::OnUnlockRVTier(float animationDuration) {
  tween::Fill(_progressBar, 1, animationDuration);
}

void SeasonPassTier::EnableTutorial() { _freeSlot->EnableTutorial(); }

// Screen

void SeasonPassScreen::Build(Node& root) {
  AddFadeTransition();
  _tutorialScrollAnimationCurve = Curve(Ease::InOutQuad);
  look::Background(look::Screen(root), look::Purple, look::Night);

  // The list is made first, so that the header and the footer strip lie over it. Its view is inset
  // by their heights, 600 at the top and 170 at the bottom.
  const look::ScrollParts list = look::ScrollList(root, {}, kRowSpacing);
  list.view.Fill({0, kFooterHeight, 0, kHeaderHeight});
  list.content.Padding({0, 60, 0, 90});
  _scrollRect = list.view;
  _tierParent = list.content;
  _scrollRectEnsure = list.view.Add<ScrollRectEnsureVisible>();

  const look::Widget header =
      look::Box(root, {}, look::FlatBox(look::Night)).Strip(anchor::Top, kHeaderHeight).Blocking();
  // The ticket and the bank picture share one place, and ShowBankState swaps them.
  _seasonBasicIcon = look::Icon(header, "season/ticket", 150).Pin(anchor::TopLeft, 40, -150);
  const look::Widget bankImage =
      look::Icon(header, "season/bank", 150).Pin(anchor::TopLeft, 40, -150).Hidden();
  _basicBankImage = bankImage;
  const look::Widget title = look::Ribbon(header, "").Width(560).Pin(anchor::Top, 0, -40);
  _titleText.push_back(title);
  _timerText = look::TimerPill(header).Pin(anchor::Top, 0, -190);
  const look::Widget info =
      look::IconButton(header, "Info", look::Blue, "icons/info", 112).Pin(anchor::TopRight, -170, -200);
  look::Group(info, "SeasonPassInfoAnchor", {0, 0});
  _infoButton = info;
  _closeButton = look::CloseButton(header).Pin(anchor::TopRight, -30, -40);

  const look::Widget bars = look::Group(header, "Bars", {700, 132}).Pin(anchor::Top, 0, -300);
  // Two bars in the same place, one for each kind of pass. Init shows one of them and
  // OnPurchaseSeasonPassPremium changes over to the other.
  for (auto* bar : {&_seasonPassBar, &_seasonPassBarPremium}) {
    const look::Widget holder = look::Group(bars, "StarBar", {700, 132});
    *bar = holder.Add<SeasonPassBar>();
    (*bar)->Build(holder);
  }
  // The buy button and the premium title below take nearly the same place, so only one of them may
  // be active: the button until the pass is bought, the title afterwards.
  const look::Widget buy =
      look::Button(header, "BuyPass", look::Green, "ID_SEASON_PASS_UNLOCK_REWARDS", "season/crown")
          .Size(560, look::kMinHitSize)
          .Pin(anchor::Bottom, 150, 30);
  _buyPremiumButton = buy;
  const look::Widget premiumBar = look::Box(header, {560, 110}, look::GlossyBox(look::Gold, 40))
                                      .AsRow(16)
                                      .Pin(anchor::Bottom, 150, 36)
                                      .Hidden();
  look::Icon(premiumBar, "season/crown", 80);
  look::Title(premiumBar, "ID_SEASON_PASS_PREMIUM_PASS", 48);
  _premiumTitleBar = premiumBar;
  look::Title(header, "ID_SEASON_PASS_FREE", 48).Pin(anchor::BottomLeft, 120, 56);

  // The rewards fly to counters that stay bright above the curtain.
  const look::Widget curtain = look::Backdrop(root, 0.6f).Hidden();
  const Ref<ZUVududo::MBTweenAnimation> blackCurtain =
      root.Add<ZUVududo::MBTweenAnimation>().Add(ui_tween::Fade(curtain, 0, 1, 0.2f)).Switching(curtain);
  // The order from here on matters: the footer, the counters and the flying rewards are added
  // after the curtain. Added before it, they would be dimmed together with the list.
  look::Box(root, {}, look::FlatBox(look::Night)).Strip(anchor::Bottom, kFooterHeight).Blocking();
  const look::Widget counters = look::Row(root, 56).Pin(anchor::Bottom, 0, 40);
  const Ref<LivesPanel> lives = LivesPanel::AddTo(counters);
  const Ref<CoinsPanel> coins = CoinsPanel::AddTo(counters);
  coins->ShowPlusButton(false);
  // Boosters have no counter on this screen, so an empty group at the bottom is the point they fly
  // to.
  const look::Widget boostersTarget = look::Group(root, "BoostersTarget").Pin(anchor::Bottom, 0, 100);
  RewardsAnimator& animator = look::Group(root, "Rewards").Add<RewardsAnimator>();
  animator._coinsPanel = coins;
  animator._livesPanel = lives;
  animator._coinsTarget = coins->GetNode();
  animator._livesTarget = lives->GetNode();
  animator._boostersTarget = boostersTarget;
  _rewardGiver = root.Add<RewardGiverWithBlackCurtain>(Ref<RewardsAnimator>(&animator), blackCurtain);

  // The tutorial's steps on this screen.
  TutorialSequence& tutorial = SeasonPassTutorialTrigger::Sequence();
  const TutorialActionDefinition& infoStep = tutorial.Action("SeasonPass_Info");
  root.Add<TutorialActionObserverButtonClick>(infoStep, Ref<PushButton>(info));
  info.Add<TutorialUIElement>(std::vector{&infoStep});
}

// To be called once after Build, as it appends the rows to _tiers and to the list. The data is
// kept by address and has to outlive the screen.
void SeasonPassScreen::Init(SeasonPassData& data, const IconRewardsData& iconRewards,
                            const IconChestsData& iconChests,
                            const SeasonPassConfigNRewards& seasonPassConfigNRewards, const Config& settings,
                            bool allRewardsUnlocked, const std::string& seasonTitle,
                            int showUnlockRVPercentage, SeasonPassSlot::GiveRewardsAction giveRewardsAction,
                            Action buyPassAction, Action closeAction, Action infoAction,
                            Action closeAndExpiredAction, std::function<void(SeasonPassTier&)> unlockRVTier) {
  _data = &data;
  _allRewardsUnlocked = allRewardsUnlocked;
  _closeAction = std::move(closeAction);
  _closeAndExpiredAction = std::move(closeAndExpiredAction);
  _buyPassAction = std::move(buyPassAction);
  _infoAction = std::move(infoAction);
  // The whole season in seconds, shown by the timer as long as the season still awaits its
  // welcome.
  _seasonLength = seasonPassConfigNRewards.Season().daysActive * kSeasonDaySeconds;
  _seasonBasicIcon->SetActive(!allRewardsUnlocked);
  for (const Ref<Label>& label : _titleText) label->SetTerm(seasonTitle);
  if (allRewardsUnlocked) ShowBankState();
  const bool premium = data.PremiumBought();
  _buyPremiumButton->GetNode().SetActive(!premium);
  _premiumTitleBar->SetActive(premium);
  _buyPremiumButton->Init([this] { CallIfSet(_buyPassAction); });
  // _closeAction is read at the time of the tap and not captured now, so that OnUpdate can still
  // take it away when the season expires.
  _closeButton->Init([this] { UiSystem::CloseScreen(*this, _closeAction); });
  _infoButton->Init([this] { CallIfSet(_infoAction); });
  // Called once directly, so that the timer is not empty until the first tick.
  ShowRemainingTime();
  _updateTimerDisposable = timers::Every(1, [this] { ShowRemainingTime(); });

  const std::vector<const rcm::RCM_SeasonPassRewards*>& tiers = seasonPassConfigNRewards.AllRewards();
  const int count = int(tiers.size());
  const int milestone = data.RewardsMilestoneCount();
  Ref<Node> focus;
  for (int i = 0; i < count; ++i) {
    const rcm::RCM_SeasonPassRewards& tier = *tiers[i];
    const Ref<SeasonPassTier> row = Instantiate<SeasonPassTier>("SeasonPassTier", _tierParent);
    row->GetNode().SetName("SeasonPassTier_" + std::to_string(i));
    _tiers.push_back(row->GetNode());
    const float percent = data.StarsToNextReward() > 0
                              ? float(data.StarsEarned()) / float(data.StarsToNextReward()) * 100.f
                              : 0.f;
    // The video button appears only in the row the player is filling, and only when enough of it
    // is done. With a threshold of 60, 12 of 20 stars show it and 11 of 20, which is 55 percent,
    // do not.
    const bool showUnlockRv = i == milestone && tier.showUnlockRv &&
                              percent >= float(showUnlockRVPercentage) && !allRewardsUnlocked;
    const bool available = row->Init(
        data, iconRewards, iconChests, SeasonPassConfigNRewards::GetRewardDefs(tier.freeRewards),
        seasonPassConfigNRewards.GetChestType(i, true),
        SeasonPassConfigNRewards::GetRewardDefs(tier.premiumRewards),
        seasonPassConfigNRewards.GetChestType(i, false), allRewardsUnlocked, giveRewardsAction,
        [this](int index) { OnRewardClaimed(index); }, i, count, showUnlockRv, unlockRVTier);
    // Remembers only the first row with something to claim, so the player starts at the oldest
    // unclaimed reward.
    if (available && !focus) focus = row->GetNode();
  }
  // With nothing to claim the list opens on the player's own row. When the milestone is past the
  // last tier, such as 5 with rows 0 to 4, there is no such row and the list is not moved.
  if (!focus && milestone < std::ssize(_tiers)) focus = _tiers[milestone];

  // Made after all tiers, which puts it at the end of the list.
  _bank = Instantiate<SeasonPassBank>("SeasonPassBankRow", _tierParent);
  _bank->Init(data, allRewardsUnlocked, premium, settings.safeFreeCoinsPerStar,
              settings.safePremiumCoinsPerStar, settings.safeFreeMinCoins, settings.safePremiumMinCoins,
              data.PremiumClaimed());

  // Both bars are initialised although only one is visible, because a purchase swaps them without
  // another Init.
  for (const Ref<SeasonPassBar>& bar : {_seasonPassBar, _seasonPassBarPremium}) {
    bar->InitOnSeasonPassScreen([this] { CallIfSet(_infoAction); }, bar == _seasonPassBarPremium);
  }
  _seasonPassBar->GetNode().SetActive(!premium);
  _seasonPassBarPremium->GetNode().SetActive(premium);
  if (focus) _scrollRoutine = Start(CenterOnFocusRow(focus));
}

Task<> SeasonPassScreen::CenterOnFocusRow(Ref<Node> row) {
  // The rows were made in this same frame, so the list is given a frame to lay them out before a
  // position is taken from them. The row may be gone after the wait and is tested again.
  co_await NextFrame();
  if (row) CenterOn(*row, 0, Curve(Ease::Linear));
}

// Brings a row to the middle of the view; a duration of 0 jumps. A row without a rect cannot be
// scrolled to, but arrived is still called, so that a caller who waits for it to turn scrolling on
// is not left hanging.
void SeasonPassScreen::CenterOn(const Node& row, float duration, Curve curve, Action arrived) {
  const Ref<UiRect> rect = row.Get<UiRect>();
  if (!rect) return CallIfSet(arrived);
  _scrollRectEnsure->CenterOnItem(*rect, duration, std::move(curve), {}, std::move(arrived));
}

void SeasonPassScreen::ShowRemainingTime() {
  if (!_data) return;
  // Before its welcome the season's clock has not started: it has all its days ahead.
  const int remaining = _data->SeasonAwaitsWelcome() ? _seasonLength : _data->GetRemainingTime();
  _timerText->SetText(Halvex::Oskerle::Utils::TimeUtils::FormatTime(remaining, 2, true));
}

// Needs _data, and chooses the picture by whether the pass is bought, which is why it is called
// again after a purchase.
void SeasonPassScreen::ShowBankState() {
  _seasonBasicIcon->SetActive(false);
  _basicBankImage->GetNode().SetActive(true);
  _basicBankImage->SetSprite(_data->PremiumBought() ? _premiumkBank : _basicBank);
}

void SeasonPassScreen::AnimateRewards(const std::vector<RewardDefinition>& rewards, Action animFinished) {
  _rewardGiver->AnimateRewards(rewards, std::move(animFinished));
}

// Brings the open screen up to date without building it anew. The purchase has to be in the data
// already, because ShowBankState reads it from there, while the rows take this call itself as the
// news.
void SeasonPassScreen::OnPurchaseSeasonPassPremium() {
  for (const Ref<Node>& row : _tiers) {
    if (row) row->Get<SeasonPassTier>()->OnPremiumActivated();
  }
  _bank->OnPremiumActivated(_allRewardsUnlocked, _data->PremiumClaimed());
  _buyPremiumButton->GetNode().SetActive(false);
  _premiumTitleBar->SetActive(true);
  _seasonPassBar->GetNode().SetActive(false);
  _seasonPassBarPremium->GetNode().SetActive(true);
  if (_allRewardsUnlocked) ShowBankState();
}

// Only tier 0 has an effect here. Its free reward ends the tutorial's hold on the list, and its
// premium reward stands for the claim of the pass, which gives all rows their premium look.
void SeasonPassScreen::OnRewardGiven(int index, bool free) {
  if (index != 0) return;
  if (free) return ToggleScrollRect(true);
  for (const Ref<Node>& row : _tiers) {
    if (row) row->Get<SeasonPassTier>()->OnPremiumClaimed();
  }
}

void SeasonPassScreen::OnRewardClaimed(int index) {
  // The last tier has no row after it to scroll to: with 10 tiers, index 9 gives 10 and the list
  // is only released. Otherwise the next row is centred and the list released on arrival.
  if (index + 1 >= std::ssize(_tiers)) return ToggleScrollRect(true);
  // The scroll takes time and the screen can be closed meanwhile, so the callback holds a
  // reference that it tests and not a bare this.
  CenterOn(*_tiers[index + 1], _scrollUpAfterClaimRewardDuration, Curve(Ease::Linear),
           [screen = Ref<SeasonPassScreen>(this)] {
             if (screen) screen->ToggleScrollRect(true);
           });
}

void SeasonPassScreen::ToggleScrollRect(bool enabled) { _scrollRect->SetEnabled(enabled); }

void SeasonPassScreen::UnlockRVTier(SeasonPassTier& tier, float animationDuration) {
  // Both bars are told, whichever is visible, and the row's own part of the track fills with them.
  for (const Ref<SeasonPassBar>& bar : {_seasonPassBar, _seasonPassBarPremium}) bar->FakeEndProgressBar();
  tier.OnUnlockRVTier(animationDuration);
}

// Gives null for an index outside the list and for a row that no longer exists, so callers have to
// test the result.
Ref<SeasonPassTier> SeasonPassScreen::GetTier(int index) const {
  if (index < 0 || index >= std::ssize(_tiers) || !_tiers[index]) return nullptr;
  return _tiers[index]->Get<SeasonPassTier>();
}

// The level given to a row at Init is its place in the list, so the two are the same number and no
// search is needed.
int SeasonPassScreen::TierIndex(const SeasonPassTier& tier) const { return tier.Level(); }

// The scroll runs on over several frames, while the tutorial parts of tier 0 are enabled at once
// and not at its end.
void SeasonPassScreen::PlayTutorialScrollAnimation() {
  _scrollRoutine = Start(TutorialScrollRoutine());
  if (const Ref<SeasonPassTier> first = GetTier(0)) first->EnableTutorial();
}

Task<> SeasonPassScreen::TutorialScrollRoutine() {
  // Shows the whole season in one movement: a jump to the last tier, a pause, then a slow scroll
  // back up to tier 1. The frame's wait lets the rows be laid out first.
  co_await NextFrame();
  if (!_tiers.empty()) CenterOn(*_tiers.back(), 0, Curve(Ease::Linear));
  co_await Seconds(_tutorialScrollAnimationInitialWaitDuration);
  // With a single tier there is nothing to scroll back to, but the wait after it and the lock
  // still follow.
  if (_tiers.size() > 1)
    CenterOn(*_tiers[1], _tutorialScrollAnimationDuration, _tutorialScrollAnimationCurve);
  // As long as the scroll itself, so that the list is switched off only once it has arrived.
  co_await Seconds(_tutorialScrollAnimationDuration);
  // Until tier 0's free reward has been given.
  ToggleScrollRect(false);
}

void SeasonPassScreen::OnUpdate() {
  // Any new touch, wherever it lands, closes the open balloons. Rows without one ignore the call.
  const std::optional<Touch> touch = input::FindTouch(0);
  if (touch && touch->phase == TouchPhase::Began) {
    for (const Ref<Node>& row : _tiers) {
      if (row) row->Get<SeasonPassTier>()->OnPlayerClick();
    }
    if (_bank) _bank->OnPlayerClick();
  }
  // A season that awaits its welcome stores its end only when the welcome closes.
  if (_data && _data->Expired() && !_data->SeasonAwaitsWelcome() && _closeAndExpiredAction) {
    // The exchange empties the member, so the condition above fails from the next frame on and the
    // closing starts once only. The action itself lives on in the callback.
    UiSystem::CloseScreen(*this, [action = std::exchange(_closeAndExpiredAction, nullptr)] {
      // An events screen that the season pass was opened from goes first.
      if (UiSystem::GetStackedUiScreen<EventsScreen>()) {
        // The action is passed on, so that it runs after the events screen has closed too and not
        // before.
        return UiSystem::CloseScreen<EventsScreen>(action);
      }
      CallIfSet(action);
    });
    // A tap on the close button from now on has no action of its own, so that only the one for the
    // expired season runs.
    _closeAction = nullptr;
  }
}

// Letting go of the timer's handle here ends the ticks, whose callback uses this screen.
void SeasonPassScreen::OnRemove() { _updateTimerDisposable = {}; }

/*
 * Runs the opening of one reward chest, from landing to claim. Build makes the widgets and the
 * card layouts; SetupRewards then fills them for a given chest, and ShowPopup lets it land.
 * Landing enables the open button, OpenChest plays the opening clip, and the clip's event calls
 * OnChestOpened. OpenChestRoutine turns the cards one after another, then offers the claim and,
 * where allowed, a video that multiplies the coins. The screen ends through ClaimPopup, which
 * plays the rewards first, or through ClosePopup, which does not.
 */
#include "economy/chests/chest_open_screen.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "economy/chests/chest_model.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "online/ab/ab_test_utils.h"
#include "publisher/ads/ad.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;
using ChestType = ChestSettings::ChestType;
using RarityCard = ChestRewardRarity::RarityCard;

namespace {

// The chest sits just below the middle, large, and the cards rise from it into the upper half.
constexpr float kChestHeight = -240;
constexpr float kChestScale = 1.25f;
// One layout is built for each count up to this; larger rewards share the last one.
constexpr int kMaxCards = 10;
constexpr float kMultiplierShowSeconds = 2;

void SetShown(std::initializer_list<Ref<UiPackage::UiButton>> buttons, bool shown) {
  for (const auto& button : buttons) button->GetNode().SetActive(shown);
}

}  // namespace

void ChestOpenScreen::Build(Node& root) {
  AddFadeTransition();
  _bg = look::Background(look::Screen(root));
  _title = look::Ribbon(root, "ID_CHEST_TITLE", look::Orange).Pin(anchor::Top, 0, -70);
  _chestRoot = look::Group(root, "ChestRoot").At(0, kChestHeight).Scale(kChestScale);
  _rewardsRoot = look::Group(root, "Cards").At(0, kChestHeight);
  BuildCardLayouts(root);
  BuildButtons(root);

  _purchaseAnimator = look::Group(root, "Rewards").Add<RewardsAnimator>();
  _purchaseAnimator->_livesTarget = look::Group(root, "LivesTarget").Pin(anchor::TopLeft, 40, -40);
  _purchaseAnimator->_coinsTarget = look::Group(root, "CoinsTarget").Pin(anchor::Top, 0, -40);
  _purchaseAnimator->_boostersTarget = look::Group(root, "BoostersTarget").Pin(anchor::Bottom, 0, 100);
}

// Up to three cards lie in one row, more in two; the scale of a place is that of its card.
void ChestOpenScreen::BuildCardLayouts(Node& root) {
  const look::Widget layouts = look::Group(root, "Layouts").At(0, 360);
  for (int count = 1; count <= kMaxCards; ++count) {
    const int rows = count <= 3 ? 1 : 2;
    // Rounds up, so the first row is the fuller: 7 cards in 2 rows give 4 columns, with 3 cards
    // left for the second row.
    const int columns = (count + rows - 1) / rows;
    // More than three columns are shrunk to fit: 4 columns give 3.3 / 4 = 0.825.
    const float scale = std::min(1.f, 3.3f / static_cast<float>(columns));
    const Vec2 step = (ChestRewardItemUI::kSize + look::kGap) * scale;
    CardPositions& layout = cardsPositions.emplace_back();
    for (int card = 0; card < count; ++card) {
      const int row = card / columns;
      const int inRow = std::min(columns, count - row * columns);
      // Centres each row on its own count, in half steps. A row of 4 lies at -1.5, -0.5, 0.5 and
      // 1.5 steps, a row of 3 at -1, 0 and 1; two rows lie half a step above and below the middle.
      const Vec2 place = step * Vec2(2 * (card % columns) - inRow + 1, rows - 1 - 2 * row) / 2.f;
      layout.positions.push_back(look::Group(layouts, "Place").At(place.x, place.y).Scale(scale));
    }
  }
}

void ChestOpenScreen::BuildButtons(Node& root) {
  const look::Widget buttons = look::Row(root).Pin(anchor::Bottom, 0, 90);
  _openButton = look::Button(buttons, "Open", look::Green, "ID_OPEN_E");
  _rvOpenButton = look::Button(buttons, "OpenByVideo", look::Blue, "ID_OPEN_E", "icons/video");
  _rvOpenButton->aDName = ADName::box_mfzs;
  _rvCoinsMultiplierButton =
      look::PriceButton(buttons, "Multiply", look::Blue, "ID_COINS", "", "icons/video").Width(420);
  _rvCoinsMultiplierButton->SetRvType(RvType::GetFreeChestDoubleCoin);
  _rvCoinsMultiplierButton->aDName = ADName::double_mfzs;
  _claimButton = look::Button(buttons, "Claim", look::Green, "ID_CLAIM").Width(420);
  _closeButton = look::CloseButton(root).Pin(anchor::TopRight, -30, -80);
}

// Has to run before ShowPopup, which needs the animator made here, and before SetupOpenByRV, whose
// choice of buttons SetupButtons would undo.
void ChestOpenScreen::SetupRewards(ChestType chestType, const std::vector<RewardDefinition>& rewards,
                                   const IconRewardsData& iconRewardsData,
                                   const IconChestsData& iconChestsData,
                                   const std::vector<RarityCard>& rarityCards, Action onCloseChestScreen,
                                   std::function<void(int)> rvMultiplier, float bgAlpha) {
  _rewards = rewards;
  _bg->SetAlpha(bgAlpha);
  _onCloseNClaimChestScreen = std::move(onCloseChestScreen);
  _onRvMultiplierClicked = std::move(rvMultiplier);
  _containsCoin = std::ranges::count(_rewards, ERewardType::Coins, &RewardDefinition::Type) > 0;
  // Cleared before the cards are dealt, or their first flip would already show the multiplied
  // amount.
  _rvClicked = false;
  // A reward without a chest type of its own is shown in a Tier1 chest.
  CreateChest(iconChestsData.GetChestObjByType(chestType == ChestType::None ? ChestType::Tier1 : chestType));
  SetupButtons();
  SetupCards(iconRewardsData, rarityCards);
  AD::DelayOpenPlaque(ADName::level_up, 1);
}

void ChestOpenScreen::CreateChest(const std::string& chestTemplate) {
  _chestRoot->DestroyChildren();
  _chestAnimator = Instantiate<Animator>(chestTemplate, _chestRoot);
  // Each new chest brings its own listener, so it must be linked again; without this the opening
  // clip would play and no one would hear its event.
  _chestAnimator->GetNode().Get<ChestAnimationEventListener>()->Init([this] { OnChestOpened(); });
}

void ChestOpenScreen::SetupButtons() {
  _openButton->Init([this] { OpenChest(); });
  _rvOpenButton->Init([this] { OpenChest(); });
  _claimButton->Init([this] { ClaimPopup(); });
  _rvCoinsMultiplierButton->Init([this] { CoinsMultiplierRewardVideo(); });
  _rvCoinsMultiplierButton->SetText(localization::Format("ID_X_VALUE", _coinsRvMultiplier));
  SetShown({_rvOpenButton, _closeButton, _rvCoinsMultiplierButton, _claimButton}, false);
  SetShown({_openButton}, true);
  // Stays locked until ChestLanded, so that the chest cannot be opened in mid-air.
  _openButton->SetInteractable(false);
}

void ChestOpenScreen::SetupCards(const IconRewardsData& icons, const std::vector<RarityCard>& rarityCards) {
  // The cards are made in advance but stay hidden until OpenChest.
  _rewardsRoot->SetActive(false);
  _rewardsRoot->DestroyChildren();
  _currentRewards.clear();
  // Also guards the index below: with no rewards, subtracting 1 from an unsigned 0 would wrap
  // round.
  if (_rewards.empty()) return;

  // Layout n - 1 is for n cards: 3 rewards take index 2. With 12 rewards it is index 9, and the
  // last two cards lie on the tenth place.
  const std::vector<Ref<Node>>& places =
      cardsPositions[std::min(_rewards.size(), cardsPositions.size()) - 1].positions;
  for (size_t i = 0; i < _rewards.size(); ++i) {
    const RewardDefinition& reward = _rewards[i];
    const IconRewardData* icon = icons.GetIconRewardByType(reward.Type);
    // A reward without an icon gets no card and leaves its place empty, but it stays in _rewards
    // and so still takes part in the claim animation.
    if (!icon) continue;
    const Node& place = *places[std::min(i, places.size() - 1)];
    ChestRewardItemUI::FlipCallback onFlip;
    // Only coins can be multiplied, so only their cards report a flip.
    if (reward.Type == ERewardType::Coins)
      onFlip = [this](ChestRewardItemUI& flipped) { OnCardFlip(flipped); };

    const auto card = Instantiate<ChestRewardItemUI>(ChestRewardItemUI::kTemplate, _rewardsRoot);
    card->GetNode().SetLocalScale(place.LocalScale());
    card->SetupReward(reward, *icon, place.Position(), onFlip);
    // A rarity list that is too short is filled up with Common.
    card->UpdateRarity(i < rarityCards.size() ? rarityCards[i] : RarityCard::Common);
    _currentRewards.push_back(card);
  }
}

void ChestOpenScreen::SetupOpenByRV(RvType rvType, Action onCloseChestScreen) {
  // Kept apart from the callback given to SetupRewards: this one runs when the player leaves the
  // chest unopened, the other after a claim.
  _onCloseChestScreen = std::move(onCloseChestScreen);
  _rvOpenButton->SetRvType(rvType);
  _closeButton->Init([this] { ClosePopup(); });
  SetShown({_openButton}, false);
  SetShown({_rvOpenButton, _closeButton}, true);
}

void ChestOpenScreen::SetTitle(std::string term) { _title->SetTerm(std::move(term)); }

void ChestOpenScreen::ShowPopup() { _chestAnimator->SetTrigger("Land"); }

void ChestOpenScreen::ChestLanded() { _openButton->SetInteractable(true); }

void ChestOpenScreen::OpenChest() {
  SoundsSystem::Play(SoundIds::ChestOpen);
  _rewardsRoot->SetActive(true);
  // Hidden at once, so a second press cannot trigger the opening again.
  SetShown({_openButton, _rvOpenButton, _closeButton}, false);
  _chestAnimator->SetTrigger("Open");
}

Task<> ChestOpenScreen::OpenChestRoutine() {
  for (size_t index = 0; index < _currentRewards.size(); ++index) {
    // The opening clip has thrown the first.
    if (index > 0) {
      // The chest jumps once for each further card, so three cards need two throws. The delay lets
      // the jump get ahead of its card.
      _chestAnimator->SetTrigger("ThrowCard");
      co_await Seconds(rewardsSyncDelay);
    }
    // Waits for the card to finish, so no two are dealt at the same time.
    co_await _currentRewards[index]->StartAnimation();
    co_await Seconds(rewardsAniamtionDelay);
  }
  SetShown({_claimButton}, true);
  // Needs all three: a caller that handles the multiplier, a coin reward to apply it to, and a
  // video to show.
  SetShown({_rvCoinsMultiplierButton}, _onRvMultiplierClicked && _containsCoin &&
                                           ABTestUtils::IsRvAvailable(RvType::GetFreeChestDoubleCoin));
}

void ChestOpenScreen::OnCardFlip(ChestRewardItemUI& card) {
  // A card also flips when it is first dealt; the flag tells that flip from the one after the
  // video, and only the latter changes the amount.
  if (_rvClicked) card.UpdateAmount(_coinsRvMultiplier);
}

void ChestOpenScreen::CoinsMultiplierRewardVideo() {
  for (const auto& card : _currentRewards) {
    if (card->Type != ERewardType::Coins) continue;
    card->PlayFlipAnim();
    card->UpdateRarity(RarityCard::Common);
  }
  // The claim button goes too, and comes back from AnimFinished after 2 seconds, so that the
  // player sees the new amount before claiming.
  SetShown({_rvCoinsMultiplierButton, _openButton, _claimButton, _closeButton}, false);
  // The caller receives the factor; this method changes only what the cards show and leaves
  // _rewards as it was.
  CallIfSet(_onRvMultiplierClicked, _coinsRvMultiplier);
  // Must be set before the flip reports back through OnCardFlip, or the card would keep its old
  // amount.
  _rvClicked = true;
  Start(AnimFinished());
}

Task<> ChestOpenScreen::AnimFinished() {
  co_await Seconds(kMultiplierShowSeconds);
  SetShown({_claimButton}, true);
}

void ChestOpenScreen::ClaimPopup() {
  // Hidden first, so that a second press cannot claim again while the rewards fly.
  SetShown({_rvCoinsMultiplierButton, _claimButton}, false);
  tween::Fade(_rewardsRoot, 0, 0.2f);
  onChestOpenClosed.OnNext();
  // The screen closes from the animation's callback, because the flying rewards belong to it and
  // would vanish with it.
  _purchaseAnimator->AnimateItems(_rewards,
                                  [this] { UiSystem::CloseScreen(*this, _onCloseNClaimChestScreen); });
}

// Leaves without playing any rewards, and tells the caller through the callback from
// SetupOpenByRV.
void ChestOpenScreen::ClosePopup() {
  onChestOpenClosed.OnNext();
  UiSystem::CloseScreen(*this, _onCloseChestScreen);
}

Ref<ChestOpenScreen> ChestUtils::OpenChest(ChestType chestType, const std::vector<RewardDefinition>& rewards,
                                           Action onRewardGiven, std::function<void(int)> rvMultiplier,
                                           float bgAlpha) {
  // The setup runs inside ShowScreen, and SetupRewards copies the rewards, so the screen does not
  // depend on the caller's vector. Every card is Common here, and an empty rvMultiplier means that
  // the coin video is not offered.
  return UiSystem::ShowScreen<ChestOpenScreen>([&](ChestOpenScreen& screen) {
    const GameData& data = GameData::Get();
    screen.SetupRewards(chestType, rewards, data.GetIconRewardsData(), data.GetIconChestsData(),
                        std::vector(rewards.size(), RarityCard::Common), onRewardGiven, rvMultiplier,
                        bgAlpha);
  });
}

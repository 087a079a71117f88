/*
 * Builds a reward card, flies it to its destination and swaps its back for its front while it
 * stands edge on. Build makes the parts and the clips, so it comes first; SetupReward stores the
 * destination and the callback that the flight and the turn use later. StartAnimation moves the
 * node itself while the animator plays the reveal, whose event leads through the handler to
 * OnCardFlip. One time scale drives both, so a tap speeds them up together.
 */
#include "economy/chests/chest_reward_item_ui.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/icon_tables.h"
#include "core/utils/string_extensions.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/widgets/card_anim_handler.h"

namespace {

constexpr std::string_view kRevealState = "starChestCard";
constexpr std::string_view kSpeed = "speedMultiplier";
constexpr float kHalfTurnSeconds = 0.14f;

// By RarityCard.
constexpr std::array kRarityNames{"common", "silver", "gold"};
// Must be as long as kRarityNames, since UpdateRarity checks the index against that array alone.
constexpr std::array kRarityTextColors{look::Night, look::Ink, look::Brown};

bool PrimaryPointerWentDown() {
  const std::optional<Touch> touch = input::FindTouch(0);
  return touch && touch->phase == TouchPhase::Began;
}

// Edge on after kHalfTurnSeconds, which is when the face may change.
Clip TurnOver(Node& card, CardAnimHandler& handler) {
  return Clip()
      .Stretch(
          card,
          {{0, {1, 1, 1}}, {kHalfTurnSeconds, {0, 1.1f, 1}, Ease::InQuad}, {0.4f, {1, 1, 1}, Ease::OutBack}})
      .Event(kHalfTurnSeconds, handler, &CardAnimHandler::AddFlipEvent);
}

}  // namespace

ChestRewardRarity::RarityCard ChestRewardRarity::GetRandomRarity() {
  return static_cast<RarityCard>(rng::Range(0, static_cast<int>(RarityCard::Count)));
}

void ChestRewardRarity::UpdateRarity(RarityCard rarity, bool isBack, bool updateFontColor) {
  _rarity = rarity;
  const auto index = static_cast<size_t>(rarity);
  // Stops Count (3) and a negative value, which the cast makes huge. `_rarity` has taken the value
  // by then, but the picture stays.
  if (index >= kRarityNames.size()) return;
  _backBg->SetSprite(fmt::format("chests/card_{}_{}", kRarityNames[index], isBack ? "back" : "front"));
  if (updateFontColor && _nameLabel) _nameLabel->SetColor(kRarityTextColors[index]);
}

// The index does not follow the enum: 1 is Gold here, while the enum's 1 is Silver, so a cast
// would give the wrong card. An index other than 1 or 3 gives Common.
ChestRewardItemUI::RarityCard ChestRewardItemUI::GetRarity(int dailyBonusRarity) {
  if (dailyBonusRarity == 1) return RarityCard::Gold;
  return dailyBonusRarity == 3 ? RarityCard::Silver : RarityCard::Common;
}

float ChestRewardItemUI::GetRarity(RarityCard rarity) {
  if (rarity == RarityCard::Gold) return 1;
  return rarity == RarityCard::Silver ? 3 : 2;
}

void ChestRewardItemUI::Build(Node& root) {
  const look::Widget body = look::Group(look::Widget(root), "Body", kSize);
  const look::Widget card = look::Icon(body, "").Size(kSize.x, kSize.y);
  const look::Widget face = look::Group(card, "Face", kSize).Hidden();
  this->body = body;
  this->card = card;
  this->face = face;
  nameLabel = look::Text(face, "", look::kMinTextSize).Size(kSize.x - 56, 56).At(0, 122);
  icon = look::Icon(face, "", 150).At(0, 14);
  countLabel = look::Title(face, "", 60).Size(kSize.x - 50, 80).At(0, -106);
  rarityCard = root.Add<ChestRewardRarity>(card, nameLabel);
  cardAnimHandler = root.Add<CardAnimHandler>();

  constexpr float kTurnAt = 0.4f;
  // The turn begins at 0.4 s and is edge on at 0.4 + 0.14 = 0.54 s. The face appears at that same
  // moment, so that it is never seen on the back.
  const Clip reveal = clips::PopIn(body, kTurnAt)
                          .Add(TurnOver(card, *cardAnimHandler), kTurnAt)
                          .Active(face, {{0, false}, {kTurnAt + kHalfTurnSeconds, true}});
  animator = root.Add<Animator>();
  animator->SetDefault(kSpeed, 1);
  animator->State("Hidden", clips::Hidden(body));
  animator->State(kRevealState, reveal).OnTrigger("Start").SpeedParameter(kSpeed);
  animator->State("Flip", TurnOver(card, *cardAnimHandler)).OnTrigger("Flip");
}

void ChestRewardItemUI::SetupReward(const RewardDefinition& reward, const IconRewardData& iconInfo,
                                    Vec3 destination, FlipCallback onCardFlipCallback) {
  cardAnimHandler->Init([this] { OnCardFlip(); }, [this] { OnCommonToGold(); });
  icon->SetSprite(iconInfo.Icon());
  nameLabel->SetTerm(iconInfo.Name());
  countLabel->SetText(StringExtensions::GetTextFromReward(reward));
  Type = iconInfo.Type();
  Amount = reward.Amount;
  _destination = destination;
  _onCardFlipCallback = std::move(onCardFlipCallback);
}

void ChestRewardItemUI::UpdateRarity(RarityCard rarity) {
  _rarity = rarity;
  rarityCard->UpdateRarity(rarity, /*isBack=*/true, /*updateFontColor=*/true);
}

Task<> ChestRewardItemUI::StartAnimation(Action finishedCallback) {
  SoundsSystem::Play(SoundIds::ChestLootReveal);
  animator->SetTrigger("Start");
  animator->SetFloat("Rarity", GetRarity(_rarity));
  // A clip of 0.8 s with the multiplier 0.6 gives a flight of 0.48 s at the usual speed. A total
  // of zero skips the loop, and with it the division.
  const float total = animator->ClipLength(kRevealState) * animationDurationMultiplier;
  const Vec3 start = GetNode().Position();
  for (float elapsed = 0; elapsed < total; elapsed += frame::Delta() * _currentTimeScale) {
    // Each card in flight looks at the same touch, so one tap speeds up all of them.
    if (PrimaryPointerWentDown()) SpeedUpAnimation();
    GetNode().SetPosition(math::Lerp(start, _destination, elapsed / total));
    co_await NextFrame();
  }
  // The loop ends without a step at exactly 1, which leaves the card a little short of its place.
  GetNode().SetPosition(_destination);
  SetTimeScale(1);
  CallIfSet(finishedCallback);
}

void ChestRewardItemUI::SpeedUpAnimation() {
  if (_currentTimeScale < 3) SetTimeScale(_currentTimeScale * 2);
}

void ChestRewardItemUI::SetTimeScale(float timeScale) {
  _currentTimeScale = timeScale;
  animator->SetFloat(kSpeed, timeScale);
}

void ChestRewardItemUI::PlayFlipAnim() { animator->SetTrigger("Flip"); }

void ChestRewardItemUI::UpdateAmount(int multiplier) {
  // Only the picture turns gold: `_rarity` keeps its value and the name its colour.
  rarityCard->UpdateRarity(RarityCard::Gold, /*isBack=*/false, /*updateFontColor=*/false);
  // Builds on the current amount, so calls compound: 50 doubled twice is 200.
  Amount *= multiplier;
  countLabel->SetText(std::to_string(Amount));
}

void ChestRewardItemUI::OnCardFlip() {
  // Comes before the callback, so that an UpdateAmount called from there keeps its gold front.
  rarityCard->UpdateRarity(_rarity, /*isBack=*/false, /*updateFontColor=*/true);
  CallIfSet(_onCardFlipCallback, *this);
}

#pragma once

#include <functional>

#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class CardAnimHandler;
class IconRewardData;
class Image;
class Label;

// Gives a card the back or the front of its rarity.
class ChestRewardRarity : public Component {
 public:
  enum class RarityCard { Common = 0, Silver = 1, Gold = 2, Count = 3 };

  static RarityCard GetRandomRarity();

  ChestRewardRarity(Ref<Image> backBg, Ref<Label> nameLabel) : _backBg(backBg), _nameLabel(nameLabel) {}

  RarityCard Rarity() const { return _rarity; }
  void UpdateRarity(RarityCard rarity, bool isBack, bool updateFontColor);
  void OnCreated() override { UpdateRarity(_rarity, true, true); }

 private:
  Ref<Image> _backBg;
  Ref<Label> _nameLabel;  // Optional.
  RarityCard _rarity = RarityCard::Common;
};

// A reward on a card, which flies to its place face down and turns over on the way.
class ChestRewardItemUI : public Component {
 public:
  using RarityCard = ChestRewardRarity::RarityCard;
  using FlipCallback = std::function<void(ChestRewardItemUI&)>;

  static constexpr char kTemplate[] = "ChestRewardItemUI";
  static constexpr Vec2 kSize{280, 364};

  // Of a daily bonus's rarity index; and the value of the animator's "Rarity".
  static RarityCard GetRarity(int dailyBonusRarity);
  static float GetRarity(RarityCard rarity);

  void Build(Node& root);
  void SetupReward(const RewardDefinition& reward, const IconRewardData& iconInfo, Vec3 destination,
                   FlipCallback onCardFlipCallback);
  void UpdateRarity(RarityCard rarity);
  // The flight. Each tap during it doubles its speed, up to four times the usual.
  Task<> StartAnimation(Action finishedCallback = nullptr);
  void SpeedUpAnimation();
  // Turns the card over once more.
  void PlayFlipAnim();
  void UpdateAmount(int multiplier);
  Image& GetIconCopy() const { return *icon; }

  // The events of its clips.
  virtual void OnCardFlip();
  void OnCommonToGold() { CallIfSet(_onCardFlipCallback, *this); }

  ERewardType Type = ERewardType::None;
  int Amount = 0;

 protected:
  void SetTimeScale(float timeScale);

  // The card's parts, for cards that turn over in their own way.
  Ref<Node> body;
  Ref<Node> card;
  Ref<Node> face;
  Ref<Image> icon;
  Ref<Label> countLabel;
  Ref<Label> nameLabel;
  Ref<Animator> animator;
  Ref<CardAnimHandler> cardAnimHandler;
  Ref<ChestRewardRarity> rarityCard;
  float animationDurationMultiplier = 0.6f;

  float _currentTimeScale = 1;
  Vec3 _destination{0};
  RarityCard _rarity = RarityCard::Common;
  FlipCallback _onCardFlipCallback;
};

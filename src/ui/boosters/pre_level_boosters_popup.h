#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/player/level_labeling_type.h"
#include "economy/boosters/pre_level_booster_def.h"
#include "ui/screens/ui_screen.h"

class Animator;
class GoalDefinition;
class NakamaServerSystem;
class GoalsUi;
class Image;
class Label;
class PushButton;
class TutorialActionObserver;
class TutorialSequence;
class TutorialUIElement;
namespace Halvex::Nakama::AuthProviders {
class AppleAuthProvider;
}

// One kind in the pre-level popup: a tap selects it, puts it back, or offers its package. An infinite one
// stays selected, with the time it has left.
class PreLevelBoosterSlot : public Component {
 public:
  enum class State { Blocked = 0, Empty = 1, Available = 2, Selected = 3 };
  using Callback = std::function<void(PreLevelBoosterSlot&)>;

  void Build(Node& root);
  // `infiniteEnd` is the end of the infinite period in game-clock seconds, 0 if there is none.
  void Init(bool blocked, Sprite icon, int amount, PreLevelBoosterDef::PreLevelBoosterType type,
            int64_t infiniteEnd, DifficultyLevelLabeling::LevelLabelingType labeling,
            Callback availableCallback, Callback unActiveCallback, Callback emptyCallback);
  void SetAmount(int amount);
  void SetState(State state);
  void UpdateStateVisuals();
  void OnFrame() override;

  bool IsInfinite() const { return _isInfinite; }
  PreLevelBoosterDef::PreLevelBoosterType BoosterType() const { return _type; }

 private:
  // A background for each difficulty; "None" marks an entry that is never chosen.
  struct LabelledBackground {
    std::string tag;
    Color color;
  };

  void OnClick();
  Color GetBackground(const std::vector<LabelledBackground>& list) const;

  Ref<Animator> _animator;
  std::vector<LabelledBackground> _availableBgList;
  std::vector<LabelledBackground> _selectedBgList;
  std::vector<LabelledBackground> _emptyBgList;
  Ref<PushButton> _button;
  Ref<Node> _plus;
  Ref<Node> _tick;
  Ref<Label> _infiniteTimeLbl;
  Ref<Node> _infiniteObj;
  Ref<Image> _icon;
  Ref<Node> _lockIcon;
  Ref<Label> _amount;
  Ref<Node> _amountBg;
  // The firework's slot is lifted over the onboarding's fade, with a hand on it.
  Ref<TutorialUIElement> _tutorialUiElement;
  Ref<TutorialActionObserver> _tutorialObserver;
  State _state = State::Blocked;
  Callback _availableCallback;
  Callback _unActiveCallback;
  Callback _emptyCallback;
  PreLevelBoosterDef::PreLevelBoosterType _type = PreLevelBoosterDef::PreLevelBoosterType::None;
  DifficultyLevelLabeling::LevelLabelingType _levelLabelingType =
      DifficultyLevelLabeling::LevelLabelingType::Normal;
  int64_t _infiniteTimeRemaining = 0;
  bool _isInfinite = false;
};

// Shows the coming level with its goals, and a slot for each kind of booster that can be taken into it.
class PreLevelBoostersPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // Without `close` the popup has no way out but play.
  void Init(int level, const std::string& playTextId,
            const std::vector<std::shared_ptr<GoalDefinition>>& goals, Action play, Action close);
  // The slot of that kind, reused between openings.
  PreLevelBoosterSlot& AddSlot(PreLevelBoosterDef::PreLevelBoosterType type);
  // The last slot added decides: at the unlock level of the last kind the onboarding runs.
  void SetShowOnBoarding(bool show) { _showOnBoarding = show; }
  void ShowOnBoarding();
  static TutorialSequence& OnBoardingSequence();
  static const std::string& TutorialId();

 private:
  void OnRemove() override;

  Ref<Label> _title;
  Ref<GoalsUi> _goalsUi;
  Ref<Node> _slotsParent;
  Ref<PushButton> _playButton;
  Ref<Label> _playButtonText;
  Ref<PushButton> _exitButton;
  std::vector<Ref<PreLevelBoosterSlot>> _slots;
  bool _showOnBoarding = false;
};

// Marks the part of the popup that its onboarding lifts over the fade.
class PreLevelBoosterOnboarding : public Component {};

// Offers Sign in with Apple under the popup while the account has none. Where the platform has no Sign in
// with Apple it hides itself.
class PreLevelBoosterApplePanel : public Component {
 public:
  void Build(Node& panel);
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void OnLoginButtonClicked();
  Task<> LinkApple();

  Ref<PushButton> _loginButton;
  Ref<Node> _root;  // Shown while the account is not linked.
  Ref<NakamaServerSystem> _serverSystem;
  Halvex::Nakama::AuthProviders::AppleAuthProvider* _appleAuthProvider = nullptr;
  Subscription _linkDisposable;
};

// The place of a Facebook login, which this edition does not have: its button does nothing, and its panel
// stays hidden.
class PreLevelBoosterFBPanel : public Component {
 public:
  void Build(Node& panel);
  void OnActivated() override;
  void OnDeactivated() override;
  // Never raised.
  Event<bool>& LoginFinishes() { return _loginFinishes; }

 private:
  Ref<PushButton> _loginButton;
  Ref<Node> _root;
  Ref<NakamaServerSystem> _serverSystem;
  Event<bool> _loginFinishes;
};

// The popup that sells the package of a kind that has run out.
class BuyPreLevelBoosterPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const std::string& title, Sprite icon, int amount, const std::string& description,
            const std::string& price, Action buy, Action close);

 private:
  Ref<Label> _title;
  Ref<Label> _description;
  Ref<Image> _icon;
  Ref<Label> _amount;
  Ref<Label> _price;
  Ref<PushButton> _buyButton;
  Ref<PushButton> _closeButton;
};

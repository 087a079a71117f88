#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/async/task.h"
#include "engine/base/subscription.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Avatar;
class DuelsChallengeData;
class DuelsData;
class DuelsFeature;
class GameData;
class IDuelsOpponent;
class Image;
class Label;
class MainScreen;
class RewardPanel;
class RewardsAnimationInsideScreen;
class SettingsData;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_DuelsRewards;
}
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// Relays the events of the duels screen's clips to the screen.
class DuelsScreenAnimatorHandler : public Component {
 public:
  void Init(Action changeAvatar, Action opponentAvatar, Action revealCompleted, Action changeTurn,
            Action giveReward);

  // The events.
  void ChangeAvatarEvent() { CallIfSet(_changeAvatar); }
  void OpponentAvatarEvent() { CallIfSet(_opponentAvatar); }
  void RevealCompleted() { CallIfSet(_revealCompleted); }
  void ChangeTurn() { CallIfSet(_changeTurn); }
  void GiveRewardsEvent() { CallIfSet(_giveReward); }

 private:
  Action _changeAvatar;
  Action _opponentAvatar;
  Action _revealCompleted;
  Action _changeTurn;
  Action _giveReward;
};

// One side of the duel: the face, the name, the turn's countdown and an emote bubble.
class DuelsAvatar : public Component {
 public:
  // `outer` is the side away from the other player.
  static DuelsAvatar& AddTo(Node& parent, std::string name, Vec2 outer);

  void Init(int64_t expiry, Sprite picture, std::string name);
  void SetTurnTime(int64_t expiry) { _turnExpirationTimeStampSecs = expiry; }
  void ShowTimer(bool active, bool doAnim);
  int GetTurnRemainingTime() const;
  void ShowEmoteTooltip(const Sprite& picture);
  void SetImage(Sprite picture);
  void SetName(std::string name);
  const Sprite& Picture() const;
  Avatar& GetAvatar() const { return *_avatar; }

  void OnDeactivated() override { _disposable = {}; }

 private:
  void RefreshCountdown();

  Ref<Avatar> _avatar;
  Ref<Label> _countdownLbl;
  Ref<Node> _timerCanvasGroup;
  Ref<Image> _emoteSprite;
  Ref<Animator> _emoteAnimator;
  Subscription _disposable;
  int64_t _turnExpirationTimeStampSecs = -1;
  bool _timerShown = false;
};

// The turn's goal, and how far its holder has come.
class DuelsChallengePanel : public Component {
 public:
  void Build(Node& root);
  void Init(bool playerTurn, const std::string& goalText, const Sprite& goalSprite, int current, int total);
  void SetProgress(int current, int total, bool animated);
  void CompleteAnimation();

 private:
  Ref<Image> _challengeImage;
  Ref<Image> _progressBar;
  Ref<Label> _progressBarLbl;
  Ref<Label> _goalTypeLbl;
  Ref<Node> _playerBarSprite;
  Ref<Node> _opponentBarSprite;
};

// An emote that the player can send back after a turn.
class DuelsEmoji : public Component {
 public:
  static constexpr char kTemplate[] = "DuelsEmoji";

  void Build(Node& root);
  void Init(Sprite picture, std::function<void(DuelsEmoji&)> onButton);
  const Sprite& EmojiSprite() const;
  void SetImage(Sprite picture);
  void DisableButton();

 private:
  Ref<Image> _image;
  Ref<UiPackage::UiButton> _button;
  std::function<void(DuelsEmoji&)> _onButton;
};

// One moment of a duel: the search for an opponent, whose turn it is, a won turn and the end. Its clips'
// events hand the outcome to the feature; only the extra time is the screen's own.
class DuelsScreen : public UiPackage::UiScreen {
 public:
  using ChangeTurnCallback = Action;
  using GiveRewardsCallback = std::function<void(const RewardDefinition&)>;

  void Build(Node& root);
  void Init(GameData& gameData, const SettingsData& settingsData, DuelsData& duelsData,
            IDuelsOpponent& duelsOpponent, bool wonTurn, bool lostTurn,
            const Halvex::Data::Remote::Config::Model::RCM_DuelsRewards* duelsRewards,
            DuelsChallengeData* duelsChallengeData, int challengeIndex, int extraTime,
            std::vector<Sprite> avatarImages, std::vector<Sprite> emoteImages, Action changeTurnCallback,
            GiveRewardsCallback giveRewardsCallback, Action infoCallback, Action continueCallback,
            std::function<void(const std::string&)> emojiSentCallback);

  void SetupRewards(int challengeIndex);
  void SetupChallenge(DuelsChallengeData* record);
  void SetTurnChallengeTexts();
  void SetupExtraTimeRV(int extraTime);
  void SetOpponentTexts();
  void ShowPlayerTurn();
  void ShowPlayerTurn(bool playerTurn);
  void PlayNormalTurn();
  void OnExtraTimeButton();
  void OnCloseButton();
  void OnRewardInfoButton();
  void UpdateTurnNChallenge(DuelsChallengeData* record, int challengeIndex);
  void UpdatePlayerAvatar(const Sprite& picture);
  void UpdatePlayerName(const std::string& name);

  // The clips' events.
  void OnChangeAvatarRevealAnimation();
  void OnSetOpponent();
  void OnRevealOpponentCompleted();
  // Both countdowns from the duel as it stands.
  void RefreshTurnTimes();
  void OnChangeTurn();
  void OnGiveRewards();

  const RewardDefinition& CurrentReward() const { return _currentReward; }

 private:
  void ShowInitialState(bool won, bool lost, bool showMatchMaking);
  Task<> WonTurnRoutine();
  Task<> OpponentEmoteRoutine();
  Task<> DuelEndRoutine(bool playerLost);
  // The turn's outcome has been applied, or its clip is over: a close asked for meanwhile happens now.
  void SettleOutcome();
  Task<> RewardCountUp(int from, int to);
  void OnEmoteClicked(DuelsEmoji& emoji);
  void OnEmoteFinish();
  void SetOpponentLook(const Sprite& picture, const std::string& name);
  Node& DestinationAvatar() const;

  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _continueButton;
  Ref<UiPackage::RvButton> _rvExtraTimeButton;
  Ref<UiPackage::UiButton> _infoButton;
  Ref<Label> _rvExtraTimeLbl;
  Ref<DuelsAvatar> _playerAvatar;
  Ref<DuelsAvatar> _opponentAvatar;
  Ref<Label> _challengeLbl;
  Ref<Image> _scrollImage;
  Ref<Label> _scrollOpponentLbl;
  Ref<RewardsAnimationInsideScreen> _rewardsAnimationInsideScreen;
  Ref<Label> _loseLbl;
  Ref<Label> _opponentChallengeCompletedLbl;
  Ref<Node> _scrollParent;
  float _percentageToShowOpponentEmote = 75;
  Ref<DuelsChallengePanel> _challengePanel;
  float _rewardAnimationTime = 1;
  Ref<UiPackage::UiButton> _rewardInfoButton;
  Ref<RewardPanel> _rewardPanel;
  Ref<RewardPanel> _rewardTooltipPanel;
  Ref<DuelsScreenAnimatorHandler> _animatorHandler;
  Ref<Animator> _animator;

  Action _continueCallback;
  std::vector<Sprite> _avatarImages;
  std::vector<Sprite> _emoteImages;
  DuelsData* _duelsData = nullptr;  // The feature's record, which outlives the screen.
  GameData* _gameData = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsRewards* _duelsRewards = nullptr;
  int _extraTime = 0;
  int _oldRewardAmount = 0;
  int _newRewardAmount = 0;
  Action _changeTurnCallback;
  std::function<void(const std::string&)> _emojiSentCallback;
  GiveRewardsCallback _giveRewardsCallback;
  std::vector<Ref<DuelsEmoji>> _emotes;
  RewardDefinition _currentReward;
  bool _hasReward = false;
  // A won turn or the duel's end is being shown, and its outcome is still to be applied by its clip.
  bool _outcomePending = false;
  bool _closeWhenSettled = false;
  IDuelsOpponent* _duelsOpponent = nullptr;  // The feature's.
};

// The first duel's introduction.
class DuelsWelcomeScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action tutorialClosed);

 private:
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _continueButton;
  Action _tutorialClosed;
};

// The home screen's way into the running duel: whose turn it is, and the player's time left.
class DuelsButton : public Component {
 public:
  static constexpr char kTemplate[] = "DuelsButton";

  void Build(Node& root);
  void Init(DuelsFeature& feature, Ref<MainScreen> mainScreen, Action openDuelsAction);
  void UpdatePlayerTurn(bool playerTurn);
  void UpdateTimers();
  void ShowOpponentHasPlayed();
  void ShowTimer(bool active);
  Task<> GiveRewardWhenLevelUpRoutine(Sprite goalSprite, int oldProgress, int newProgress, int total);
  Node& PlayerButton() const;
  // A hook for trying the progress animation by hand; nothing calls it.
  void DEBUG_SpawnGoal();

 private:
  Task<> SpawnGoalByHand();

  Ref<UiPackage::UiButton> _playerButton;
  Ref<UiPackage::UiButton> _opponentButton;
  Ref<Node> _playerTurnLbl;
  Ref<Label> _playerTimerLbl;
  Ref<Node> _playerTimer;
  Ref<Animator> _progressBarAnimator;
  Ref<Image> _progressBarImage;
  Ref<Label> _progressBarLbl;
  Ref<RewardsAnimationInsideScreen> _rewardsAnimationInsideScreen;
  bool _isPlayerTurn = false;
  Ref<DuelsFeature> _duelsFeature;
  SubscriptionGroup _disposable;
  Ref<MainScreen> _mainScreen;
};

// The duels feature's link to the screens.
class DuelsFeatureUiController {
 public:
  DuelsFeatureUiController(DuelsFeature& feature, SettingsData& settingsData, GameData& gameData,
                           std::function<void(const std::string&)> onEmojiSent, Action onDuelsClicked);
  ~DuelsFeatureUiController();

  void OnMainScreen(const Ref<MainScreen>& screen);
  void CreateDuelsButton(bool tutorial, Action infoClosed);
  void OnDuelsButtonClicked(bool tutorial, Action infoClosed);
  // False, with nothing shown, while a duels screen is open or there is no challenge to show.
  bool ShowMainScreen(bool wonTurn, bool lostTurn, Action changeTurn,
                      DuelsScreen::GiveRewardsCallback giveRewards, Action mainScreenClosed);
  // False when the welcome screen could not be shown.
  bool ShowTutorialScreen(Action tutorialClosed);
  void ShowPlayerInfoScreen(Action infoClosed);
  void UpdateTurnNChallenge();
  void RemoveDuelsButton();
  Task<> GiveRewardWhenLevelUpRoutine(Sprite goalSprite, int oldProgress, int newProgress, int total);
  void DeInit();
  Ref<MainScreen> GetMainScreen();
  Ref<DuelsButton> Button() const { return _duelsButton; }

 private:
  void OpenPlayerInfoScreen(Action infoClosed);
  void OnPlayerInfoScreenClosed(const std::string& name, const std::string& avatarName);
  void UpdateAvatar(const std::string& avatarId);
  void UpdateName(const std::string& name);

  Action _onPlayerInfoCloseCallback;
  DuelsData& _data;
  DuelsFeature& _duelsFeature;
  SettingsData& _settingsData;
  GameData& _gameData;
  std::vector<Sprite> _avatarImages;
  std::vector<Sprite> _emoteImages;
  SubscriptionGroup _disposable;
  Ref<MainScreen> _mainScreen;
  Ref<DuelsScreen> _duelsScreen;
  Ref<DuelsButton> _duelsButton;
  std::function<void(const std::string&)> _onEmojiSent;
  Action _onDuelsClicked;
};

void RegisterDuelsTemplates();

#pragma once

#include <map>
#include <vector>

#include "economy/events/events_screen.h"
#include "economy/rewards/reward_definition.h"
#include "online/backend/client/api_race.h"
#include "ui/popups/close_button_popup.h"
#include "ui/screens/ui_screen.h"
#include "ui/widgets/generic_ui_timer.h"

class Animator;
class Avatar;
class Image;
class Label;
class RewardsAnimator;
namespace UiPackage {
class UiButton;
}

namespace _Game::Features::WeeklyRace {

class WeeklyRaceFeature;

// The medals of the races of the current streak, on a bar that fills towards the streak's prize.
class WinStreakBar : public Component {
 public:
  // As many races as the server's streak holds.
  static constexpr int kStreakLength = 3;

  void Build(Node& root);
  Task<> UpdateBarState(std::vector<int> places, bool animated, int skipAnimationForFirst);
  Task<> OpenWinStreakPrize();
  void OnClicked();

 private:
  Ref<Image> _progressBar;
  std::vector<Ref<Image>> _places;
  std::vector<float> _progressForPlaces = {0.22f, 0.52f, 0.82f};
  float _fillDuration = 0.45f;
  Ref<Node> _collectedRoot;
  Ref<Node> _progressRoot;
};

// What the race is and who takes part; its button starts it.
class WeeklyRaceStartScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(WeeklyRaceFeature& feature);

 private:
  void UpdateTexts();

  Ref<UiPackage::UiButton> _startButton;
  Ref<UiPackage::UiButton> _infoButton;
  Ref<WinStreakBar> _winStreakBar;
  Ref<Label> _eventDescriptionText;
  int _participantsCount = 0;
};

// The race is over: won or lost, the place's medal and rewards, and the streak that grows by it.
class WeeklyRaceEndScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const Nakama::ApiScheduledRaceData& raceState,
            const std::map<int, std::vector<RewardDefinition>>& rewards);

  // The events of the win clip.
  void MedalArrived();

 private:
  Task<> AfterMedal();
  Task<> ShowChestScreen();
  std::vector<RewardDefinition> GetStreakRewards() const;
  void ClaimButtonClicked();
  void Close();

  Ref<Animator> _animator;
  Ref<UiPackage::UiButton> _claimButton;
  Ref<UiPackage::UiButton> _okButton;
  Ref<Node> _rewardsRoot;
  Ref<Avatar> _avatar;
  Ref<Image> _medalIcon;
  Ref<Label> _nicknameLabel;
  Ref<Label> _titleDescriptionLabel;
  Ref<WinStreakBar> _winStreakBar;
  Ref<Node> _winRoot;
  Ref<Node> _loseRoot;
  Ref<RewardsAnimator> _rewardsAnimator;
  Nakama::ApiScheduledRaceData _weeklyRaceState;
  std::vector<RewardDefinition> _playerRewards;
  bool _closing = false;
};

// The race's rules.
class WeeklyRaceTutorial : public CloseButtonPopup {
 public:
  void Build(Node& root);
};

// How the streak's prize is won.
class WeeklyRaceStreakTutorial : public CloseButtonPopup {
 public:
  void Build(Node& root);
};

// The race's countdown: to its start while the start is ahead, then to the round's end.
class WeeklyRaceUITimer : public Src::Ui::Utils::GenericUITimer {
 public:
  void OnStarted() override;
  int64_t GetCurrentTime() const override;

 private:
  Ref<WeeklyRaceFeature> _weeklyRaceFeature;
};

// The race's tile on the events screen: the countdown to its start or end, its end with a badge, or dots
// while the game waits for the server.
class WeeklyRaceEventButton : public EventsButton {
 public:
  static constexpr const char* dotsList[] = {".", "..", "..."};

  void Build(Node& root);
  void UpdateState();

 protected:
  void SetButton() override;

 private:
  // Each holds a countdown.
  Ref<Node> _availableTimerRoot;
  Ref<Node> _disabledTimerLabel;
  Ref<Node> _endRaceRoot;
  Ref<Label> _updatingLabel;
  Subscription _badgeUpdateDisposable;
  Subscription _updateDisposable;
  Ref<WeeklyRaceFeature> _weeklyRaceFeature;
  int _currentDotIndex = 0;
};

void RegisterWeeklyRaceTemplates();

}  // namespace _Game::Features::WeeklyRace

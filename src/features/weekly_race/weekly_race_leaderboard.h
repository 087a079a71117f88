#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/base/subscription.h"
#include "engine/render/sprite.h"
#include "features/weekly_race/weekly_race_data.h"
#include "ui/screens/ui_screen.h"

class Image;
class Label;
class RecyclingList;
class RewardPreviewBalloon;
class ScrollView;
namespace UiPackage {
class UiButton;
}

namespace _Game::Features::WeeklyRace {

class WinStreakBar;

Sprite PlayerRaceFace(const std::string& userId);

// One row of the group: place, avatar, name and points.
class WeeklyRacePlayerView : public Component {
 public:
  static constexpr float kHeight = 150;

  void Build(Node& row);
  void SetNickname(const std::string& name);
  void SetIsPlayer(bool isPlayer);
  void SetPlace(int place);
  void SetPoints(int points);
  void ShowAddedPoints(int points);
  void LoadAvatar(const Nakama::ApiPlayerData& data);
  bool IsPlayer() const { return _isPlayer; }
  Ref<Node> Root() const { return _root; }
  Ref<Node> PointsLabel() const;

 private:
  Task<> ShowAvatarWhenLoaded(Nakama::ApiPlayerData data);

  Ref<Node> _root;
  Ref<Image> _icon;
  Ref<Label> _nickname;
  Ref<Label> _place;
  Ref<Label> _points;
  Ref<Label> _addedPoints;
  Ref<Node> _playerBackground;
  Ref<Node> _opponentBackground;
  Ref<Node> _placeBackgrounds[3];
  bool _isPlayer = false;
  TaskHandle _loading;
};

// One of the three first places and its player.
class PedestalUIView : public Component {
 public:
  void Build(Node& root, int place);
  void SetPlayer(const Nakama::ApiPlayerData* playerData, bool isPlayer);

 private:
  Task<> ShowAvatarWhenLoaded(Nakama::ApiPlayerData data, bool isPlayer);

  Ref<Node> _body;
  Ref<Image> _avatarSprite;
  Ref<Label> _playerName;
  Ref<Label> _pointsLabel;
  TaskHandle _loading;
};

// The podium's prizes: a tap on a place's prize shows what that place wins.
class PedestalUI : public Component {
 public:
  // Index 0 is the first place's.
  void AddRewardPreview(RewardPreviewBalloon& preview);
  void OnStarted() override;

 private:
  std::vector<Ref<RewardPreviewBalloon>> _rewardPreviews;
};

// The group as a list, the first three on pedestals, and the streak. It replays what happened since the
// player last looked: from the saved window, the others fly to their new places, the player's row takes its
// new stars, the list scrolls to the player's new place and the row moves into it.
class WeeklyRaceLeaderboardScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // Without a player id, the session's user is the player.
  void Init(const Nakama::ApiScheduledRaceData& state, std::shared_ptr<LeaderboardSnapshot> lastSnapshot,
            std::optional<std::string> playerId);

 private:
  void CloseButtonClicked();
  void OnInfoButtonPressed();
  Task<> Run(std::shared_ptr<LeaderboardSnapshot> snapshot);
  Task<> AnimatePositionChanges(std::shared_ptr<LeaderboardSnapshot> snapshot);
  Task<Ref<WeeklyRacePlayerView>> CreateFakeCellsAndAnimateOnesForBots(LeaderboardSnapshot snapshot);
  void AnimateBotsOutOfView(std::vector<AnyTask>& tasks);
  Task<> AnimatePositionChangeForBotCell(Ref<WeeklyRacePlayerView> row, int finalPoints, int finalPlace,
                                         float moveDuration, float delay, float bounceDuration);
  Task<> AnimateAddingStarsToPlayer(LeaderboardSnapshot snapshot, Ref<WeeklyRacePlayerView> row);
  Task<> PlayPointsBounceAnimation(Ref<WeeklyRacePlayerView> row, int points, float duration);
  Task<> AnimateScrollingPlayerCellToNewPosition(int oldPlace, Ref<WeeklyRacePlayerView> row);
  Task<> MovePlayerCellToRealPosition(Ref<WeeklyRacePlayerView> row);
  Task<> ScrollToPlayerRealPosition();
  Task<> MoveCellToPlace(Ref<WeeklyRacePlayerView> row, int finalPlace, float duration, Ease easing);
  void StartUpdatingLeaderboardAccordingToPlayerCellPosition(Ref<WeeklyRacePlayerView> row);
  void StopWatchingPlayerCellPosition();
  void UpdatePlayerPositionInScrollView(int place);
  void PutPlayerToCustomPosInList(int place);
  static void UpdateOrderedPlayersPositions(std::vector<Nakama::ApiPlayerData>& players);
  void ClearBotsFakeCellsAndShowRealOnes();
  void RemoveAllFakeCells();
  void HideScrollCellAtIndex(int index);
  void SetPedestal();
  void SetItems(std::vector<Nakama::ApiPlayerData> items);
  void BindRow(Node& row, int index);
  void FillPlayerView(WeeklyRacePlayerView& view, const Nakama::ApiPlayerData& model, bool isPlayer);
  int PlayerPlace() const;
  int PlayerPoints() const;
  const Nakama::ApiPlayerData* GetPlayerDataWithId(const std::string& userId) const;
  // Where row `index` of the list stands in the view for the current scroll, and the other way round.
  Vec2 GetPositionForIndex(int index) const;
  int GetIndexForPosition(Vec2 position) const;
  // 1 with the first row at the top of the view, 0 with the last at its bottom.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  Ref<WeeklyRacePlayerView> CreateAnimatedCell();

  Ref<RecyclingList> _list;
  Ref<ScrollView> _scroll;
  Ref<Node> _fakeCellsRoot;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _infoButton;
  std::vector<Ref<PedestalUIView>> _pedestalViews;
  std::vector<Ref<Node>> _pedestalParticles;
  Ref<WinStreakBar> _winStreakBar;
  Ref<Node> _podium;
  float _newAnimationStageDelay = 0.35f;
  float _bounceAnimationDuration = 0.4f;
  float _playerFinalMoveAnimationDuration = 0.25f;
  float _botPlaceChangeAnimationDuration = 0.45f;
  // Above this many players only the player's row is replayed.
  static constexpr size_t kMaxAnimatedGroup = 100;
  float _maxScrollTime = 2.5f;
  float _desiredPlayerScrollSpeed = 6;

  Nakama::ApiScheduledRaceData _weeklyRaceState;
  std::vector<Nakama::ApiPlayerData> _items;
  std::string _playerUserId;
  std::set<std::string> _playersIdsWithHiddenRoot;
  std::vector<Ref<WeeklyRacePlayerView>> _fakeCells;
  std::vector<int> _animationSourcePlaces;
  std::vector<int> _animationDestinationPlaces;
  Subscription _followingPlayerDisposable;
  TaskHandle _animation;
};

}  // namespace _Game::Features::WeeklyRace

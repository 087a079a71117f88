#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "features/weekly_race/weekly_race_data.h"
#include "ui/screens/ui_screen.h"

class Image;
class Label;
class RecyclingList;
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

// One of the three first places, with its player and its rewards.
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
  Ref<Node> _rewards;
  int _place = 1;
  TaskHandle _loading;
};

// The group as a list, the first three on pedestals, and the streak. It replays what happened since the
// player last looked: from the saved window, the player's row takes its new stars and climbs to its place.
class WeeklyRaceLeaderboardScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // Without a player id, the session's user is the player.
  void Init(const Nakama::ApiScheduledRaceData& state, std::shared_ptr<LeaderboardSnapshot> lastSnapshot,
            std::optional<std::string> playerId);

 private:
  Task<> Run(std::shared_ptr<LeaderboardSnapshot> snapshot);
  Task<> AnimatePositionChanges(std::shared_ptr<LeaderboardSnapshot> snapshot);
  Task<> CreateFakeCellsAndAnimateOnesForBots(LeaderboardSnapshot snapshot);
  Task<> AnimatePositionChangeForBotCell(Ref<WeeklyRacePlayerView> row, int finalPoints, int finalPlace);
  Task<> AnimateAddingStarsToPlayer(const LeaderboardSnapshot& snapshot, WeeklyRacePlayerView& row);
  Task<> AnimateScrollingPlayerCellToNewPosition(int oldPlace, WeeklyRacePlayerView& row);
  void SetPedestal();
  void SetItems(std::vector<Nakama::ApiPlayerData> items);
  void PutPlayerToCustomPosInList(int place);
  void BindRow(Node& row, int index);
  int PlayerPlace() const;
  float RowY(int index) const;
  Ref<WeeklyRacePlayerView> CreateAnimatedCell();

  Ref<RecyclingList> _list;
  Ref<Node> _listContent;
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
  TaskHandle _animation;
};

}  // namespace _Game::Features::WeeklyRace

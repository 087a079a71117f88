#include "features/weekly_race/weekly_race_leaderboard.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/scroll_view.h"
#include "features/avatars/avatar_helper.h"
#include "features/framework/features_system.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "features/weekly_race/weekly_race_screens.h"
#include "level/effects/haptic_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/backend/nakama_server_system.h"
#include "ui/rewards/reward_view.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

namespace _Game::Features::WeeklyRace {

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

constexpr float kRowSpacing = 14;
constexpr float kPitch = WeeklyRacePlayerView::kHeight + kRowSpacing;
constexpr Color kPlaceColors[] = {look::Gold, Color(0.80f, 0.84f, 0.92f), Color(0.90f, 0.62f, 0.38f)};

const char* Atlas() { return AvatarHelper::kAvatarsAtlas; }

std::string SessionUserId() {
  const auto server = ServiceLocator::TryGetService<NakamaServerSystem>();
  return server ? server->UserId() : "";
}

Sprite DefaultFace(const Nakama::ApiPlayerData& data, bool isPlayer) {
  return isPlayer ? PlayerRaceFace(data.userId) : AvatarHelper::GetAvatarNameFromUserId(data.userId, Atlas());
}

}  // namespace

// The face the player chose; without one, the face that their id gives, the same on every screen.
Sprite PlayerRaceFace(const std::string& userId) {
  const std::string& chosen = PlayerData::Current().GetSettingsData().PlayerAvatar();
  for (const Sprite& avatar : GameData::Get().AvatarImages()) {
    if (!chosen.empty() && (avatar.Key() == chosen || avatar.Key().ends_with("/" + chosen))) return avatar;
  }
  return AvatarHelper::GetAvatarNameFromUserId(userId, Atlas());
}

// ---- A row ----

void WeeklyRacePlayerView::Build(Node& row) {
  const look::Widget root = look::Group(row, "Content").Fill();
  _root = root;
  _opponentBackground = look::Card(root, {}, look::Cream).Fill();
  _playerBackground = look::Card(root, {}, Color(0.80f, 0.76f, 1.0f)).Fill().Hidden();
  const look::Widget placeWell = look::Well(root, {120, 120}, look::Sand).Pin(anchor::Left, 20, 0);
  for (int i = 0; i < 3; ++i)
    _placeBackgrounds[i] = look::Well(placeWell, {120, 120}, kPlaceColors[i]).Fill().Hidden();
  _place = look::Title(placeWell, "1", 60).Pin(anchor::Center, 0, 0);
  _icon = look::Icon(root, AvatarHelper::GetAvatarNameFromUserId("", Atlas()).Key(), 120)
              .Pin(anchor::Left, 160, 0);
  _nickname = look::Text(root, " ", 48).Align(anchor::Left).Size(420, 70).Pin(anchor::Left, 300, 0);
  const look::Widget points = look::Row(root, 8).Pin(anchor::Right, -30, 0);
  look::Icon(points, "icons/star", 72);
  _points = look::Title(points, "0", 56);
  _addedPoints = look::Title(root, "", 52, look::Green).Pin(anchor::Right, -30, 52).Hidden();
}

void WeeklyRacePlayerView::SetNickname(const std::string& name) {
  _nickname->SetText(name.empty() ? " " : name);
}

void WeeklyRacePlayerView::SetIsPlayer(bool isPlayer) {
  _isPlayer = isPlayer;
  _playerBackground->SetActive(isPlayer);
  _opponentBackground->SetActive(!isPlayer);
}

void WeeklyRacePlayerView::SetPlace(int place) {
  for (int i = 0; i < 3; ++i) _placeBackgrounds[i]->SetActive(place == i + 1);
  _place->SetText(std::to_string(place));
}

Ref<Node> WeeklyRacePlayerView::PointsLabel() const { return _points->GetNode(); }

void WeeklyRacePlayerView::SetPoints(int points) { _points->SetText(std::to_string(points)); }

void WeeklyRacePlayerView::ShowAddedPoints(int points) {
  _addedPoints->SetText(fmt::format("+{}", points));
  _addedPoints->GetNode().SetActive(true);
  clips::Play(_addedPoints->GetNode(), clips::PopIn(_addedPoints->GetNode(), 0.3f));
}

// The default face at once; the picture, whatever it turns out to be, when it arrives.
void WeeklyRacePlayerView::LoadAvatar(const Nakama::ApiPlayerData& data) {
  _loading.Stop();
  _icon->SetSprite(DefaultFace(data, _isPlayer));
  if (!_isPlayer) _loading = Start(ShowAvatarWhenLoaded(data));
}

Task<> WeeklyRacePlayerView::ShowAvatarWhenLoaded(Nakama::ApiPlayerData data) {
  const Sprite picture = co_await AvatarHelper::GetPlayerAvatarFromData(data, Atlas(), _isPlayer);
  if (picture) _icon->SetSprite(picture);
}

// ---- A pedestal ----

void PedestalUIView::Build(Node& root, int place) {
  _place = place;
  const look::Widget body = look::Column(root, 6).Pin(anchor::Top, 0, 0);
  _body = body;
  const look::Widget frame = look::Well(body, {200, 200}, kPlaceColors[place - 1]);
  _avatarSprite = look::Icon(frame, AvatarHelper::GetAvatarNameFromUserId("", Atlas()).Key(), 180)
                      .Pin(anchor::Center, 0, 0);
  look::Icon(frame, fmt::format("weekly_race/medal{}", place), 90).Pin(anchor::BottomRight, 20, -20);
  _playerName = look::Text(body, " ", 40, look::Cream).Outline(look::Ink).Size(300, 56);
  const look::Widget points = look::Row(body, 6);
  look::Icon(points, "icons/star", 56);
  _pointsLabel = look::Title(points, "0", 48);
  _rewards = look::Row(body, 6);
}

void PedestalUIView::SetPlayer(const Nakama::ApiPlayerData* playerData, bool isPlayer) {
  _body->SetActive(playerData != nullptr);
  if (!playerData) return;
  _playerName->SetText(isPlayer ? localization::Translate("ID_DUELS_YOU")
                                : (playerData->displayName.empty() ? " " : playerData->displayName));
  _pointsLabel->SetText(std::to_string(playerData->points));
  if (const Ref<WeeklyRaceFeature> feature =
          ServiceLocator::GetService<FeaturesSystem>()->GetFeature<WeeklyRaceFeature>()) {
    _rewards->DestroyChildren();
    if (const auto rewards = feature->RaceRewards().find(_place); rewards != feature->RaceRewards().end()) {
      for (const RewardDefinition& reward : rewards->second)
        _Game::Ui::Common::RewardView::AddTo(*_rewards, 90).SetupReward(reward);
    }
  }
  _loading.Stop();
  _avatarSprite->SetSprite(DefaultFace(*playerData, isPlayer));
  if (!isPlayer) _loading = Start(ShowAvatarWhenLoaded(*playerData, isPlayer));
}

Task<> PedestalUIView::ShowAvatarWhenLoaded(Nakama::ApiPlayerData data, bool isPlayer) {
  const Sprite picture = co_await AvatarHelper::GetPlayerAvatarFromData(data, Atlas(), isPlayer);
  if (picture) _avatarSprite->SetSprite(picture);
}

// ---- The screen ----

void WeeklyRaceLeaderboardScreen::Build(Node& root) {
  AddFadeTransition();
  look::Background(look::Screen(root));
  look::Ribbon(root, "ID_WEEKLYRACE_TITLE", look::Gold).Pin(anchor::Top, 0, -50);
  _closeButton = look::CloseButton(root).Pin(anchor::TopRight, -30, -40);
  _infoButton = look::RoundButton(root, "Info", look::Blue, "icons/info", 112).Pin(anchor::TopLeft, 30, -40);

  const look::Widget podium = look::Group(root, "Podium", {1000, 520}).Pin(anchor::Top, 0, -200);
  _podium = podium;
  look::Icon(podium, "weekly_race/podium", 900).Pin(anchor::Bottom, 0, -150).Scale(1.0f);
  static constexpr float kPedestalX[] = {0, -320, 320};
  static constexpr float kPedestalY[] = {0, -60, -90};
  for (int place = 1; place <= 3; ++place) {
    const look::Widget spot = look::Group(podium, fmt::format("Place{}", place), {300, 420})
                                  .Pin(anchor::Top, kPedestalX[place - 1], kPedestalY[place - 1]);
    const look::Widget glow = look::Glow(spot, 420).Hidden();
    _pedestalParticles.push_back(glow);
    PedestalUIView& view = spot.Add<PedestalUIView>();
    view.Build(spot, place);
    _pedestalViews.push_back(view);
  }

  const look::Widget list =
      look::RecyclingScrollList(root, {980, 0}, WeeklyRacePlayerView::kHeight, kRowSpacing);
  list.Fill({50, 360, 50, 730});
  _list = list.As<RecyclingList>();
  _listContent = list.As<ScrollView>().Content()->GetNode();
  _list->buildRow = [](Node& row) { row.Add<WeeklyRacePlayerView>().Build(row); };
  _list->bindRow = [this](Node& row, int index) { BindRow(row, index); };

  _winStreakBar = look::Group(root, "StreakBar", {900, 260}).Pin(anchor::Bottom, 0, 60).Add<WinStreakBar>();
  _winStreakBar->Build(_winStreakBar->GetNode());
}

void WeeklyRaceLeaderboardScreen::Init(const Nakama::ApiScheduledRaceData& state,
                                       std::shared_ptr<LeaderboardSnapshot> lastSnapshot,
                                       std::optional<std::string> playerId) {
  _weeklyRaceState = state;
  _closeButton->Init([this] { UiSystem::CloseScreen(*this); });
  _infoButton->Init([] { UiSystem::ShowScreen<WeeklyRaceTutorial>(); });
  // The position in the ranking lags behind stars that are not confirmed yet, so the player is found by id.
  _playerUserId = playerId ? *playerId : SessionUserId();
  _playersIdsWithHiddenRoot.clear();
  SetPedestal();
  if (state.playerProgress) Start(_winStreakBar->UpdateBarState(state.playerProgress->places, false, 0));
  _animation = Start(Run(std::move(lastSnapshot)));
}

int WeeklyRaceLeaderboardScreen::PlayerPlace() const {
  for (const auto& player : _weeklyRaceState.orderedPlayers) {
    if (player.userId == _playerUserId) return player.positionInRanking;
  }
  return _weeklyRaceState.playerProgress ? _weeklyRaceState.playerProgress->positionInRanking : 0;
}

float WeeklyRaceLeaderboardScreen::RowY(int index) const { return -float(index) * kPitch; }

void WeeklyRaceLeaderboardScreen::SetPedestal() {
  const auto& players = _weeklyRaceState.orderedPlayers;
  for (size_t i = 0; i < _pedestalViews.size(); ++i) {
    const Nakama::ApiPlayerData* player = i < players.size() ? &players[i] : nullptr;
    _pedestalViews[i]->SetPlayer(player, player && player->userId == _playerUserId);
  }
}

void WeeklyRaceLeaderboardScreen::SetItems(std::vector<Nakama::ApiPlayerData> items) {
  _items = std::move(items);
  _list->SetCount(int(_items.size()));
}

void WeeklyRaceLeaderboardScreen::BindRow(Node& row, int index) {
  WeeklyRacePlayerView& view = *row.Get<WeeklyRacePlayerView>();
  const Nakama::ApiPlayerData& model = _items[size_t(index)];
  view.Root()->SetActive(!_playersIdsWithHiddenRoot.contains(model.userId));
  const bool isPlayer = model.userId == _playerUserId;
  view.SetIsPlayer(isPlayer);
  view.SetPoints(model.points);
  view.SetNickname(isPlayer ? localization::Translate("ID_DUELS_YOU") : model.displayName);
  view.SetPlace(model.positionInRanking);
  view.LoadAvatar(model);
}

// The player's entry at `place`, and every place renumbered.
void WeeklyRaceLeaderboardScreen::PutPlayerToCustomPosInList(int place) {
  std::vector<Nakama::ApiPlayerData> items = _weeklyRaceState.orderedPlayers;
  const auto player = std::ranges::find(items, _playerUserId, &Nakama::ApiPlayerData::userId);
  if (player != items.end()) {
    Nakama::ApiPlayerData moved = *player;
    items.erase(player);
    items.insert(items.begin() + std::clamp(place - 1, 0, int(items.size())), std::move(moved));
  }
  for (size_t i = 0; i < items.size(); ++i) items[i].positionInRanking = int(i) + 1;
  SetItems(std::move(items));
}

Ref<WeeklyRacePlayerView> WeeklyRaceLeaderboardScreen::CreateAnimatedCell() {
  Node& row = _listContent->AddChild("AnimatedRow", [](Node& node) {
    UiRect::Of(node)
        .SetPivot(anchor::Top)
        .SetAnchors(anchor::TopLeft, anchor::TopRight)
        .SetSizeDelta({0, WeeklyRacePlayerView::kHeight});
    node.Add<WeeklyRacePlayerView>().Build(node);
  });
  const Ref<WeeklyRacePlayerView> view = row.Get<WeeklyRacePlayerView>();
  _fakeCells.push_back(view);
  return view;
}

Task<> WeeklyRaceLeaderboardScreen::Run(std::shared_ptr<LeaderboardSnapshot> snapshot) {
  co_await NextFrame();
  SetItems(_weeklyRaceState.orderedPlayers);
  co_await AnimatePositionChanges(std::move(snapshot));
  for (const Ref<WeeklyRacePlayerView>& cell : std::exchange(_fakeCells, {})) {
    if (cell) cell->GetNode().Destroy();
  }
  const int place = PlayerPlace();
  for (size_t i = 0; i < _pedestalParticles.size(); ++i)
    _pedestalParticles[i]->SetActive(place == int(i) + 1);
  clips::Play(*_podium, clips::Bump(*_podium, 0.06f, 0.4f));
}

Task<> WeeklyRaceLeaderboardScreen::AnimatePositionChanges(std::shared_ptr<LeaderboardSnapshot> snapshot) {
  const int newPlace = PlayerPlace();
  const bool replayable = snapshot && !snapshot->Snapshot.empty() &&
                          snapshot->RaceId == _weeklyRaceState.raceId &&
                          snapshot->PlayerId == _playerUserId && snapshot->GetPlayerPlace() > 0;
  if (!replayable) {
    _list->ScrollTo(std::max(newPlace - 1, 0));
    co_return;
  }
  const int oldPlace = snapshot->GetPlayerPlace();
  _list->ScrollTo(oldPlace - 1);
  co_await NextFrame();
  PutPlayerToCustomPosInList(oldPlace);

  const Ref<WeeklyRacePlayerView> row = CreateAnimatedCell();
  Nakama::ApiPlayerData shown =
      ApiPlayerDataExtentions::Copy(_items[size_t(std::clamp(oldPlace - 1, 0, int(_items.size()) - 1))]);
  shown.points = int(snapshot->GetPlayerPoints());
  row->SetIsPlayer(true);
  row->SetPoints(shown.points);
  row->SetNickname(localization::Translate("ID_DUELS_YOU"));
  row->SetPlace(oldPlace);
  row->LoadAvatar(shown);
  UiRect::Of(row->GetNode()).SetAnchoredPosition({0, RowY(oldPlace - 1)});
  _playersIdsWithHiddenRoot.insert(_playerUserId);
  co_await CreateFakeCellsAndAnimateOnesForBots(*snapshot);
  _list->SetCount(int(_items.size()));
  row->GetNode().SetAsLastSibling();

  co_await AnimateAddingStarsToPlayer(*snapshot, *row);
  co_await AnimateScrollingPlayerCellToNewPosition(oldPlace, *row);

  _playersIdsWithHiddenRoot.erase(_playerUserId);
  SetItems(_weeklyRaceState.orderedPlayers);
}

// The others of the saved window fly from their old places to their new ones, bouncing their new points.
Task<> WeeklyRaceLeaderboardScreen::CreateFakeCellsAndAnimateOnesForBots(LeaderboardSnapshot snapshot) {
  if (_items.size() > kMaxAnimatedGroup) co_return;
  std::vector<AnyTask> flights;
  std::vector<std::string> flown;
  for (const LeaderboardEntry& entry : snapshot.Snapshot) {
    if (entry.UserId == snapshot.PlayerId) continue;
    const auto now = std::ranges::find(_items, entry.UserId, &Nakama::ApiPlayerData::userId);
    if (now == _items.end()) continue;
    const bool pointsChanged = now->points != entry.Points;
    if (!pointsChanged && now->positionInRanking == entry.Place) continue;
    const Ref<WeeklyRacePlayerView> row = CreateAnimatedCell();
    Nakama::ApiPlayerData shown = ApiPlayerDataExtentions::Copy(*now);
    shown.points = int(entry.Points);
    row->SetIsPlayer(false);
    row->SetPoints(shown.points);
    row->SetNickname(now->displayName);
    row->SetPlace(entry.Place);
    row->LoadAvatar(shown);
    UiRect::Of(row->GetNode()).SetAnchoredPosition({0, RowY(entry.Place - 1)});
    _playersIdsWithHiddenRoot.insert(entry.UserId);
    flown.push_back(entry.UserId);
    flights.push_back(
        AnimatePositionChangeForBotCell(row, pointsChanged ? now->points : -1, now->positionInRanking));
  }
  if (flights.empty()) co_return;
  _list->SetCount(int(_items.size()));
  co_await WhenAll(std::move(flights));
  for (const std::string& id : flown) _playersIdsWithHiddenRoot.erase(id);
}

Task<> WeeklyRaceLeaderboardScreen::AnimatePositionChangeForBotCell(Ref<WeeklyRacePlayerView> row,
                                                                    int finalPoints, int finalPlace) {
  co_await Seconds(_newAnimationStageDelay);
  if (!row) co_return;
  if (finalPoints > 0) {
    row->SetPoints(finalPoints);
    co_await tween::PunchScale(row->PointsLabel(), Vec3(0.3f), _bounceAnimationDuration, 1, 0);
  } else {
    co_await Seconds(_bounceAnimationDuration);
  }
  if (!row) co_return;
  co_await tween::MoveAnchored(row->GetNode(), {0, RowY(finalPlace - 1)}, _botPlaceChangeAnimationDuration,
                               Ease::InSine);
  if (!row) co_return;
  row->SetPlace(finalPlace);
  row->GetNode().SetActive(false);
}

Task<> WeeklyRaceLeaderboardScreen::AnimateAddingStarsToPlayer(const LeaderboardSnapshot& snapshot,
                                                               WeeklyRacePlayerView& row) {
  const auto player =
      std::ranges::find(_weeklyRaceState.orderedPlayers, _playerUserId, &Nakama::ApiPlayerData::userId);
  const int points = player != _weeklyRaceState.orderedPlayers.end() ? player->points
                     : _weeklyRaceState.playerProgress               ? _weeklyRaceState.playerProgress->points
                                                                     : 0;
  const int64_t gained = points - snapshot.GetPlayerPoints();
  if (gained < 1) co_return;
  co_await Seconds(_newAnimationStageDelay * 1.5f);
  row.ShowAddedPoints(int(gained));
  if (const auto haptics = ServiceLocator::TryGetService<HapticManager>())
    haptics->ApplyHaptic(HapticManager::HapticDuration::UICounter);
  SoundsSystem::Play("weekly_race_stars");
  row.SetPoints(points);
  co_await tween::PunchScale(row.PointsLabel(), Vec3(0.3f), _bounceAnimationDuration * 1.5f, 1, 0);
}

// The list scrolls to the new place while the row rides along, its place number counting as it passes rows.
Task<> WeeklyRaceLeaderboardScreen::AnimateScrollingPlayerCellToNewPosition(int oldPlace,
                                                                            WeeklyRacePlayerView& row) {
  const int newPlace = PlayerPlace();
  if (oldPlace == newPlace || newPlace < 1) co_return;
  co_await Seconds(_newAnimationStageDelay);
  const float rows = float(std::abs(oldPlace - newPlace));
  const float scrollTime = std::min(_maxScrollTime, rows / _desiredPlayerScrollSpeed);
  _list->ScrollTo(newPlace - 1, scrollTime);
  const Ref<WeeklyRacePlayerView> follow = row;
  const Subscription following = timers::EveryFrame([follow] {
    if (!follow) return;
    const float y = UiRect::Of(follow->GetNode()).AnchoredPosition().y;
    follow->SetPlace(int(std::lround(-y / kPitch)) + 1);
    follow->GetNode().SetAsLastSibling();
  });
  SoundsSystem::Play("weekly_race_climb");
  co_await tween::MoveAnchored(row.GetNode(), {0, RowY(newPlace - 1)},
                               std::max(scrollTime, _playerFinalMoveAnimationDuration), Ease::InOutSine);
  row.SetPlace(newPlace);
}

}  // namespace _Game::Features::WeeklyRace

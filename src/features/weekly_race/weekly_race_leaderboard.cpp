/*
 * Draws a ranked group of players as a recycled list with a podium above it, and replays how the
 * ranking changed since a saved snapshot. The screen keeps two orders: the received state, which
 * holds the real places and points, and a working copy that feeds the list and can show the player
 * at an old place. During the replay, copies of rows lie over the list while the rows beneath are
 * hidden or rebound. Build has to run before Init, which stores the state and the player's id
 * first, because the podium and the replay coroutine both read them.
 */
#include "features/weekly_race/weekly_race_leaderboard.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/ui/scroll_view.h"
#include "features/avatars/avatar_helper.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "features/weekly_race/weekly_race_screens.h"
#include "level/effects/haptic_manager.h"
#include "live/features_system.h"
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
// Distance from the top of one row to the top of the next: 150 + 14 = 164. The position and index
// conversions below rely on the list using this same height and spacing.
constexpr float kPitch = WeeklyRacePlayerView::kHeight + kRowSpacing;
// Indexed by place - 1, so it covers places 1 to 3 and nothing beyond.
constexpr Color kPlaceColors[] = {look::Gold, Color(0.80f, 0.84f, 0.92f), Color(0.90f, 0.62f, 0.38f)};

const char* Atlas() { return AvatarHelper::kAvatarsAtlas; }

// Gives an empty id when no server service is registered. Places and points then come from the
// state's own progress record if no entry matches the id.
std::string SessionUserId() {
  const auto server = ServiceLocator::TryGetService<NakamaServerSystem>();
  return server ? server->UserId() : "";
}

// The id alone decides another player's face, while the local player's goes through the avatar
// chosen in the settings.
Sprite DefaultFace(const Nakama::ApiPlayerData& data, bool isPlayer) {
  return isPlayer ? PlayerRaceFace(data.userId) : AvatarHelper::GetAvatarNameFromUserId(data.userId, Atlas());
}

}  // namespace

// The face the player chose; without one, the face that their id gives, the same on every screen.
Sprite PlayerRaceFace(const std::string& userId) {
  const std::string& chosen = PlayerData::Current().GetSettingsData().PlayerAvatar();
  for (const Sprite& avatar : GameData::Get().AvatarImages()) {
    // The setting may hold a full sprite key or just its last path segment. The slash in the
    // suffix test keeps partial names out: "cat" matches "avatars/cat" but not "avatars/bigcat".
    if (!chosen.empty() && (avatar.Key() == chosen || avatar.Key().ends_with("/" + chosen))) return avatar;
  }
  return AvatarHelper::GetAvatarNameFromUserId(userId, Atlas());
}

// ---- A row ----

void WeeklyRacePlayerView::Build(Node& row) {
  // The content sits in a child of the row node, so it can be hidden while the row itself stays
  // active and keeps its slot in the list.
  const look::Widget root = look::Group(row, "Content").Fill();
  _root = root;
  _opponentBackground = look::Card(root, {}, look::Cream).Fill();
  _playerBackground = look::Card(root, {}, Color(0.80f, 0.76f, 1.0f)).Fill().Hidden();
  const look::Widget placeWell = look::Well(root, {120, 120}, look::Sand).Pin(anchor::Left, 20, 0);
  // The three coloured plates fill the sand well and start hidden. SetPlace turns on at most one,
  // and from place 4 down the plain well shows.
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
  // All three plates are set on each call, because a recycled row may still carry the plate of the
  // place it showed before.
  for (int i = 0; i < 3; ++i) _placeBackgrounds[i]->SetActive(place == i + 1);
  _place->SetText(std::to_string(place));
}

Ref<Node> WeeklyRacePlayerView::PointsLabel() const { return _points->GetNode(); }

void WeeklyRacePlayerView::SetPoints(int points) { _points->SetText(std::to_string(points)); }

void WeeklyRacePlayerView::ShowAddedPoints(int points) {
  _addedPoints->SetText(fmt::format("+<sprite=icons/star>{}", points));
  // The label is built hidden, so it has to be activated before the pop-in clip plays on it.
  _addedPoints->GetNode().SetActive(true);
  clips::Play(_addedPoints->GetNode(), clips::PopIn(_addedPoints->GetNode(), 0.3f));
}

// The default face at once; the picture, whatever it turns out to be, when it arrives.
void WeeklyRacePlayerView::LoadAvatar(const Nakama::ApiPlayerData& data) {
  // A recycled row may still be waiting for the picture of the player it showed before. Stopping
  // that load first keeps the late picture from replacing the new player's face. The face depends
  // on _isPlayer, so SetIsPlayer has to be called before this.
  _loading.Stop();
  _icon->SetSprite(DefaultFace(data, _isPlayer));
  if (!_isPlayer) _loading = Start(ShowAvatarWhenLoaded(data));
}

// The data is taken by value because the coroutine goes on after the caller's reference may have
// ended. An empty result leaves the default face in place.
Task<> WeeklyRacePlayerView::ShowAvatarWhenLoaded(Nakama::ApiPlayerData data) {
  const Sprite picture = co_await AvatarHelper::GetPlayerAvatarFromData(data, Atlas(), _isPlayer);
  if (picture) _icon->SetSprite(picture);
}

// ---- A pedestal ----

void PedestalUIView::Build(Node& root, int place) {
  const look::Widget body = look::Column(root, 6).Pin(anchor::Top, 0, 0);
  _body = body;
  // The place must be 1, 2 or 3, as it indexes the colours directly.
  const look::Widget frame = look::Well(body, {200, 200}, kPlaceColors[place - 1]);
  _avatarSprite = look::Icon(frame, AvatarHelper::GetAvatarNameFromUserId("", Atlas()).Key(), 180)
                      .Pin(anchor::Center, 0, 0);
  look::Icon(frame, fmt::format("weekly_race/medal{}", place), 90).Pin(anchor::BottomRight, 20, -20);
  _playerName = look::Text(body, " ", 40, look::Cream).Outline(look::Ink).Size(300, 56);
  const look::Widget points = look::Row(body, 6);
  look::Icon(points, "icons/star", 56);
  _pointsLabel = look::Title(points, "0", 48);
}

void PedestalUIView::SetPlayer(const Nakama::ApiPlayerData* playerData, bool isPlayer) {
  // With fewer than three players the pointer is null and the whole body is hidden, leaving the
  // bare podium at that place.
  _body->SetActive(playerData != nullptr);
  if (!playerData) return;
  _playerName->SetText(isPlayer ? localization::Translate("ID_DUELS_YOU")
                                : (playerData->displayName.empty() ? " " : playerData->displayName));
  _pointsLabel->SetText(std::to_string(playerData->points));
  _loading.Stop();
  _avatarSprite->SetSprite(DefaultFace(*playerData, isPlayer));
  if (!isPlayer) _loading = Start(ShowAvatarWhenLoaded(*playerData, isPlayer));
}

Task<> PedestalUIView::ShowAvatarWhenLoaded(Nakama::ApiPlayerData data, bool isPlayer) {
  const Sprite picture = co_await AvatarHelper::GetPlayerAvatarFromData(data, Atlas(), isPlayer);
  if (picture) _avatarSprite->SetSprite(picture);
}

// The order of the calls sets the place: the first preview added is first place, the second is
// second place.
void PedestalUI::AddRewardPreview(RewardPreviewBalloon& preview) { _rewardPreviews.push_back(preview); }

void PedestalUI::OnStarted() {
  const Ref<WeeklyRaceFeature> feature =
      ServiceLocator::GetService<FeaturesSystem>()->GetFeature<WeeklyRaceFeature>();
  if (!feature) return;
  // Rewards are keyed by place from 1 and previews by index from 0, so place 2 fills preview 1.
  // Places without a preview are passed over, as when rewards reach down to place 10 but three
  // previews exist. Previews have to be added before this runs to receive their rewards.
  for (const auto& [place, rewards] : feature->RaceRewards()) {
    if (place >= 1 && size_t(place - 1) < _rewardPreviews.size())
      _rewardPreviews[size_t(place - 1)]->SetupRewards(rewards);
  }
}

// ---- The screen ----

void WeeklyRaceLeaderboardScreen::Build(Node& root) {
  AddFadeTransition();
  look::Background(look::Screen(root));
  look::Ribbon(root, "ID_WEEKLYRACE_TITLE", look::Gold).Pin(anchor::Top, 0, -50);
  _closeButton = look::CloseButton(root).Pin(anchor::TopRight, -30, -40);
  _infoButton = look::RoundButton(root, "Info", look::Blue, "icons/info", 112).Pin(anchor::TopLeft, 30, -40);

  const look::Widget list =
      look::RecyclingScrollList(root, {980, 0}, WeeklyRacePlayerView::kHeight, kRowSpacing);
  list.Fill({50, 360, 50, 730});
  _list = list.As<RecyclingList>();
  _scroll = list.As<ScrollView>();
  // buildRow creates the widgets of a row node, and bindRow refills them for an index. Since the
  // same node can serve different players, binding has to set everything that differs between
  // them.
  _list->buildRow = [](Node& row) { row.Add<WeeklyRacePlayerView>().Build(row); };
  _list->bindRow = [this](Node& row, int index) { BindRow(row, index); };
  // Over the rows and inside the list's mask, but still while the list scrolls.
  _fakeCellsRoot = look::Group(list, "AnimatedRows").Fill();

  // After the list, so that the prizes' balloons open over it.
  const look::Widget podium = look::Group(root, "Podium", {1000, 520}).Pin(anchor::Top, 0, -200);
  _podium = podium;
  PedestalUI& pedestal = podium.Add<PedestalUI>();
  look::Icon(podium, "weekly_race/podium", 900).Pin(anchor::Bottom, 0, -150).Scale(1.0f);
  // Both tables are indexed by place - 1: the first place is in the middle, the second 320 to its
  // left and 60 lower, the third 320 to its right and 90 lower.
  static constexpr float kPedestalX[] = {0, -320, 320};
  static constexpr float kPedestalY[] = {0, -60, -90};
  for (int place = 1; place <= 3; ++place) {
    const look::Widget spot = look::Group(podium, fmt::format("Place{}", place), {300, 420})
                                  .Pin(anchor::Top, kPedestalX[place - 1], kPedestalY[place - 1]);
    const look::Widget glow = look::Glow(spot, 420).Hidden();
    // Glows and pedestal views are stored in place order, so index i belongs to place i + 1. Run
    // and SetPedestal depend on this.
    _pedestalParticles.push_back(glow);
    PedestalUIView& view = spot.Add<PedestalUIView>();
    view.Build(spot, place);
    _pedestalViews.push_back(view);
    // On the outer side of each pedestal, clear of its neighbours.
    const bool right = place == 3;
    const look::Widget prize =
        look::Group(spot, fmt::format("Prize{}", place), {look::kMinHitSize, look::kMinHitSize})
            .Pin(right ? anchor::TopRight : anchor::TopLeft, right ? 30 : -30, 30);
    look::Icon(prize, "icons/gift", 100).Pin(anchor::Center, 0, 0);
    // The first place stands highest, so close under the screen's top that its balloon opens downwards.
    pedestal.AddRewardPreview(RewardPreviewBalloon::AddTo(prize, place == 1 ? anchor::Bottom : anchor::Top));
  }

  _winStreakBar = look::Group(root, "StreakBar", {900, 260}).Pin(anchor::Bottom, 0, 60).Add<WinStreakBar>();
  _winStreakBar->Build(_winStreakBar->GetNode());
}

void WeeklyRaceLeaderboardScreen::Init(const Nakama::ApiScheduledRaceData& state,
                                       std::shared_ptr<LeaderboardSnapshot> lastSnapshot,
                                       std::optional<std::string> playerId) {
  _weeklyRaceState = state;
  _closeButton->Init([this] { CloseButtonClicked(); });
  _infoButton->Init([this] { OnInfoButtonPressed(); });
  // The position in the ranking lags behind stars that are not confirmed yet, so the player is found by id.
  _playerUserId = playerId ? *playerId : SessionUserId();
  _playersIdsWithHiddenRoot.clear();
  // The podium shows the final standings at once, while the list below still has its replay to
  // play.
  SetPedestal();
  if (state.playerProgress) Start(_winStreakBar->UpdateBarState(state.playerProgress->places, false, 0));
  _animation = Start(Run(std::move(lastSnapshot)));
}

void WeeklyRaceLeaderboardScreen::CloseButtonClicked() { UiSystem::CloseScreen(*this); }

void WeeklyRaceLeaderboardScreen::OnInfoButtonPressed() { UiSystem::ShowScreen<WeeklyRaceTutorial>(); }

// Reads the received state and not _items, so the answer stays the real place while the list shows
// the player at the old one. 0 means that no place is known, and callers treat values below 1 that
// way.
int WeeklyRaceLeaderboardScreen::PlayerPlace() const {
  if (const Nakama::ApiPlayerData* player = GetPlayerDataWithId(_playerUserId))
    return player->positionInRanking;
  return _weeklyRaceState.playerProgress ? _weeklyRaceState.playerProgress->positionInRanking : 0;
}

int WeeklyRaceLeaderboardScreen::PlayerPoints() const {
  if (const Nakama::ApiPlayerData* player = GetPlayerDataWithId(_playerUserId)) return player->points;
  return _weeklyRaceState.playerProgress ? _weeklyRaceState.playerProgress->points : 0;
}

// The pointer leads into _weeklyRaceState and holds until that state is replaced. Null means that
// the id is not in the group.
const Nakama::ApiPlayerData* WeeklyRaceLeaderboardScreen::GetPlayerDataWithId(
    const std::string& userId) const {
  const auto& players = _weeklyRaceState.orderedPlayers;
  const auto found = std::ranges::find(players, userId, &Nakama::ApiPlayerData::userId);
  return found == players.end() ? nullptr : &*found;
}

// Y grows upwards and the offset grows as the list scrolls down. At offset 0, index 3 lies at
// -492; at offset 328, two rows further, it lies at -164.
Vec2 WeeklyRaceLeaderboardScreen::GetPositionForIndex(int index) const {
  return {0, _scroll->Offset().y - float(index) * kPitch};
}

// A row between two places counts as the lower one, so the number turns as soon as the row passes a place.
int WeeklyRaceLeaderboardScreen::GetIndexForPosition(Vec2 position) const {
  constexpr float kTolerance = 1e-3f;
  // The tolerance absorbs rounding error: a row resting on index 3 may compute as 3.0000002, which
  // would round up to 4 without it. Halfway between, 3.5 gives 4.
  return math::CeilToInt(std::abs((_scroll->Offset().y - position.y) / kPitch) - kTolerance);
}

float WeeklyRaceLeaderboardScreen::NormalizedPosition() const {
  const float range = _scroll->MaxOffset().y;
  // A list that fits its view has no range, so it counts as being at the top, which also avoids
  // dividing by zero. With a range of 1000, offset 250 gives 0.75.
  return range > 0 ? 1 - _scroll->Offset().y / range : 1;
}

void WeeklyRaceLeaderboardScreen::SetNormalizedPosition(float position) {
  _scroll->SetOffset({0, (1 - position) * _scroll->MaxOffset().y});
}

void WeeklyRaceLeaderboardScreen::SetPedestal() {
  const auto& players = _weeklyRaceState.orderedPlayers;
  for (size_t i = 0; i < _pedestalViews.size(); ++i) {
    // Pedestals go by order in the list, not by the stored place number, so orderedPlayers has to
    // arrive sorted from the first place down.
    const Nakama::ApiPlayerData* player = i < players.size() ? &players[i] : nullptr;
    _pedestalViews[i]->SetPlayer(player, player && player->userId == _playerUserId);
  }
}

void WeeklyRaceLeaderboardScreen::SetItems(std::vector<Nakama::ApiPlayerData> items) {
  // The items are replaced before the count, because rows bound for the new count read from
  // _items.
  _items = std::move(items);
  _list->SetCount(int(_items.size()));
}

void WeeklyRaceLeaderboardScreen::BindRow(Node& row, int index) {
  const Nakama::ApiPlayerData& model = _items[size_t(index)];
  FillPlayerView(*row.Get<WeeklyRacePlayerView>(), model, model.userId == _playerUserId);
}

void WeeklyRaceLeaderboardScreen::FillPlayerView(WeeklyRacePlayerView& view,
                                                 const Nakama::ApiPlayerData& model, bool isPlayer) {
  // The list binds rows anew as it scrolls, so hiding a row node once is not enough. Asking the
  // set on each bind keeps the player's list row hidden while its copy is on show.
  view.Root()->SetActive(!_playersIdsWithHiddenRoot.contains(model.userId));
  view.SetIsPlayer(isPlayer);
  view.SetPoints(model.points);
  view.SetNickname(isPlayer ? localization::Translate("ID_DUELS_YOU") : model.displayName);
  view.SetPlace(model.positionInRanking);
  view.LoadAvatar(model);
}

void WeeklyRaceLeaderboardScreen::UpdateOrderedPlayersPositions(std::vector<Nakama::ApiPlayerData>& players) {
  for (size_t i = 0; i < players.size(); ++i) players[i].positionInRanking = int(i) + 1;
}

// The player's entry at `place`, and every place renumbered.
void WeeklyRaceLeaderboardScreen::PutPlayerToCustomPosInList(int place) {
  // Works on a copy of the received order, so repeated calls do not add up and the real places
  // survive.
  std::vector<Nakama::ApiPlayerData> items = _weeklyRaceState.orderedPlayers;
  const auto player = std::ranges::find(items, _playerUserId, &Nakama::ApiPlayerData::userId);
  if (player != items.end()) {
    Nakama::ApiPlayerData moved = *player;
    items.erase(player);
    // The size is read after the erase, so a place beyond the end becomes the last one. With 5
    // players and place 9, 4 entries remain, the index is clamped from 8 to 4, and the entry goes
    // to the end.
    items.insert(items.begin() + std::clamp(place - 1, 0, int(items.size())), std::move(moved));
  }
  UpdateOrderedPlayersPositions(items);
  SetItems(std::move(items));
}

// The player's entry back at its real place.
void WeeklyRaceLeaderboardScreen::UpdatePlayerPositionInScrollView(int place) {
  PutPlayerToCustomPosInList(place);
}

Ref<WeeklyRacePlayerView> WeeklyRaceLeaderboardScreen::CreateAnimatedCell() {
  // Anchored to the top and stretched across the width, as GetPositionForIndex measures from the
  // top edge. The copy's parent does not scroll, so the copy keeps its position in the view when
  // the list moves.
  Node& row = _fakeCellsRoot->AddChild("AnimatedRow", [](Node& node) {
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

void WeeklyRaceLeaderboardScreen::HideScrollCellAtIndex(int index) {
  // The list may have no row node for an index, and then there is nothing to hide.
  if (const Ref<Node> row = _list->RowOf(index)) row->Get<WeeklyRacePlayerView>()->Root()->SetActive(false);
}

// Called when the other players' copies have landed where the list already has their rows, so
// swapping one for the other changes nothing visible. The player's copy stays and the player's
// list row stays hidden, because the star and scroll stages still need them.
void WeeklyRaceLeaderboardScreen::ClearBotsFakeCellsAndShowRealOnes() {
  for (const Ref<WeeklyRacePlayerView>& cell : _fakeCells) {
    if (cell && !cell->IsPlayer()) cell->GetNode().SetActive(false);
  }
  for (int index = 0; index < _list->Count(); ++index) {
    const Ref<Node> row = _list->RowOf(index);
    if (!row) continue;
    const Ref<WeeklyRacePlayerView> view = row->Get<WeeklyRacePlayerView>();
    if (!view->IsPlayer()) view->Root()->SetActive(true);
  }
}

void WeeklyRaceLeaderboardScreen::RemoveAllFakeCells() {
  // The member vector is emptied before the nodes are destroyed, so no reference to a destroyed
  // copy remains in it. The shared parent is switched off here and on again when copies are next
  // created.
  for (const Ref<WeeklyRacePlayerView>& cell : std::exchange(_fakeCells, {})) {
    if (cell) cell->GetNode().Destroy();
  }
  _fakeCellsRoot->SetActive(false);
}

Task<> WeeklyRaceLeaderboardScreen::Run(std::shared_ptr<LeaderboardSnapshot> snapshot) {
  co_await NextFrame();
  SetItems(_weeklyRaceState.orderedPlayers);
  co_await AnimatePositionChanges(std::move(snapshot));
  RemoveAllFakeCells();
  const int place = PlayerPlace();
  for (size_t i = 0; i < _pedestalParticles.size(); ++i)
    _pedestalParticles[i]->SetActive(place == int(i) + 1);
  clips::Play(*_podium, clips::Bump(*_podium, 0.06f, 0.4f));
}

Task<> WeeklyRaceLeaderboardScreen::AnimatePositionChanges(std::shared_ptr<LeaderboardSnapshot> snapshot) {
  // A replay needs a filled snapshot of the same race and the same player, with a known old place.
  // Otherwise the list just scrolls to the current place, and an unknown place 0 becomes index 0.
  const bool replayable = snapshot && !snapshot->Snapshot.empty() &&
                          snapshot->RaceId == _weeklyRaceState.raceId &&
                          snapshot->PlayerId == _playerUserId && snapshot->GetPlayerPlace() > 0;
  if (!replayable) {
    _list->ScrollTo(std::max(PlayerPlace() - 1, 0));
    co_return;
  }
  const int oldPlace = snapshot->GetPlayerPlace();
  _list->ScrollTo(oldPlace - 1);
  co_await NextFrame();
  // Puts the player back at the old place among the current standings. If the player climbed from
  // 10 to 7, those really at 8, 9 and 10 are listed at 7, 8 and 9 for now. The other rows fly to
  // these interim places, and the player's own move comes later.
  PutPlayerToCustomPosInList(oldPlace);

  const Ref<WeeklyRacePlayerView> row = co_await CreateFakeCellsAndAnimateOnesForBots(*snapshot);
  // From here on the scroll may bind the player's row again, and this entry keeps it hidden
  // beneath the copy.
  _playersIdsWithHiddenRoot.insert(_playerUserId);
  ClearBotsFakeCellsAndShowRealOnes();
  co_await AnimateAddingStarsToPlayer(*snapshot, row);
  co_await AnimateScrollingPlayerCellToNewPosition(oldPlace, row);

  // The id has to leave the set before the list is filled again, since binding reads the set to
  // decide whether the row shows.
  _playersIdsWithHiddenRoot.erase(_playerUserId);
  UpdatePlayerPositionInScrollView(PlayerPlace());
}

// Every row of the saved window is copied over the list at its old place; the others fly from there to their
// new places, bouncing their new points, and so do those who entered the window from outside it.
Task<Ref<WeeklyRacePlayerView>> WeeklyRaceLeaderboardScreen::CreateFakeCellsAndAnimateOnesForBots(
    LeaderboardSnapshot snapshot) {
  _animationSourcePlaces.clear();
  _animationDestinationPlaces.clear();
  _fakeCellsRoot->SetActive(true);
  Ref<WeeklyRacePlayerView> playerRow;
  std::vector<AnyTask> tasks;
  for (const LeaderboardEntry& entry : snapshot.Snapshot) {
    const bool isPlayer = entry.UserId == snapshot.PlayerId;
    // With more than 100 players the other rows are skipped, so the player's is the one copy made.
    if (!isPlayer && _items.size() > kMaxAnimatedGroup) continue;
    // A player who has left the group since is not replayed.
    const auto data = std::ranges::find(_items, entry.UserId, &Nakama::ApiPlayerData::userId);
    if (data == _items.end()) continue;
    _animationSourcePlaces.push_back(entry.Place);
    _animationDestinationPlaces.push_back(data->positionInRanking);

    const Ref<WeeklyRacePlayerView> row = CreateAnimatedCell();
    // Name and picture come from the current data, points and place from the snapshot, so the copy
    // starts out looking as the row did then.
    Nakama::ApiPlayerData shown = ApiPlayerDataExtentions::Copy(*data);
    shown.points = int(entry.Points);
    shown.positionInRanking = entry.Place;
    FillPlayerView(*row, shown, isPlayer);
    // Filling hides the content if the player's id is in the hidden set, and a copy has to be
    // visible regardless.
    row->Root()->SetActive(true);
    UiRect::Of(row->GetNode()).SetAnchoredPosition(GetPositionForIndex(entry.Place - 1));
    HideScrollCellAtIndex(entry.Place - 1);

    if (isPlayer) {
      playerRow = row;
    } else if (data->points != entry.Points || data->positionInRanking != entry.Place) {
      // -1 stands for unchanged points and skips the bounce. A row that changed neither points nor
      // place gets no task and rests where it is.
      tasks.push_back(AnimatePositionChangeForBotCell(
          row, data->points != entry.Points ? data->points : -1, data->positionInRanking,
          _botPlaceChangeAnimationDuration, _newAnimationStageDelay, _bounceAnimationDuration));
    }
  }
  AnimateBotsOutOfView(tasks);
  // Being last among its siblings, the player's copy is drawn over the rows that fly past it.
  if (playerRow) playerRow->GetNode().SetAsLastSibling();
  co_await WhenAll(std::move(tasks));
  co_return playerRow;
}

// A place of the window now held by someone who was outside it: that player's row flies in from the end of
// the list nearer to the window.
void WeeklyRaceLeaderboardScreen::AnimateBotsOutOfView(std::vector<AnyTask>& tasks) {
  const int startRow = NormalizedPosition() < 0.5f ? 0 : int(_items.size()) - 1;
  for (const int place : _animationSourcePlaces) {
    // If the window held places 4, 5 and 6 and its players now stand at 4, 6 and 9, place 5 has no
    // arriving copy. Its list row was hidden by the loop before, so whoever holds place 5 now gets
    // a copy that flies there.
    if (std::ranges::find(_animationDestinationPlaces, place) != _animationDestinationPlaces.end()) continue;
    if (place < 1 || size_t(place) > _items.size()) continue;
    const Nakama::ApiPlayerData& data = _items[size_t(place - 1)];
    if (data.userId == _playerUserId) continue;
    const Ref<WeeklyRacePlayerView> row = CreateAnimatedCell();
    FillPlayerView(*row, data, false);
    row->Root()->SetActive(true);
    UiRect::Of(row->GetNode()).SetAnchoredPosition(GetPositionForIndex(startRow));
    tasks.push_back(AnimatePositionChangeForBotCell(row, -1, data.positionInRanking,
                                                    _botPlaceChangeAnimationDuration, _newAnimationStageDelay,
                                                    _bounceAnimationDuration));
  }
}

Task<> WeeklyRaceLeaderboardScreen::AnimatePositionChangeForBotCell(Ref<WeeklyRacePlayerView> row,
                                                                    int finalPoints, int finalPlace,
                                                                    float moveDuration, float delay,
                                                                    float bounceDuration) {
  co_await Seconds(delay);
  if (finalPoints > 0) {
    co_await PlayPointsBounceAnimation(row, finalPoints, bounceDuration);
  } else {
    // Rows without new points wait as long as a bounce lasts, so the rows set off together: 0.35 +
    // 0.4 = 0.75 seconds after the start, landing at 1.2.
    co_await Seconds(bounceDuration);
  }
  co_await MoveCellToPlace(row, finalPlace, moveDuration, Ease::InSine);
}

// The target is taken when the move starts, for the scroll of that moment.
Task<> WeeklyRaceLeaderboardScreen::MoveCellToPlace(Ref<WeeklyRacePlayerView> row, int finalPlace,
                                                    float duration, Ease easing) {
  if (!row) co_return;
  co_await tween::MoveAnchored(row->GetNode(), GetPositionForIndex(finalPlace - 1), duration, easing);
  // The row can be destroyed during the move, so the reference is tested again after the wait.
  if (row) row->SetPlace(finalPlace);
}

Task<> WeeklyRaceLeaderboardScreen::PlayPointsBounceAnimation(Ref<WeeklyRacePlayerView> row, int points,
                                                              float duration) {
  if (!row) co_return;
  row->SetPoints(points);
  co_await tween::PunchScale(row->PointsLabel(), Vec3(0.3f), duration, 1, 0);
}

Task<> WeeklyRaceLeaderboardScreen::AnimateAddingStarsToPlayer(LeaderboardSnapshot snapshot,
                                                               Ref<WeeklyRacePlayerView> row) {
  const int points = PlayerPoints();
  // Real points minus saved points. With no gain, or with no copy of the player's row, this stage
  // ends without delay, sound or haptics.
  const int64_t gained = points - snapshot.GetPlayerPoints();
  if (gained < 1 || !row) co_return;
  co_await Seconds(_newAnimationStageDelay * 1.5f);
  if (!row) co_return;
  row->ShowAddedPoints(int(gained));
  if (const auto haptics = ServiceLocator::TryGetService<HapticManager>())
    haptics->ApplyHaptic(HapticManager::HapticDuration::UICounter);
  SoundsSystem::Play("weekly_race_stars");
  co_await PlayPointsBounceAnimation(row, points, _bounceAnimationDuration * 1.5f);
}

Task<> WeeklyRaceLeaderboardScreen::AnimateScrollingPlayerCellToNewPosition(int oldPlace,
                                                                            Ref<WeeklyRacePlayerView> row) {
  const int newPlace = PlayerPlace();
  if (oldPlace == newPlace || newPlace < 1 || !row) co_return;
  co_await Seconds(_newAnimationStageDelay);
  StartUpdatingLeaderboardAccordingToPlayerCellPosition(row);
  SoundsSystem::Play("weekly_race_climb");
  co_await MovePlayerCellToRealPosition(row);
  // The list takes its final order while the player's id is still in the hidden set, so just the
  // copy is seen. AnimatePositionChanges then clears the id and fills the list once more to reveal
  // the real row.
  UpdatePlayerPositionInScrollView(newPlace);
  StopWatchingPlayerCellPosition();
}

// While the list scrolls under it, the row's place number counts the places it passes.
void WeeklyRaceLeaderboardScreen::StartUpdatingLeaderboardAccordingToPlayerCellPosition(
    Ref<WeeklyRacePlayerView> row) {
  // Runs until the subscription is disposed. The copy hardly moves itself; the changing scroll
  // offset in GetIndexForPosition makes the number count.
  _followingPlayerDisposable = timers::EveryFrame([this, row] {
    if (row) row->SetPlace(GetIndexForPosition(UiRect::Of(row->GetNode()).AnchoredPosition()) + 1);
  });
}

void WeeklyRaceLeaderboardScreen::StopWatchingPlayerCellPosition() { _followingPlayerDisposable.Dispose(); }

Task<> WeeklyRaceLeaderboardScreen::MovePlayerCellToRealPosition(Ref<WeeklyRacePlayerView> row) {
  // The scroll comes first because the target of the move depends on the offset. Near either end
  // the list cannot scroll far enough to bring the place under the copy, and the short move covers
  // the rest.
  co_await ScrollToPlayerRealPosition();
  co_await MoveCellToPlace(row, PlayerPlace(), _playerFinalMoveAnimationDuration, Ease::Linear);
}

// The list glides to the player's new place at about the chosen number of rows a second, for no longer than
// the longest scroll. A player who fell back scrolls down as one who climbed scrolls up.
Task<> WeeklyRaceLeaderboardScreen::ScrollToPlayerRealPosition() {
  const float start = NormalizedPosition();
  // Jumps to the target just to measure where it lies, then returns to the start before the first
  // wait, so the jump falls within one frame.
  _list->ScrollTo(PlayerPlace() - 1);
  const float final = NormalizedPosition();
  const float total = final - start;
  const float scrollTime =
      std::min(_maxScrollTime, std::abs(total) * float(_items.size()) / _desiredPlayerScrollSpeed);
  if (scrollTime > 0) {
    SetNormalizedPosition(start);
    const double began = frame::RealTime();
    for (double elapsed = 0; elapsed < scrollTime; elapsed = frame::RealTime() - began) {
      SetNormalizedPosition(start + float(elapsed / scrollTime) * total);
      co_await NextFrame();
    }
  }
  // The loop ends at the first frame past the scroll time without setting the end position, so it
  // is set here exactly. This also covers a scroll time of 0, for which the loop and its division
  // are skipped.
  SetNormalizedPosition(final);
}

}  // namespace _Game::Features::WeeklyRace

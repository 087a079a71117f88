// A level played to its end with nothing of the game above the game of balls: no interface, no meta game, no
// backend, no ads and no live features. What the level asks of them, the test answers through the seams that
// the level declares, as the app does with the real ones, and it goes through the same states as in the game:
// from the start or the home screen into the level, to its end, and back.

#include <memory>
#include <string>
#include <vector>

#include "board/board_templates.h"
#include "board/boosters/booster_templates.h"
#include "board/boosters/boosters_system.h"
#include "board/boosters/prelevel_boosters_system.h"
#include "board/collision_matrix.h"
#include "board/pieces/pieces_manager.h"
#include "core/config/config_model.h"
#include "core/config/remote_config_model.h"
#include "core/config/remote_settings_system.h"
#include "core/flow/fsm.h"
#include "core/loading/game_loading_system.h"
#include "core/logging/logger.h"
#include "core/messages/app_messages.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/player/player_data_system.h"
#include "core/pools/scene_object_pool.h"
#include "core/services/service_list.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_settings.h"
#include "core/utils/layers.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "engine/scene/scenes.h"
#include "engine/system/files.h"
#include "level/camera/camera_templates.h"
#include "level/camera/post_process.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/effects/effects_templates.h"
#include "level/effects/haptic_manager.h"
#include "level/effects/particles_manager.h"
#include "level/level_screens.h"
#include "level/level_templates.h"
#include "level/level_tracker.h"
#include "level/progression/progression_override_system.h"
#include "level/progression/progression_settings.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/lives/lives_system.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/sequences/game_flow_service.h"
#include "level/states/home_screen.h"
#include "level/states/level_presentation.h"
#include "level/states/loading_states.h"
#include "level/states/main_scene.h"
#include "pieces/live/piece.h"
#include "pieces/pieces_templates.h"
#include "playtest/bot.h"
#include "playtest/shots.h"
#include "support/engine_test.h"

namespace {

// What a player would have seen and analytics heard, a line each, in order, and the stars of the won panel.
// The stand-ins below write it, and may outlive the test's fixture inside the engine's globals.
struct Record {
  std::vector<std::string> lines;
  int stars = -1;
};
using Seen = std::shared_ptr<Record>;

// Analytics: the level's starts and ends, and nothing of the boosters.
class TrackingStandIn : public Object, public LevelTracker, public InventoryTracker {
 public:
  explicit TrackingStandIn(Seen seen) : _seen(std::move(seen)) {}

  void TrackStartLevel(int level, bool) override { Note(fmt::format("started level {}", level)); }
  void ReportLevelStart(int) override {}
  void TrackBonusLevelStarted(const std::string& name) override { Note("started bonus level " + name); }
  void TrackLevelWon(int level) override { Note(fmt::format("won level {}", level)); }
  void TrackLevelFailed(int level, ELevelEndReason reason) override {
    Note(fmt::format("failed level {} ({})", level, kReasons[static_cast<int>(reason)]));
  }
  void TrackRetryLevel(int level, bool) override { Note(fmt::format("retried level {}", level)); }
  void TrackHCRoomCompleted(int) override {}
  void TrackLivesRefill() override {}
  void TrackOutOfLives() override {}
  void TrackInitialLoadTime() override {}
  int LevelAttempts() override { return 1; }

  void TrackBoosterGiven(int, Boosters::BoosterTypes, const std::string&) override {}
  void TrackPreLevelBoosterGiven(int, PreLevelBoosterType, const std::string&) override {}
  void OnItemTransaction(Halvex::Tavik::Internal::Analytics::ItemTransactionParameters) override {}

 private:
  static constexpr const char* kReasons[] = {"win", "quit", "retry", "no moves"};
  void Note(std::string line) { _seen->lines.push_back(std::move(line)); }
  Seen _seen;
};

// A HUD that nobody sees, as the real one is before it shows: what would fly to a goal or to the orb lands at
// once, and the feedbacks end inside their calls.
class HudStandIn : public Object, public LevelHud {
 public:
  explicit HudStandIn(LevelsBasedGameplay& gameplay) : _gameplay(gameplay) {}

  void Init(bool, std::function<void(bool)>, std::function<void(bool)>, std::function<void(bool)>, Action,
            std::function<void(PreLevelBoosterType)>, Action, float, std::function<void(bool)>) override {}
  void Deinit() override {}
  void Reset() override {}
  void Refresh() override {}
  void OnFrame() override {}
  void ShowHud() override {}
  void RealShowHud(bool) override {}
  void RealHideHud(bool) override {}
  void EnableButtons() override {}
  void DisableButtons() override {}
  void ShowRv(bool, RvGameplayType) override {}
  void OnLevelEnd() override {}
  void OnLevelWon() override {}
  void SetMoves(int, bool) override {}
  void UpdateShoot(bool) override {}
  void UpdateMoves() override {}
  void PunchMoves() override {}
  Ref<Node> GetMovesUITransform() const override { return nullptr; }
  void UpdateGoal(const GoalDefinition&, bool) override {}
  void UpdateAllGoals() override {}
  void ResetGoalsUi() override {}

  void MoveToGoal(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone) override {
    PiecesManager& pieces = _gameplay.GetPiecesManager();
    pieces.ChangePieceToUI(*piece);
    pieces.DestroyUiPiece(piece);
    CallIfSet(onAnimationDone, goal);
  }
  void CreateUiPieceAndMoveToGoal(Ref<Piece>, GoalDefinition& goal, GoalAction onAnimationDone) override {
    CallIfSet(onAnimationDone, goal);
  }
  void UpdateOrbSlider(float) override {}
  void PlayMergeToOrbFeedback(Vec3, float valueToAdd, int, int, std::function<void(float)> onDone) override {
    CallIfSet(onDone, valueToAdd);
  }
  void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layer,
                                      ConvertAction onDone) override {
    CallIfSet(onDone, piece, layer);
  }
  void PlayPresentBoxConvertingPieceFeedback(Vec3, Ref<Piece> piece, PieceLayerTypes layer,
                                             ConvertAction onDone) override {
    CallIfSet(onDone, piece, layer);
  }
  void MoveToOrb(Ref<Piece> piece, Vec3, Action onAnimationDone) override {
    _gameplay.GetPiecesManager().DestroyPiece(*piece);
    CallIfSet(onAnimationDone);
  }

 private:
  LevelsBasedGameplay& _gameplay;
};

// The goals are presented by the interface; without it, play starts at once.
class PresentationStandIn : public LevelPresentation {
 public:
  void StartPresentation(bool, Action finishCallback) override { CallIfSet(finishCallback); }
};

// The level's end as the interface shows it: the won panel and the lose screen say what they show, and are
// left at once, as a player who goes on leaves them; the cheers, the celebration and the cover show nothing.
class ScreensStandIn : public LevelScreens {
 public:
  explicit ScreensStandIn(Seen seen) : _seen(std::move(seen)) {}

  void ShowLastMoves(int, Action) override {}
  void CloseLastMoves() override {}
  void ShowLastGoal(Action) override {}
  void CloseLastGoal() override {}
  void ShowTapToSkip() override {}
  void CloseTapToSkip() override {}
  Vec3 ScreenToInterface(Vec3 screen) override { return screen; }
  void Celebrate(Action onEnded) override { CallIfSet(onEnded); }
  void ShowWonPanel(const GoalList& goals, int level, int stars, Action onContinue) override {
    int goalsLeft = 0;
    for (const auto& goal : goals) goalsLeft += goal->Amount();
    // The player's level, which is already past the won one.
    _seen->lines.push_back(fmt::format("won panel at level {}, {} goals left", level, goalsLeft));
    _seen->stars = stars;
    CallIfSet(onContinue);
  }
  void HideWonPanel(Action onGone) override { CallIfSet(onGone); }
  std::unique_ptr<LoseScreen> MakeLoseScreen(LevelsBasedGameplay&) override {
    return std::make_unique<LoseScreenStandIn>(_seen);
  }
  Task<> ShowCover() override { co_return; }
  void HideCover() override {}
  void RemoveAllScreens() override {}

 private:
  class LoseScreenStandIn : public LoseScreen {
   public:
    explicit LoseScreenStandIn(Seen seen) : _seen(std::move(seen)) {}
    void ShowScreen(Action, Action onClose) override {
      _seen->lines.push_back("lose screen");
      CallIfSet(onClose);
    }

   private:
    Seen _seen;
  };

  Seen _seen;
};

// The home screen, between levels.
class HomeStandIn : public Object, public HomeScreen {
 public:
  explicit HomeStandIn(Seen seen) : _seen(std::move(seen)) {}
  void ShowMainScreen() override { _seen->lines.push_back("home screen"); }
  void DeInit() override {}

 private:
  Seen _seen;
};

// A row of a sheet that a folder above the game of balls owns, which nothing linked here reads.
struct UnreadRecord : rcm::IConfigModel {
  void Fields(Archive&) override {}
};

// Every sheet is read at the start, whoever owns it, but the folders above list their sheets' record classes
// with the loader only where they are linked: here, their sheets are read as rows of nothing.
void ListUnreadSheets(RecordTypes<rcm::IConfigModel>& classes) {
  rcm::ConfigAdminData admin;
  records::Read(Json::Parse(files::ReadAsset("RemoteConfigModel/ConfigAdminData.json").value_or("")), admin);
  for (const std::string& file : admin.GetDefaultSheets()) {
    const Json sheets =
        Json::Parse(files::ReadAsset("RemoteConfigModel/Data/" + file + ".json").value_or("[]"));
    for (const Json& sheet : sheets.Items()) {
      const std::string name = sheet["name"].AsString();
      if (!rcm::RecordClasses().Create(name)) classes.Add<UnreadRecord>(name);
    }
  }
}

// The services of the game of balls and of what it stands on, in the app's order, with none of those above.
void BuildServices(Node& node, TrackingStandIn& tracking) {
  Orvalis::ServiceList services(node);
  services.Add<Logger>();
  services.Add<RemoteSettingsSystem>();
  const GameSettings& settings = services.Add<GameSettings>();
  services.Add<PersistenceDataSystem>();
  services.Add<PlayerDataSystem>().SetRooms(
      {.tracker = &tracking, .levels = &settings.GetProgressionSettings()});
  services.Add<ProgressionOverrideSystem>();
  services.Add<SoundsSystem>();
  services.Add<SceneObjectPool::SceneObjectPoolSystem>();
  services.Add<ParticlesManager>();
  services.Add<HapticManager>();
  services.Add<HalvexQel::PostProcess::PostProcessSystem>();
  services.Add<Boosters::BoostersSystem>();
  services.Add<PrelevelBoostersSystem>();
  services.Add<LivesSystem>();
  services.Add<ClearScoreSystem>();
  services.Add<GameScoreSystem>();
  services.Add<GameLoadingSystem>();
  services.AddOwned<_Game::Src::Services::GameFlowService>();
}

class LevelAloneTest : public EngineTest {
 protected:
  // Starts the services, which load the main scene: a new player goes straight into the first level, any
  // other to the home screen.
  void SetUp() override {
    SetUpCollisionMatrix();
    RegisterPiecesTemplates();
    RegisterBoardTemplates();
    RegisterBoosterTemplates();
    RegisterLevelTemplates();
    RegisterCameraTemplates();
    RegisterEffectsTemplates();
    scenes::Register(Scenes::QEL_MAIN, BuildMainScene);
    // The town stands above the game of balls, and an empty scene stands in for it.
    scenes::Register(Scenes::CITY, [](Node&) {});

    static const rcm::SheetRecordClasses unread(ListUnreadSheets);

    // What the interface and the meta game hand in with their templates; the app hands in no videos, ads,
    // bonus levels or season pass, and without them none runs.
    SetLevelHudMaker([](LevelsBasedGameplay& gameplay) { return std::make_unique<HudStandIn>(gameplay); });
    SetLevelPresentationMaker([](LevelsBasedGameplay&) { return std::make_unique<PresentationStandIn>(); });
    SetLevelScreens(std::make_unique<ScreensStandIn>(seen));
    SetHomeScreenMaker([seen = seen] { return std::make_unique<HomeStandIn>(seen); });
    SetLevelTracker(&_tracking);

    Node::Create("ServiceLocator", [this](Node& node) { BuildServices(node, _tracking); });
    ASSERT_TRUE(RunUntil(Orvalis::ServiceLocator::IsReady)) << "the services are not ready";
  }

  static PlayerProgressionData& Progression() { return PlayerData::Current().GetPlayerProgressionData(); }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int Lives() { return Orvalis::ServiceLocator::GetService<LivesSystem>()->Lives(); }
  static bool IsPlaying() { return GameplayStateVariable::Current() == GameplayState::Playing; }

  template <class State>
  static bool IsAppIn() {
    const auto machine = scenes::Find<ComponentFSM::Fsm>();
    return machine && machine->CurrentState().template As<State>();
  }

  // Until the launcher can shoot for the first time.
  void WaitForPlay() { ASSERT_TRUE(RunUntil(IsLauncherReady)) << "the level never came to be played"; }

  // Shoots where the bot says, as a finger would, once the launcher is ready and the board still, until the
  // level ends.
  void PlayOut(Bot bot) {
    while (IsPlaying()) {
      const double impatientAt = frame::Time() + kBotPatienceSeconds;
      ASSERT_TRUE(RunUntil([&] { return !IsPlaying() || MayShoot(impatientAt); }))
          << "the launcher never came back";
      // The level, or its room, may end while the finger is down.
      const float x = IsPlaying() ? bot.ChooseShot(*LevelsBasedGameplay::Current()) : 0;
      if (IsPlaying() && !DragAndShoot(x, [this] { RunFrames(); }) && IsLauncherReady())
        FAIL() << "the launcher did not shoot";
    }
  }

  static std::vector<int> GoalsLeft() {
    std::vector<int> left;
    for (const auto& goal : LevelsBasedGameplay::Current()->GetGoalsSystem().CurrentGoals())
      left.push_back(goal->Amount());
    return left;
  }

  Seen seen = std::make_shared<Record>();

 private:
  TrackingStandIn _tracking{seen};
};

}  // namespace

TEST_F(LevelAloneTest, ANewPlayerWinsTheFirstLevelIsPaidAndComesHomeToTheNext) {
  WaitForPlay();
  const int coins = Coins();
  const int lives = Lives();
  EXPECT_EQ(GoalsLeft(), std::vector{1});

  PlayOut(Bot(Bot::Style::Greedy));
  EXPECT_EQ(GameplayStateVariable::Current(), GameplayState::WinCelebration);
  EXPECT_EQ(GoalsLeft(), std::vector{0});
  EXPECT_GT(LevelSnapshot::Get().RemainingMoves(), 0);
  EXPECT_GT(Orvalis::ServiceLocator::GetService<GameScoreSystem>()->CurrentScore().Value(), 0);

  ASSERT_TRUE(RunUntil(IsAppIn<MetaIdleState>)) << "the won level never led home";
  EXPECT_EQ(Progression().CurrentLevel(), 2);
  // A normal level's pay, and the coins that a player's first win brings.
  EXPECT_EQ(Coins(), coins + 50 + 1000);
  EXPECT_EQ(Lives(), lives);
  EXPECT_EQ(seen->lines, (std::vector<std::string>{"started level 1", "won level 1",
                                                   "won panel at level 2, 0 goals left", "home screen"}));
  EXPECT_GE(seen->stars, 1);
}

TEST_F(LevelAloneTest, ALevelShotAtOneSpotRunsOutOfMovesCostsALifeAndLeadsHome) {
  // The main scene loads once the A/B cohort is known, or after a wait for it that nothing here cuts short:
  // by then the player has come to level 7, and so starts on the home screen.
  Progression().SetLevel(7);
  ASSERT_TRUE(RunUntil(IsAppIn<MetaIdleState>)) << "the home screen never came";
  const int coins = Coins();
  const int lives = Lives();
  // As the home screen's Play does.
  broker::Publish(GlobalGameMessages::GoToGameplayStateMessage{});
  Orvalis::ServiceLocator::GetService<GameLoadingSystem>()->UnloadCity();
  WaitForPlay();

  PlayOut(Bot(Bot::Style::Spot, -3));
  EXPECT_EQ(GameplayStateVariable::Current(), GameplayState::Lose);
  EXPECT_EQ(LevelSnapshot::Get().RemainingMoves(), 0);
  EXPECT_GT(GoalsLeft().at(0), 0);

  ASSERT_TRUE(RunUntil(IsAppIn<MetaIdleState>)) << "the lost level never led home";
  EXPECT_EQ(Progression().CurrentLevel(), 7);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Lives(), lives - 1);
  EXPECT_EQ(seen->lines,
            (std::vector<std::string>{"home screen", "started level 7", "failed level 7 (no moves)",
                                      "lose screen", "home screen"}));
}

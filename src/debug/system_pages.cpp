/*
 * Builds debug panel pages for the season pass, the clear score and the town. A page describes
 * itself as getters, setters and button actions, so the panel works on live state whenever it
 * calls them. The season pass and score pages are handed to the caller ready made; the town's page
 * follows its controller, added when the controller starts and removed when the City scene
 * unloads. Values entered on a page are either applied at once or kept in its fields until a
 * button uses them.
 */
#include "debug/system_pages.h"

#include "city/citizens/characters_controller.h"
#include "city/controller/city_controller.h"
#include "city/world/city.h"
#include "engine/base/logging.h"
#include "engine/engine.h"
#include "engine/render/render.h"
#include "features/season_pass/season_pass_system.h"
#include "level/rules/score/clear_score_system.h"
#include "look/animation/camera_culling.h"

namespace SRDebugerPanel {
namespace {

class SRDebugSeasonPass : public DebugPage {
 public:
  // Month and day are read from the parameter because _seasonPass is declared after them and is
  // not yet initialised at that point.
  explicit SRDebugSeasonPass(SeasonPassSystem& seasonPass)
      : DebugMonth(seasonPass.CurrentMonth()), DebugDay(seasonPass.CurrentDay()), _seasonPass(seasonPass) {}
  bool IsFeaturePage() const override { return true; }

  void Describe(DebugOptions& options) override {
    options.Category("SeasonPass季票通行证");
    options.Whole(
        "StarsAmount星星数量", [this] { return _starsAmount; },
        [this](int64_t stars) { _starsAmount = int(stars); }, {{0, 1000}});
    options.Whole(
        "Milestone里程碑", [this] { return _seasonPass->RewardsMilestoneCount(); },
        [this](int64_t milestone) { _seasonPass->ForceRewardMilestone(int(milestone)); }, {{0, 1000}});
    options.Truth(
        "IsDebugLocalNotificationsEnabled",
        [this] { return _seasonPass->IsDebugLocalNotificationsEnabled(); },
        [this](bool on) { _seasonPass->SetDebugLocalNotifications(on); });
    options.Truth(
        "IsDebugDates", [this] { return _seasonPass->IsDebugDates(); },
        [this](bool on) { _seasonPass->SetDebugDates(on); });
    options.Whole(
        "DebugMonth", [this] { return DebugMonth; },
        [this](int64_t month) {
          DebugMonth = int(month);
          _seasonPass->SetMonth(DebugMonth);
        },
        {{0, 12}});
    options.Whole(
        "DebugDay", [this] { return DebugDay; },
        [this](int64_t day) {
          DebugDay = int(day);
          _seasonPass->SetDay(DebugDay);
        },
        {{0, 29}});
    options.Button("ForceLevelUp立刻升级", [this] {
      // The star count comes from the StarsAmount option, 3 unless changed. With no city loaded,
      // Find yields null and the button does nothing.
      if (const auto city = scenes::Find<CityBuilder::CityController>()) city->ForceLevelUp(_starsAmount);
    });
    options.Button("ResetSeason重置季度", [this] { _seasonPass->ResetSeason(); });
    options.Button("ShowSeasonPassEndsScreen显示季票结束画面",
                   [this] { _seasonPass->ShowSeasonPassEndsScreen(); });
    options.Button("ForceShowTutorial显示教程", [] {
      logging::Error("ForceShowTutorial: the season pass has no tutorial that can be forced");
    });
    options.Button("ForceSeasonPassEnd赛季结束", [this] { _seasonPass->ForceSeasonPassEnd(); });
    options.Button("PassDay通过一天", [this] { _seasonPass->PassDay(); });
    options.Button("ForceStarsHack", [this] { _seasonPass->ForceStarsHack(); });
    options.Button("ForceDoubleStarsRV", [this] { _seasonPass->ForceDoubleStarsRV(); });
    options.Button("ForcePremium", [this] { _seasonPass->ForcePremium(); });
    options.Button("ForceFree免费", [this] { _seasonPass->ForceFree(); });
  }

  int DebugMonth;
  int DebugDay;

 private:
  int _starsAmount = 3;
  Ref<SeasonPassSystem> _seasonPass;
};

class SRDebugClearScore : public DebugPage {
 public:
  explicit SRDebugClearScore(ClearScoreSystem& clearScore) : _clearScore(clearScore) {}
  bool IsFeaturePage() const override { return true; }

  void Describe(DebugOptions& options) override {
    options.Category("ClearScore清除得分");
    // The three numbers are only stored as they are entered. Nothing reaches the score system
    // until one of the two buttons is pressed, so score and moves are set together.
    options.Whole(
        "ComboIndex", [this] { return ComboIndex; }, [this](int64_t index) { ComboIndex = int(index); },
        {{2, 100}});
    options.Whole(
        "ScoreToSet", [this] { return ScoreToSet; }, [this](int64_t score) { ScoreToSet = int(score); },
        {{0, 100'000'000}});
    options.Whole(
        "movesToSet", [this] { return movesToSet; }, [this](int64_t moves) { movesToSet = int(moves); },
        {{0, 1000}});
    options.Button("SpawnCombo", [this] { _clearScore->DEBUG_DoCombo(ComboIndex); });
    options.Button("SetScoreAndMoves", [this] { _clearScore->SetScoreAndMoves(ScoreToSet, movesToSet); });
  }

  int ComboIndex = 2;
  int ScoreToSet = 0;
  int movesToSet = 0;

 private:
  Ref<ClearScoreSystem> _clearScore;
};

// The town's page, while the town is loaded.
class SRDebugCityOptions : public DebugPage {
 public:
  explicit SRDebugCityOptions(CityBuilder::CityController& city) : _city(city) {}
  bool IsFeaturePage() const override { return true; }

  void Describe(DebugOptions& options) override {
    options.Category("City城市");
    // A global render setting, not one of the town's. Any level above 0 reads as on, but switching
    // on writes 4: a level of 2 turned off and on again comes back as 4.
    options.Truth(
        "MSAA", [] { return render::GetQuality().antiAliasing > 0; },
        [](bool on) { render::GetQuality().antiAliasing = on ? 4 : 0; });
    options.Truth("Culling", [this] { return _culling; }, [this](bool on) { SetCulling(on); });
    // Given no setter, so the count can only be read. The town may be gone when the panel asks, so
    // the getters that use _city test it first and fall back to 0 or false.
    options.Whole("Buildings", [this] { return _city ? int64_t(_city->State().Buildings().size()) : 0; });
    options.Whole("TownHallCharacters",
                  [this] { return _city ? _city->GetCharactersController().TownhallCharactersCount() : 0; });
    options.Whole("WalkingCharactersCount",
                  [this] { return _city ? _city->GetCharactersController().WalkingCharactersCount() : 0; });
    options.Category("QUALITY");
    options.Truth("SupportsInstancing", [] { return render::SupportsInstancing(); });
    options.Truth(
        "Trees", [this] { return _city && _city->GetCity().TreesRoot().IsActiveSelf(); },
        [this](bool on) {
          if (_city) _city->GetCity().TreesRoot().SetActive(on);
        });
    options.Truth(
        "Clouds", [this] { return _city && _city->GetCity().CloudsRoot().IsActiveSelf(); },
        [this](bool on) {
          if (_city) _city->GetCity().CloudsRoot().SetActive(on);
        });
    // Entries go under the category named last, so this returns from QUALITY to the town's own.
    options.Category("City城市");
    options.Button("LevelUp升级", [this] {
      if (_city) _city->ForceLevelUp(3);
    });
    options.Button("Tutorial教程", [this] {
      if (_city) _city->StartTutorial(3, nullptr);
    });
    options.Button("Random随机建筑", [this] {
      if (_city) _city->BuildRandom();
    });
    options.Button("RandomX100随机建筑X100", [this] { BuildRandom(100); });
    options.Button("RandomX300随机建筑X300", [this] { BuildRandom(300); });
    options.Button("RandomX1000随机建筑X1000", [this] { BuildRandom(1000); });
    options.Button("ResetProgress重置进程", [this] {
      if (_city) _city->ResetProgress(true);
    });
  }

 private:
  // One a frame, and the city saved once at the end.
  void BuildRandom(int times) {
    if (!_city) return;
    // The lambda captures nothing and gets the city and the count as parameters. Parameters are
    // copied into the coroutine's frame, while captures would stay in the temporary lambda, which
    // is destroyed when this statement ends, with the coroutine still waiting for later frames.
    _city->Start([](Ref<CityBuilder::CityController> city, int times) -> Task<> {
      logging::Info("<color=yellow>BuildRandom Starts[BuildingsCount:{}]</color>",
                    city->State().Buildings().size());
      // The city may be unloaded during a wait, hence the test on every pass. A run of 300 spans
      // 300 frames, about 5 seconds at 60 frames a second.
      for (int i = 0; i < times && city; ++i) {
        city->BuildRandom();
        co_await NextFrame();
      }
      // If the city went away midway, neither the closing message nor the save below is run.
      if (!city) co_return;
      logging::Info("<color=green>BuildRandom Finishes[BuildingsCount:{}]</color>",
                    city->State().Buildings().size());
      city->State().Save();
    }(_city, times));
  }

  // Off, every part of the town is shown wherever the camera looks.
  void SetCulling(bool on) {
    // The flag is the page's own and starts on. The switch reaches the components found at this
    // moment; one created later keeps its own setting until the switch is used again.
    _culling = on;
    for (const Ref<CameraCulling>& culling : scenes::FindAll<CameraCulling>(Search::All))
      culling->SetAutoCulling(on);
  }

  Ref<CityBuilder::CityController> _city;
  bool _culling = true;
};

void AddCityPage(CityBuilder::CityController& city) {
  auto page = std::make_shared<SRDebugCityOptions>(city);
  DebugPanel::Instance().AddPage(page);
  // The handler holds the subscription that holds it, which keeps both alive after this function
  // returns. Other scenes' unloading is ignored; when the city's goes, emptying the subscription
  // breaks the cycle. The page is held weakly, so waiting here does not keep it alive.
  auto unloaded = std::make_shared<Subscription>();
  *unloaded = scenes::Unloaded().Subscribe([weak = std::weak_ptr(page), unloaded](const std::string& scene) {
    if (scene != "City") return;
    if (const auto found = weak.lock()) DebugPanel::Instance().RemovePage(*found);
    *unloaded = {};
  });
}

}  // namespace

Subscription AddCityPages() { return CityBuilder::CityController::OnStarting().Subscribe(AddCityPage); }

// The page classes are local to this source, so the caller sees only DebugPage. The system must
// outlive the page, whose options use it without testing it.
std::shared_ptr<DebugPage> MakeSeasonPassPage(SeasonPassSystem& seasonPass) {
  return std::make_shared<SRDebugSeasonPass>(seasonPass);
}

std::shared_ptr<DebugPage> MakeClearScorePage(ClearScoreSystem& clearScore) {
  return std::make_shared<SRDebugClearScore>(clearScore);
}

}  // namespace SRDebugerPanel

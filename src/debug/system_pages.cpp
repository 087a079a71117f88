#include "debug/system_pages.h"

#include "city/controller/city_controller.h"
#include "engine/base/logging.h"
#include "engine/engine.h"
#include "features/season_pass/season_pass_system.h"
#include "level/rules/score/clear_score_system.h"

namespace SRDebugerPanel {
namespace {

class SRDebugSeasonPass : public DebugPage {
 public:
  explicit SRDebugSeasonPass(SeasonPassSystem& seasonPass) : _seasonPass(seasonPass) {}
  bool IsFeaturePage() const override { return true; }

  void Describe(DebugOptions& options) override {
    options.Category("SeasonPass季票通行证");
    options.Whole(
        "StarsAmount星星数量", [this] { return StarsAmount; },
        [this](int64_t stars) { StarsAmount = int(stars); }, {{0, 1000}});
    options.Whole(
        "Milestone里程碑", [this] { return _seasonPass->RewardsMilestoneCount(); },
        [this](int64_t milestone) { _seasonPass->ForceRewardMilestone(int(milestone)); }, {{0, 1000}});
    options.Truth(
        "IsDebugLocalNotificationsEnabled",
        [this] { return _seasonPass->IsDebugLocalNotificationsEnabled(); },
        [this](bool on) { _seasonPass->SetDebugLocalNotifications(on); });
    options.Button("ForceLevelUp立刻升级", [this] {
      if (const auto city = scenes::Find<CityBuilder::CityController>()) city->ForceLevelUp(StarsAmount);
    });
    options.Button("ForceShowTutorial显示教程",
                   [] { logging::Error("ForceShowTutorial is not implemented"); });
    options.Button("ForceStarsHack", [this] { _seasonPass->ForceStarsHack(); });
    options.Button("ForceDoubleStarsRV", [this] { _seasonPass->ForceDoubleStarsRV(); });
  }

  int StarsAmount = 3;

 private:
  Ref<SeasonPassSystem> _seasonPass;
};

class SRDebugClearScore : public DebugPage {
 public:
  explicit SRDebugClearScore(ClearScoreSystem& clearScore) : _clearScore(clearScore) {}
  bool IsFeaturePage() const override { return true; }

  void Describe(DebugOptions& options) override {
    options.Category("ClearScore清除得分");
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

}  // namespace

std::shared_ptr<DebugPage> MakeSeasonPassPage(SeasonPassSystem& seasonPass) {
  return std::make_shared<SRDebugSeasonPass>(seasonPass);
}

std::shared_ptr<DebugPage> MakeClearScorePage(ClearScoreSystem& clearScore) {
  return std::make_shared<SRDebugClearScore>(clearScore);
}

}  // namespace SRDebugerPanel

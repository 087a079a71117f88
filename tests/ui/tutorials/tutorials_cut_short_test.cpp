#include <string>
#include <string_view>
#include <vector>

#include "game_support/game_test.h"

// Every tutorial, cut short at each of its waiting steps in each way that the player has there, must leave
// nothing over the game, come back from its beginning, play through to a free launcher, and not come back
// once done.
namespace {

// Resume: the player asks to leave, and then stays.
enum class Cut { Restart, Quit, Retry, Resume };

struct Step {
  std::string action;
  // What a player does to get past it.
  std::vector<std::string> commands;
  // Touches reach the level's own buttons, so the back key can ask to leave it.
  bool canLeave = false;
};

struct Tutorial {
  std::string id;
  int level = 1;
  // From the home screen into the place where it shows, and then until its first step is up.
  std::vector<std::string> enter;
  std::vector<std::string> await;
  std::vector<Step> steps;
  // From the end of the tutorial to a level that can be shot in.
  std::vector<std::string> toPlay;
};

const std::vector<Tutorial>& Tutorials() {
  static const std::vector<Tutorial> tutorials = {
      {"Tutorial_FirstFlow",
       1,
       {},
       {"until screen Hud", "wait 1"},
       {{"FirstFlow_Aim", {"shoot 0"}}, {"FirstFlow_Merge", {"wait 3.5"}}, {"FirstFlow_Goal", {"wait 4.5"}}},
       {}},
      {"Tutorial_Orb",
       4,
       {"level 4"},
       {"until button OrbTutorial", "wait 1"},
       {{"Orb_Tap", {"tap OrbTutorial"}}},
       {}},
      {"Tutorial_BoosterHammer",
       5,
       {"level 5"},
       {"until button Button_HAMMER", "wait 1"},
       {{"Booster_Tap", {"tap Button_HAMMER"}},
        {"Booster_Pick", {"drag 0.5 0.5 0.606 0.184"}, true},
        {"Booster_Use", {"tap Use", "until gone BoosterSelectedUI"}}},
       {}},
      {"Tutorial_Box", 6, {"level 6"}, {"until button Continue"}, {{"Powerup_Popup", {"tap Continue"}}}, {}},
      {"Tutorial_Firework",
       20,
       {"level 20"},
       {"until button Continue"},
       {{"Powerup_Popup", {"tap Continue"}}},
       {}},
      {"Tutorial_PreLevelBoosters",
       12,
       {"tap Play"},
       {"until screen PreLevelBoostersPopup", "wait 1"},
       {{"PreLevel_Pick", {"tap Slot_Firework"}}},
       {"tap Play", "until state Playing", "until button Continue", "tap Continue"}},
  };
  return tutorials;
}

const char* NameOf(Cut cut) {
  switch (cut) {
    case Cut::Restart: return "restart";
    case Cut::Quit: return "quit";
    case Cut::Retry: return "retry";
    case Cut::Resume: return "resume";
  }
  return "";
}

struct Row {
  const Tutorial* tutorial;
  size_t step;
  Cut cut;
};

// Each step can be cut by a restart; where the level's buttons are in reach, by the quit popup as well.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Tutorial& tutorial : Tutorials()) {
    for (size_t step = 0; step < tutorial.steps.size(); ++step) {
      rows.push_back({&tutorial, step, Cut::Restart});
      if (!tutorial.steps[step].canLeave) continue;
      rows.push_back({&tutorial, step, Cut::Quit});
      rows.push_back({&tutorial, step, Cut::Retry});
      rows.push_back({&tutorial, step, Cut::Resume});
    }
  }
  return rows;
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.tutorial->steps[row.step].action << " cut by a " << NameOf(row.cut);
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
  const Row& row = info.param;
  // The popups of the power-ups and of the blockers share their step.
  return row.tutorial->id.substr(std::string_view("Tutorial_").size()) + "_" +
         row.tutorial->steps[row.step].action + "_" + NameOf(row.cut);
}

// Each row on a fresh profile.
class TutorialsCutShort : public GameTest, public testing::WithParamInterface<Row> {
 protected:
  TutorialsCutShort() { playtestOptions.noTutorials = false; }

  void Run(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) Play(command);
  }
  std::string ActiveAction() {
    const Json action = State()["tutorial"]["action"];
    return action.IsString() ? action.AsString() : "";
  }
  // Nothing of a tutorial is left over the game.
  void ExpectNothingOver() {
    const Json tutorial = State()["tutorial"];
    EXPECT_TRUE(tutorial["sequence"].IsNull());
    EXPECT_FALSE(tutorial["fade"].AsBool());
    EXPECT_FALSE(tutorial["touchBlocker"].AsBool());
  }
  void ExpectFreeLauncher() {
    Play("until ready");
    const int moves = State()["moves"].AsInt();
    Play("shoot 0");
    Play("wait 1");
    EXPECT_EQ(State()["moves"].AsInt(), moves - 1);
  }
  void Enter(const Tutorial& tutorial) {
    Run(tutorial.enter);
    Run(tutorial.await);
  }

  void CutShort(const Tutorial& tutorial, size_t step, Cut cut) {
    BootAtLevel(tutorial.level);
    PassTownGreetings();
    Enter(tutorial);
    for (size_t done = 0; done < step; ++done) {
      Run(tutorial.steps[done].commands);
      Play("wait 1");
    }
    ASSERT_EQ(ActiveAction(), tutorial.steps[step].action);

    const std::vector<std::string> retry = {"key escape", "tap Retry", "wait 1", "until state Playing"};
    switch (cut) {
      case Cut::Restart:
        Boot();
        if (tutorial.level > 1) PassTownGreetings();
        break;
      case Cut::Quit: Run({"key escape", "tap Quit", "until state None", "wait 1"}); break;
      case Cut::Retry: Run(retry); break;
      case Cut::Resume: Run({"key escape", "tap Close", "wait 1"}); break;
    }
    if (cut == Cut::Resume) {
      // Gone with the step it was on, until the next attempt.
      ExpectNothingOver();
      ExpectFreeLauncher();
      Run(retry);
    } else if (cut != Cut::Retry && tutorial.level > 1) {
      ExpectNothingOver();
      Run(tutorial.enter);
    }
    Run(tutorial.await);
    EXPECT_EQ(ActiveAction(), tutorial.steps.front().action) << "it begins again";

    for (const Step& each : tutorial.steps) {
      Run(each.commands);
      Play("wait 1");
    }
    ExpectNothingOver();
    Run(tutorial.toPlay);
    ExpectFreeLauncher();

    Boot();
    PassTownGreetings();
    Run(tutorial.enter);
    Play("wait 3");
    EXPECT_TRUE(State()["tutorial"]["sequence"].IsNull()) << "it comes once";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
  }
};

}  // namespace

TEST_P(TutorialsCutShort, LeaveNothingBehindAndComeBackUntilDone) {
  CutShort(*GetParam().tutorial, GetParam().step, GetParam().cut);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, TutorialsCutShort, testing::ValuesIn(Rows()), RowName);

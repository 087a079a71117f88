#include "level/level_screens.h"

#include "engine/base/global.h"

namespace {

class LoseScreenClosedAtOnce : public LoseScreen {
 public:
  // Answers before returning, so the caller must be ready for the close while still inside
  // ShowScreen.
  void ShowScreen(Action /*onRetry*/, Action onClose) override { CallIfSet(onClose); }
};

// A level without the interface: nothing shows, and every wait ends at once.
class NoScreens : public LevelScreens {
 public:
  void ShowLastMoves(int /*moves*/, Action /*onEnded*/) override {}
  void CloseLastMoves() override {}
  void ShowLastGoal(Action /*onEnded*/) override {}
  void CloseLastGoal() override {}
  void ShowTapToSkip() override {}
  void CloseTapToSkip() override {}
  Vec3 ScreenToInterface(Vec3 screen) override { return screen; }
  void Celebrate(Action onEnded) override { CallIfSet(onEnded); }
  void ShowWonPanel(const GoalList& /*goals*/, int /*level*/, int /*stars*/, Action onContinue) override {
    CallIfSet(onContinue);
  }
  void HideWonPanel(Action onGone) override { CallIfSet(onGone); }
  std::unique_ptr<LoseScreen> MakeLoseScreen(LevelsBasedGameplay& /*gameplay*/) override {
    return std::make_unique<LoseScreenClosedAtOnce>();
  }
  Task<> ShowCover() override { co_return; }
  void HideCover() override {}
  void RemoveAllScreens() override {}
};

struct Screens {
  std::unique_ptr<LevelScreens> screens;
};

}  // namespace

void SetLevelScreens(std::unique_ptr<LevelScreens> screens) {
  Global<Screens>().screens = std::move(screens);
}

LevelScreens& GetLevelScreens() {
  auto& screens = Global<Screens>().screens;
  // Also covers a null handed to SetLevelScreens: the next ask fills the gap again.
  if (!screens) screens = std::make_unique<NoScreens>();
  return *screens;
}

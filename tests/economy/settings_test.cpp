#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "economy/settings/player_info_screen.h"
#include "engine/ui/ui.h"
#include "game_support/game_test.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/ui_button.h"

namespace {

class SettingsScreenTest : public GameTest {
 protected:
  static SettingsData& Settings() { return PlayerData::Current().GetSettingsData(); }
  static Node& Profile() { return UiPackage::UiSystem::GetStackedUiScreen<PlayerInfoScreen>()->GetNode(); }

  void EnterName(const std::string& name) {
    TextInput& field = *Profile().GetInChildren<TextInput>();
    field.BeginEditing();
    field.SetText(name);
    field.EndEditing();
  }
};

TEST_F(SettingsScreenTest, TheProfileRefusesABlankNameAndOutlivesARestart) {
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  EXPECT_EQ(Settings().PlayerName(), "玩家");
  Play("tap Settings");
  Play("tap EditProfile");
  Play("wait 0.6");
  EnterName("Robin");
  EnterName("  ");
  const Ref<Avatar> chosen = Profile().GetInChildren<Avatar>()->GetNode().Parent()->Child(5).Get<Avatar>();
  chosen->GetNode().Get<UiPackage::UiButton>()->ClickButton();
  const std::string avatar = chosen->AvatarName();
  Play("tap Continue");
  Play("until gone PlayerInfoScreen");
  Play("tap Close");
  Play("until gone JourneySettingsScreen");

  Boot();
  Play("until screen CityMainScreen");
  EXPECT_EQ(Settings().PlayerName(), "Robin");
  EXPECT_EQ(Settings().PlayerAvatar(), avatar);
}

// The id is as long as a whole line at the smallest text size, so it must not be cut in either language.
TEST_F(SettingsScreenTest, TheUserIdIsShownWhole) {
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  Play("tap Settings");
  Play("until screen JourneySettingsScreen");
  for (const std::string_view label : {"User ID: ", "用户ID："}) {
    Play("wait 0.5");
    int shown = 0;
    const Json state = State();
    for (const Json& text : state["texts"].Items()) {
      if (!text["text"].AsString().starts_with(label)) continue;
      ++shown;
      EXPECT_FALSE(text["clipped"].AsBool()) << text["text"].AsString();
    }
    EXPECT_EQ(shown, 1) << label;
    Play("tap NextLanguage");
  }
}

TEST_F(SettingsScreenTest, TheLanguageArrowsWrapAround) {
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  Play("tap Settings");
  Play("tap PreviousLanguage");
  Play("wait 0.5");
  EXPECT_EQ(Settings().Language(), "zh-Hans");
  Play("tap NextLanguage");
  Play("wait 0.5");
  EXPECT_EQ(Settings().Language(), "en");
}

// Two taps 0.3 s apart on a switch are taken for one, on the home screen's settings and in a level's.
TEST_F(SettingsScreenTest, TwoQuickTapsOnASwitchFlipItOnce) {
  const auto tapsTwiceFlipOnce = [this](const std::string& prefix) {
    for (const std::string name : {"Vibration", "Sounds"}) {
      const bool before = name == "Sounds" ? Settings().SoundsActive() : Settings().VibrationActive();
      Play("tap " + prefix + name);
      Play("wait 0.3");
      Play("tap " + prefix + name);
      Play("wait 0.6");
      const bool after = name == "Sounds" ? Settings().SoundsActive() : Settings().VibrationActive();
      EXPECT_NE(after, before) << prefix << name;
    }
  };
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  Play("tap Settings");
  Play("until screen JourneySettingsScreen");
  tapsTwiceFlipOnce("JourneySettingsScreen/");
  Play("tap JourneySettingsScreen/Close");
  Play("until gone JourneySettingsScreen");

  Play("level 4");
  Play("until state Playing");
  Play("tap Settings");
  Play("wait 0.5");
  tapsTwiceFlipOnce("");
}

}  // namespace

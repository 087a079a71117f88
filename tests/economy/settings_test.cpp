#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/tuning/game_data.h"
#include "core/utils/time_utils.h"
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

// A player who has chosen no picture gets one, once, which every screen shows and a restart keeps; the stored
// default name reads in the player's language.
TEST_F(SettingsScreenTest, ANewPlayerKeepsOnePictureAndReadsTheDefaultNameInTheirLanguage) {
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  const std::string avatar = Settings().PlayerAvatar();
  ASSERT_FALSE(avatar.empty());
  for (int call = 0; call < 5; ++call) {
    EXPECT_TRUE(GameData::Get().GetAvatarSprite(Settings().PlayerAvatar()).Key().ends_with(avatar));
  }
  EXPECT_EQ(SettingsData::ShownName(Settings().PlayerName()), "Player");
  EXPECT_EQ(SettingsData::ShownName("Robin"), "Robin");
  Play("tap Settings");
  Play("tap EditProfile");
  Play("wait 0.6");
  // The field offers a name of the player's own in place of the stored default.
  EXPECT_TRUE(Profile().GetInChildren<TextInput>()->GetText().starts_with("Player"));
  EXPECT_NE(Profile().GetInChildren<TextInput>()->GetText(), "Player");

  Boot();
  Play("until screen CityMainScreen");
  EXPECT_EQ(Settings().PlayerAvatar(), avatar);
  EXPECT_EQ(Settings().PlayerName(), "玩家");
}

// The social picture joins the avatars second; chosen and then withdrawn, the first avatar takes its place.
TEST_F(SettingsScreenTest, TheSocialPictureComesSecondAndGivesWayWhenItsLoginFails) {
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  Play("tap Settings");
  Play("tap EditProfile");
  Play("wait 0.6");
  PlayerInfoScreen& screen = *UiPackage::UiSystem::GetStackedUiScreen<PlayerInfoScreen>();
  Node& list = *Profile().GetInChildren<Avatar>()->GetNode().Parent();
  const size_t avatars = list.Children().size();

  screen.OnFBImageCreated(Texture());
  EXPECT_EQ(list.Children().size(), avatars);
  screen.OnFBImageCreated(Texture::Find("icons/star"));
  ASSERT_EQ(list.Children().size(), avatars + 1);
  Avatar& social = *list.Child(1).Get<Avatar>();
  EXPECT_FALSE(social.IsSelected());
  social.GetNode().Get<UiPackage::UiButton>()->ClickButton();
  EXPECT_TRUE(social.IsSelected());

  screen.OnLoginFBFinishes(false);
  Play("wait 0.1");
  EXPECT_EQ(list.Children().size(), avatars);
  const Avatar& first = *list.Child(0).Get<Avatar>();
  EXPECT_TRUE(first.IsSelected());
  EXPECT_EQ(Settings().PlayerAvatar(), first.AvatarName());
  EXPECT_EQ(State()["faults"].AsInt(), 0);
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

// Countdowns, such as the shop's, follow the language at once.
TEST_F(SettingsScreenTest, TheLanguageArrowsWrapAroundAndCountdownsFollow) {
  using Halvex::Oskerle::Utils::TimeUtils::FormatTime;
  BootAtLevel(3);
  Play("until screen CityMainScreen");
  Play("tap Settings");
  Play("tap PreviousLanguage");
  Play("wait 0.5");
  EXPECT_EQ(Settings().Language(), "zh-Hans");
  EXPECT_EQ(FormatTime(171000, 2, true), "1天 23时");
  Play("tap NextLanguage");
  Play("wait 0.5");
  EXPECT_EQ(Settings().Language(), "en");
  EXPECT_EQ(FormatTime(171000, 2, true), "1d 23h");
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

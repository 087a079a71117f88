/*
 * Guards against a sound that the game asks for but no bank defines. It collects the wanted names
 * by scanning source text with regular expressions and walking the JSON assets, collects the
 * recipe names from the loaded audio banks, and expects nothing to be left when the second set is
 * taken from the first. The comparison goes one way, so a recipe that nobody plays is accepted.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/audio/recipe.h"
#include "engine/base/platform.h"
#include "engine/data/json.h"
#include "support/engine_test.h"

namespace {

using SoundNamesTest = EngineTest;

// A file that cannot be opened gives an empty string and no error, which is why the test first
// asserts that the sound ids exist.
std::string Text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Takes quoted words that begin with a small letter and hold only letters, digits and underscores.
// "click_1" is collected without its quotes, while "Click" and "core/a.h" are passed over.
void AddQuoted(const std::string& text, std::set<std::string>& names) {
  static const std::regex kQuoted(R"re("([a-z][A-Za-z0-9_]*)")re");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), kQuoted); match != std::sregex_iterator();
       ++match) {
    names.insert((*match)[1]);
  }
}

// The names in the code: every constant of the sound ids, and every name written where a sound is played or
// chosen.
std::set<std::string> NamesInTheCode(const std::filesystem::path& sources) {
  // The last alternative accepts an assignment such as sound = "pop" but not the comparison sound
  // == "pop". Lines are tested singly, so the name has to stand on the line that matches.
  static const std::regex kPlays(R"(SoundsSystem::\w+\(|PlaySoundComponent>|[sS]ound\w*\s*=[^=])");
  std::set<std::string> names;
  AddQuoted(Text(sources / "core/sound/sound_ids.h"), names);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    // The sound ids were already read whole above, so skipping their folder does not lose them.
    if (path.parent_path().filename() == "sound" || path.string().find("/engine/") != std::string::npos)
      continue;
    std::istringstream lines(Text(path));
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, kPlays)) AddQuoted(line, names);
    }
  }
  return names;
}

// The names that tuning and templates give to members about sounds, such as a booster's "_sound".
void AddNamesInData(const Json& json, std::set<std::string>& names) {
  if (json.IsArray()) {
    for (const Json& item : json.Items()) AddNamesInData(item, names);
  }
  if (!json.IsObject()) return;
  for (const auto& [key, value] : json.Members()) {
    std::string lower = key;
    // Taking the character as unsigned matters, since tolower is undefined for negative values,
    // which bytes of UTF-8 text can be.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (value.IsString() && lower.find("sound") != std::string::npos) names.insert(value.AsString());
    AddNamesInData(value, names);
  }
}

TEST_F(SoundNamesTest, EverySoundThatTheGameCanPlayHasARecipe) {
  // The shipped assets are a link into the checkout, beside its sources.
  const std::filesystem::path checkout =
      std::filesystem::canonical(platform::ShippedAssetFolder()).parent_path();
  ASSERT_TRUE(std::filesystem::exists(checkout / "src/core/sound/sound_ids.h")) << checkout;

  std::set<std::string> wanted = NamesInTheCode(checkout / "src");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(checkout / "assets")) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == ".json" && path.parent_path().filename() != "sounds") {
      AddNamesInData(Json::Parse(Text(path)), wanted);
    }
  }
  std::set<std::string> recipes;
  for (const audio::Bank& bank : audio::LoadBanks()) {
    for (const audio::NamedRecipe& sound : bank.sounds) recipes.insert(sound.name);
  }
  // A scan that found next to nothing would leave nothing missing and pass, so a minimum number of
  // names is demanded.
  ASSERT_GT(wanted.size(), 90u);
  std::vector<std::string> missing;
  // Both ranges must be sorted for this, and std::set keeps them so.
  std::ranges::set_difference(wanted, recipes, std::back_inserter(missing));
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace

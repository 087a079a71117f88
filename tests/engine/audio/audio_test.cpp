#include "engine/audio/audio.h"

#include "engine/audio/synthesiser.h"
#include "engine/system/files.h"
#include "support/engine_test.h"

namespace {

using AudioTest = EngineTest;

float Loudness(const audio::Samples& samples) {
  double sum = 0;
  for (const audio::StereoSample& sample : samples) sum += sample.left * sample.left;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

TEST_F(AudioTest, NoShippedSoundIsSilentClipsClicksOrCopiesAnother) {
  std::set<std::pair<size_t, float>> heard;
  for (const audio::Bank& bank : audio::LoadBanks()) {
    for (const auto& [name, recipe] : bank.sounds) {
      SCOPED_TRACE(name);
      const audio::Samples samples = audio::Synthesise(recipe);
      ASSERT_FALSE(samples.empty());
      EXPECT_GT(Loudness(samples), 0.01f);
      EXPECT_LT(audio::Peak(samples), 0.7f);
      EXPECT_NEAR(samples.front().left, samples.back().left, 0.02f);
      EXPECT_TRUE(heard.emplace(samples.size(), Loudness(samples)).second);
      const size_t seconds = samples.size() / audio::kSampleRate;
      EXPECT_TRUE(bank.music ? seconds >= 30 && recipe.loop : seconds < 4);
      for (const audio::Voice& voice : recipe.voices) {
        const double rounds = samples.size() / (double{voice.step} * voice.phrase.steps * audio::kSampleRate);
        if (recipe.loop) EXPECT_NEAR(rounds, std::round(rounds), 0.001) << "a voice is out of step";
      }
    }
  }
  EXPECT_FALSE(Logged("left out"));
}

TEST_F(AudioTest, MergesRiseAlongAChainAndStartOverAfterIt) {
  std::vector<float> pitches;
  for (const double gap : {0.4, 0.4, 3.0, 0.0}) {
    audio::Play("ball_match");
    pitches.push_back(audio::StatusOf("ball_match").semitones);
    RunSeconds(gap);
  }
  EXPECT_EQ(pitches, (std::vector<float>{0, 2, 4, 0}));
}

TEST_F(AudioTest, AFaultyBankIsNamedAndTheOthersStillPlay) {
  files::Write(AssetFolder() / "sounds/bad.json",
               R"({"bank": "Bad", "sounds": {"x": {"voices": [{"instrument": "pop", "notes": "H9"}]}}})");
  audio::Play("x");
  audio::Play("button_click");
  EXPECT_TRUE(Logged("sounds/bad.json"));
  EXPECT_EQ(audio::StatusOf("x").plays, 0);
  EXPECT_EQ(audio::StatusOf("button_click").plays, 1);
}

TEST_F(AudioTest, ItPlaysOnADeviceAndGoesOnWithoutOne) {
  for (const auto& [driver, silent] : {std::pair("dummy", false), std::pair("absent", true)}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    options.headless = false;
    RestartEngine();
    audio::PlayLooped("spinner_loop");
    for (int frame = 0; frame < 60; ++frame) {
      audio::Play("ball_touch");
      RunFrames();
    }
    EXPECT_TRUE(audio::StatusOf("spinner_loop").playing);
    EXPECT_EQ(Logged("without sound"), silent);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

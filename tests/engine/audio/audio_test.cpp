/*
 * Synthesises the shipped sounds and measures them for what a listener would notice, and checks
 * how notes are read, how a mix is limited and how playing copes with a bad bank or no device. The
 * measuring functions come first and return named faults, and one test feeds them spoilt tones to
 * show that each fault is found. Tests of the mix rebuild it from whole sounds, while tests of
 * playing go through the running engine.
 */
#include "engine/audio/audio.h"

#include <thread>

#include "engine/audio/limiter.h"
#include "engine/audio/synthesiser.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "support/engine_test.h"

namespace {

using AudioTest = EngineTest;

float Loudness(const audio::Samples& samples) {
  // The root mean square of the left channel. The samples must not be empty, as the sum is divided
  // by their number.
  double sum = 0;
  for (const audio::StereoSample& sample : samples) sum += sample.left * sample.left;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

float Loudest(const audio::StereoSample& sample) {
  return std::max(std::abs(sample.left), std::abs(sample.right));
}

// The most samples in a row at the peak: a flattened top, as clipping leaves it.
size_t LongestRunAtThePeak(const audio::Samples& samples) {
  const float peak = audio::Peak(samples);
  size_t run = 0;
  size_t longest = 0;
  for (const audio::StereoSample& sample : samples) {
    // The small tolerance lets samples count as one flat top although rounding sets them slightly
    // apart. Anything below it starts the run again.
    run = Loudest(sample) >= peak * 0.99999f ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// What a listener would notice about a finished sound: silence, clipping, an offset, a click at either end,
// or a seam where it loops.
std::vector<std::string> FaultsOf(const audio::Samples& samples, bool loops) {
  if (samples.empty()) return {"empty"};
  std::vector<std::string> faults;
  const float peak = audio::Peak(samples);
  // Two measures, because a single spike can give a high peak to a sound that is otherwise too
  // quiet to hear.
  if (peak < 0.1f || Loudness(samples) < 0.01f) faults.push_back("silent");
  if (peak > 0.7f) faults.push_back("no headroom");
  // A rounded top may also hold a few samples this close to its peak, so shorter runs are let
  // pass.
  if (LongestRunAtThePeak(samples) >= 4) faults.push_back("flat at the peak");
  // The mean of each channel, which lies near 0 for a wave that swings evenly about the middle.
  audio::StereoSample mean;
  for (const audio::StereoSample& sample : samples) {
    mean.left += sample.left / samples.size();
    mean.right += sample.right / samples.size();
  }
  if (Loudest(mean) > 0.005f) faults.push_back("offset");
  // The largest step between neighbours within the sound is the measure for its seam: a jump that
  // would stand out in a smooth tone is lost in a noisy one.
  float largestStep = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    largestStep = std::max({largestStep, std::abs(samples[i].left - samples[i - 1].left),
                            std::abs(samples[i].right - samples[i - 1].right)});
  }
  if (loops) {
    const audio::StereoSample seam{samples.front().left - samples.back().left,
                                   samples.front().right - samples.back().right};
    if (Loudest(seam) > largestStep) faults.push_back("a seam");
    // A loop that fades at either end dips at every round.
    const size_t quarter = audio::kSampleRate / 4;
    for (const audio::Samples& end : {audio::Samples(samples.begin(), samples.begin() + quarter),
                                      audio::Samples(samples.end() - quarter, samples.end())}) {
      // More than 1 in log2 means that an end has over twice or under half the loudness of the
      // whole.
      if (std::abs(std::log2(Loudness(end) / Loudness(samples))) > 1)
        faults.push_back("a jump in level at the seam");
    }
  } else {
    // Measured against the sound's own peak: at a peak of 0.5 it may start at up to 0.01.
    if (Loudest(samples.front()) > 0.02f * peak) faults.push_back("a click at the start");
    if (Loudest(samples.back()) > 0.02f * peak) faults.push_back("a click at the end");
  }
  return faults;
}

TEST_F(AudioTest, NoShippedSoundIsSilentClipsClicksOrCopiesAnother) {
  // Length and loudness together stand for a sound. Two that agree in both are taken for copies,
  // and emplace then reports false.
  std::set<std::pair<size_t, float>> heard;
  for (const audio::Bank& bank : audio::LoadBanks()) {
    for (const auto& [name, recipe] : bank.sounds) {
      SCOPED_TRACE(name);
      const audio::Samples samples = audio::Synthesise(recipe);
      ASSERT_FALSE(samples.empty());
      EXPECT_EQ(FaultsOf(samples, recipe.loop), std::vector<std::string>{});
      EXPECT_TRUE(heard.emplace(samples.size(), Loudness(samples)).second);
      // Whole seconds, rounded down: an effect of 3.9 seconds counts as 3 and passes, one of 4
      // does not.
      const size_t seconds = samples.size() / audio::kSampleRate;
      EXPECT_TRUE(bank.music ? seconds >= 30 && recipe.loop : seconds < 4);
      for (const audio::Voice& voice : recipe.voices) {
        // How often the voice's phrase fits into the loop. With 16 steps of 0.25 seconds a phrase
        // lasts 4 seconds and fits 8 times into 32; a fraction would cut it off at the seam.
        const double rounds = samples.size() / (double{voice.step} * voice.phrase.steps * audio::kSampleRate);
        if (recipe.loop) EXPECT_NEAR(rounds, std::round(rounds), 0.001) << "a voice is out of step";
      }
    }
  }
  EXPECT_FALSE(Logged("left out"));
}

// A sine of 440 Hz, a second long, with its first and last 10 ms faded.
audio::Samples Tone(float level) {
  audio::Samples samples(audio::kSampleRate);
  const size_t fade = audio::kSampleRate / 100;
  for (size_t i = 0; i < samples.size(); ++i) {
    // Rises from 0 to 1 over the fade, stays there and falls back to 0 on the last sample, so the
    // plain tone has no click at either end.
    const float envelope = std::min({1.0f, float(i) / fade, float(samples.size() - 1 - i) / fade});
    const float value =
        level * envelope * std::sin(2 * std::numbers::pi_v<float> * 440 * i / audio::kSampleRate);
    samples[i] = {value, value};
  }
  return samples;
}

// Each note as start:length:key, in order, and then the steps.
std::string Written(const audio::Phrase& phrase) {
  std::string text;
  for (const audio::Note& note : phrase.notes)
    text += fmt::format("{}:{}:{} ", note.start, note.length, note.key);
  return text + fmt::format("/ {}", phrase.steps);
}

TEST(Phrases, NotesChordsRestsAndHoldsTakeTheirSteps) {
  // Bars and white space take no step. In "C4+E4 - . G4" the hold makes both notes of the chord
  // two steps long, the rest takes the third step, and G4 starts at 3 of 4.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C4 D4", "0:1:60 1:1:62 / 2"},
      {"  A4\t|\nF#4  ", "0:1:69 1:1:66 / 2"},
      {"C4+E4 - . G4", "0:2:60 0:2:64 3:1:67 / 4"},
      {". - C5", "2:1:72 / 3"},
      {"C4+", "0:1:60 / 1"},
      {"", "/ 0"},
  };
  for (const auto& [text, notes] : cases) EXPECT_EQ(Written(audio::ParsePhrase(text)), notes) << text;
  // A plus may trail a note, as in the cases above, but not lead one or be doubled.
  for (const std::string bad : {"H4", "C4++E4", "+C4", "C", "C#44", "C4 x"}) {
    EXPECT_THROW(audio::ParsePhrase(bad), DataError) << bad;
  }
}

TEST(SoundFaults, EachFaultOfAFinishedSoundIsNamed) {
  // Every change starts from the same tone, which is shown below to have no faults, so a fault
  // found afterwards comes from the change.
  const auto changed = [](auto change) {
    audio::Samples samples = Tone(0.5f);
    change(samples);
    return samples;
  };
  const struct {
    const char* fault;
    audio::Samples samples;
    bool loops;
  } cases[] = {
      {"silent", Tone(0.004f), false},
      {"no headroom", Tone(0.9f), false},
      {"flat at the peak", changed([](audio::Samples& samples) {
         // Cuts a tone of 0.5 off at 0.3, which leaves the flat tops of clipping.
         for (audio::StereoSample& sample : samples)
           sample = {std::clamp(sample.left, -0.3f, 0.3f), std::clamp(sample.right, -0.3f, 0.3f)};
       }),
       false},
      {"offset", changed([](audio::Samples& samples) {
         // Shifts one channel alone, so a check that looked just at the left would miss it.
         for (auto& sample : samples) sample.right += 0.02f;
       }),
       false},
      {"a click at the start",
       changed([](audio::Samples& samples) { samples.erase(samples.begin(), samples.begin() + 600); }),
       false},
      {"a click at the end", changed([](audio::Samples& samples) { samples.resize(samples.size() - 600); }),
       false},
      {"a seam", changed([](audio::Samples& samples) { samples.resize(samples.size() / 2 + 25); }), true},
      {"a jump in level at the seam", changed([](audio::Samples& samples) {
         // With the second half at a quarter, the whole has about 0.73 of the full loudness. The
         // end is then about 0.34 of the whole, a log2 of about -1.5, which is past the limit of
         // 1.
         for (size_t i = samples.size() / 2; i < samples.size(); ++i)
           samples[i] = {samples[i].left / 4, samples[i].right / 4};
       }),
       true},
  };
  EXPECT_EQ(FaultsOf(Tone(0.5f), false), std::vector<std::string>{});
  for (const auto& [fault, samples, loops] : cases) {
    SCOPED_TRACE(fault);
    const std::vector<std::string> found = FaultsOf(samples, loops);
    // Asks for the named fault among those found, since a change may well cause others too.
    EXPECT_NE(std::ranges::find(found, fault), found.end()) << testing::PrintToString(found);
  }
}

// The mix as the device gets it: the sounds added up, then limited in the blocks that the mixer hands over.
audio::Samples Mixed(const std::vector<audio::Samples>& sounds) {
  audio::Samples mix;
  for (const audio::Samples& sound : sounds) {
    // The limiter puts its output out later by its look-ahead, so the mix needs that much room at
    // the end, or the tail of the longest sound would be lost.
    mix.resize(std::max(mix.size(), sound.size() + audio::Limiter::kLookAhead));
    for (size_t i = 0; i < sound.size(); ++i) {
      mix[i].left += sound[i].left;
      mix[i].right += sound[i].right;
    }
  }
  audio::Limiter limiter;
  // Left and right lie next to each other in memory, so the mix can be handed over as a row of
  // floats, two for each sample.
  auto floats = std::span(reinterpret_cast<float*>(mix.data()), 2 * mix.size());
  for (size_t block = 0; block < floats.size(); block += 1024) {
    // The last block may be shorter. One limiter serves all blocks, so its state carries over from
    // each to the next.
    limiter.Process(floats.subspan(block, std::min<size_t>(1024, floats.size() - block)));
  }
  return mix;
}

TEST_F(AudioTest, FiveExplosionsAtOnceStayUnderTheRailAndALoneSoundPassesUntouched) {
  std::map<std::string, audio::Samples, std::less<>> synthesised;
  for (const audio::Bank& bank : audio::LoadBanks()) {
    for (const auto& [name, recipe] : bank.sounds) {
      if (!bank.music) synthesised[name] = audio::Synthesise(recipe);
    }
  }
  std::vector<audio::Samples> explosions;
  for (const char* name :
       {"bomb_explode", "tnt_box_explode", "pu_dynamite", "rocket_explode", "rock_explode_XL"}) {
    // Throws if a bank no longer has a sound of this name, which fails the test rather than mixing
    // fewer.
    explosions.push_back(synthesised.at(name));
  }
  // Five copies of one sound have their peaks at the same moments, so they add up to five times
  // the level, the hardest case for the limiter.
  const std::vector<audio::Samples> sameBomb(5, audio::Repitch(synthesised.at("bomb_explode"), 0.3f));
  for (const auto& sounds : {explosions, sameBomb}) {
    const audio::Samples mix = Mixed(sounds);
    EXPECT_LE(audio::Peak(mix), audio::Limiter::kCeiling + 1e-4f);
    // Staying under the ceiling is not enough: merely cutting the peaks off would do that too, but
    // would leave flat runs.
    EXPECT_LT(LongestRunAtThePeak(mix), 4u);
  }

  const audio::Samples& alone = synthesised.at("tnt_box_explode");
  const audio::Samples passed = Mixed({alone});
  // Compares for exact equality, shifted by the look-ahead. A sound that needs no limiting must
  // not be changed even by rounding.
  for (size_t i = 0; i < alone.size(); i += 97)
    ASSERT_EQ(passed[i + audio::Limiter::kLookAhead].left, alone[i].left);
}

TEST_F(AudioTest, MergesRiseAlongAChainAndStartOverAfterIt) {
  std::vector<float> pitches;
  // The gaps come after each play. The first two are short enough to carry the chain on, 0, 2 and
  // 4 semitones, and the 3 seconds end it, so the last play is back at 0.
  for (const double gap : {0.4, 0.4, 3.0, 0.0}) {
    audio::Play("ball_match");
    pitches.push_back(audio::StatusOf("ball_match").semitones);
    RunSeconds(gap);
  }
  EXPECT_EQ(pitches, (std::vector<float>{0, 2, 4, 0}));
}

TEST_F(AudioTest, AFaultyBankIsNamedAndTheOthersStillPlay) {
  // H is not a note, so reading this bank fails. It has to be named in the log and its sound stay
  // unplayed, without taking the other banks with it.
  files::Write(AssetFolder() / "sounds/bad.json",
               R"({"bank": "Bad", "sounds": {"x": {"voices": [{"instrument": "pop", "notes": "H9"}]}}})");
  audio::Play("x");
  audio::Play("button_click");
  EXPECT_TRUE(Logged("sounds/bad.json"));
  EXPECT_EQ(audio::StatusOf("x").plays, 0);
  EXPECT_EQ(audio::StatusOf("button_click").plays, 1);
}

TEST_F(AudioTest, ItPlaysOnADeviceAndGoesOnWithoutOne) {
  // SDL's dummy driver opens and plays to nowhere, while "absent" names no driver, so opening
  // fails.
  for (const auto& [driver, silent] : {std::pair("dummy", false), std::pair("absent", true)}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    options.headless = false;
    // The driver and headless have to be set before this, as the restarted engine is the one to
    // open the device.
    RestartEngine();
    audio::PlayLooped("spinner_loop");
    for (int frame = 0; frame < 60; ++frame) {
      audio::Play("ball_touch");
      RunFrames();
    }
    // The device opens away from the frames, which go on meanwhile.
    for (int wait = 0; audio::IsOpeningDevice() && wait < 5000; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      RunFrames();
    }
    EXPECT_FALSE(audio::IsOpeningDevice());
    // Holds in both rounds: a looped sound counts as playing even when no device takes it.
    EXPECT_TRUE(audio::StatusOf("spinner_loop").playing);
    // The dummy driver goes first, so a message left by the absent one cannot be mistaken for its
    // own.
    EXPECT_EQ(Logged("without sound"), silent);
  }
  // The environment belongs to the whole process, and the setting would otherwise reach the tests
  // that follow.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

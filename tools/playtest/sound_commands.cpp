/*
 * Renders the sounds of every loaded bank to WAV files on command, and lists the music now playing
 * in the answer of "state". A failed folder or file throws CommandError, which ends the command
 * and becomes its error; files written before it stay.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/synthesiser.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"

namespace {

// The type sets the field's width, so header fields name theirs: a bare literal 16 would go out as
// four bytes.
template <class Number>
void Put(std::ofstream& out, Number value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// 16-bit stereo PCM, the plainest file that every sound tool reads.
void WriteWave(const std::filesystem::path& path, const audio::Samples& samples) {
  constexpr uint16_t kChannels = 2;
  constexpr uint16_t kBytesPerFrame = kChannels * sizeof(int16_t);
  const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerFrame);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // Counts all that follows these first eight bytes: 100 frames make 400 data bytes, so 436 here
  // and a file of 444.
  Put<uint32_t>(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, kChannels);
  Put<uint32_t>(out, audio::kSampleRate);
  Put<uint32_t>(out, audio::kSampleRate * kBytesPerFrame);
  Put<uint16_t>(out, kBytesPerFrame);
  Put<uint16_t>(out, 16);
  out.write("data", 4);
  Put<uint32_t>(out, dataBytes);
  const auto pcm = [](float sample) {
    // Clamped first, since a louder sample would not fit 16 bits: 1.5 gives 32767, and -1 gives
    // -32767.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
  };
  for (const audio::StereoSample& sample : samples) {
    Put(out, pcm(sample.left));
    Put(out, pcm(sample.right));
  }
  if (!out) throw CommandError("could not write " + path.string());
}

// Every sound and piece of music, as the synthesiser makes it, to DIR/NAME.wav.
void WriteSounds(const std::string& folder, Json& answer) {
  std::error_code error;
  // A folder that already exists is no error, so a second run overwrites its files.
  std::filesystem::create_directories(folder, error);
  if (error) throw CommandError("could not make " + folder);
  int written = 0;
  for (const audio::Bank& bank : audio::LoadBanks()) {
    for (const auto& [name, recipe] : bank.sounds) {
      WriteWave(std::filesystem::path(folder) / (name + ".wav"), audio::Synthesise(recipe));
      ++written;
    }
  }
  answer.Set("written", written);
}

void DescribeMusic(Json& state) {
  Json playing = Json::Array();
  for (const std::string& bank : audio::BankNames(audio::BankKind::Music)) {
    for (const std::string& music : audio::SoundsOf(bank)) {
      if (audio::StatusOf(music).playing) playing.Add(music);
    }
  }
  state.Set("music", std::move(playing));
}

}  // namespace

void AddSoundCommands(Playtest& playtest) {
  // Takes the rest of the line, so the folder's name may contain spaces.
  playtest.AddCommand("sounds",
                      [](Arguments& arguments, Json& answer) { WriteSounds(arguments.Rest(), answer); });
  playtest.AddState(DescribeMusic);
}

/*
 * Turns the JSON files of the sounds folder into banks of recipes. LoadBanks reads the shared
 * instruments first, because a voice names one and takes a copy that it may then alter. Each bank
 * file is read from sound to voice to phrase, and ParsePhrase turns the note text into keys and
 * steps. A DataError thrown on the way ends that file's reading in ReadFile, and the other files
 * still load.
 */
#include "engine/audio/recipe.h"

#include <map>
#include <stdexcept>

#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"

namespace audio {
namespace {

constexpr std::string_view kInstrumentsFile = "sounds/instruments.json";

using Instruments = std::map<std::string, Instrument>;

// A letter's index in kLetters is its semitone above C, with the underscores standing for the
// sharps. A4 becomes 9 + 12 * 5 = 69 and F#4 becomes 5 + 1 + 60 = 66. There are no flats, and the
// octave is a single digit.
int ParseKey(std::string_view name) {
  constexpr std::string_view kLetters = "C_D_EF_G_A_B";
  const bool sharp = name.size() == 3 && name[1] == '#';
  const bool valid = name.size() == (sharp ? 3 : 2) && name[0] >= 'A' && name[0] <= 'G' &&
                     name.back() >= '0' && name.back() <= '9';
  if (!valid) throw DataError(fmt::format("\"{}\" is not a note", name));
  return static_cast<int>(kLetters.find(name[0])) + sharp + 12 * (name.back() - '0' + 1);
}

// Reads the members of a JSON object into fields that keep their value when the member is absent.
class Members : public Archive {
 public:
  Members(const Json& json, const ReadContext& context) : Archive(json, context) {}

  void Seconds(std::string_view name, float& field) {
    (*this)(name, field);
    // The check also covers a default that stays in place, and as a negation it refuses NaN too.
    // The synthesiser divides by these times, so zero must not get through.
    if (!(field > 0 && field <= 10)) throw DataError(fmt::format("{} must be above 0 and at most 10", name));
  }
};

// Also reads a voice, which may change any setting of its instrument.
void ReadInstrument(Members& read, Instrument& instrument) {
  std::vector<std::array<float, 3>> partials;
  read("partials", partials);
  // Partials are appended, so those of a voice sound along with the ones copied from its
  // instrument, whereas the other settings replace the copied value.
  for (const auto& [ratio, gain, decay] : partials) instrument.partials.push_back({ratio, gain, decay});
  read.Seconds("attack", instrument.attack);
  read.Seconds("decay", instrument.decay);
  read("sustain", instrument.sustain);
  read.Seconds("release", instrument.release);
  read("noise", instrument.noise);
  read("resonance", instrument.resonance);
  read("bend", instrument.bend);
  read.Seconds("bendTime", instrument.bendTime);
  read("vibrato", instrument.vibrato);
  read("vibratoRate", instrument.vibratoRate);
}

// A long phrase is written as a list of lines.
std::string PhraseText(const Json& notes) {
  if (!notes.IsArray()) return notes.AsString();
  std::string text;
  // The blank keeps the last word of one line apart from the first of the next: "C4" and "D4"
  // would otherwise join into "C4D4", which is no note.
  for (const Json& line : notes.Items()) text += line.AsString() + ' ';
  return text;
}

Voice ReadVoice(const Json& json, const Instruments& instruments, const ReadContext& context) {
  const auto instrument = instruments.find(json["instrument"].ToText());
  if (instrument == instruments.end()) context.Fail("no instrument is named " + json["instrument"].Dump());
  // The voice holds its own copy of the instrument, so the changes read into it leave other voices
  // alone.
  Voice voice{instrument->second, ParsePhrase(PhraseText(json["notes"]))};
  Members read(json, context);
  ReadInstrument(read, voice.instrument);
  read.Seconds("step", voice.step);
  read("at", voice.at);
  read("gain", voice.gain);
  read("pan", voice.pan);
  read("transpose", voice.transpose);
  read("slide", voice.slide);
  read("swing", voice.swing);
  // SampleCount casts to an unsigned type, so a negative start would become a huge index.
  if (voice.at < 0 || voice.swing < 0) context.Fail("a note cannot start before its sound");
  return voice;
}

Recipe ReadRecipe(const Json& json, const Instruments& instruments, const ReadContext& context) {
  Recipe recipe;
  Archive read(json, context);
  read("volume", recipe.volume);
  read("room", recipe.room);
  read("loop", recipe.loop);
  read("climb", recipe.climb);
  read("climbWindow", recipe.climbWindow);
  read("jitter", recipe.jitter);
  read("minInterval", recipe.minInterval);
  for (const Json& voice : context.ItemsOf(json["voices"])) {
    recipe.voices.push_back(ReadVoice(voice, instruments, context));
  }
  return recipe;
}

// Calls `read(json, context)` with a file's content, and logs what is wrong with it.
void ReadFile(std::string_view file, auto read) {
  try {
    const ReadOptions options;
    read(Json::Parse(files::ReadAsset(file).value_or("")), ReadContext{options});
  } catch (const DataError& error) {
    logging::Error("The sounds of {} are left out: {}", file, error.what());
  }
}

Instruments LoadInstruments() {
  Instruments instruments;
  ReadFile(kInstrumentsFile, [&](const Json& json, const ReadContext& context) {
    for (const auto& [name, settings] : context.MembersOf(json)) {
      const ReadContext inner = context.Member(name);
      Members read(settings, inner);
      ReadInstrument(read, instruments[name]);
    }
  });
  return instruments;
}

}  // namespace

// In "C4+E4 - . G4" the chord starts at step 0 and the dash makes both its notes 2 steps long; the
// rest takes step 2 and G4 starts at step 3, which gives 4 steps in all.
Phrase ParsePhrase(std::string_view text) {
  // Split by hand: a string stream a word costs more than the rest of the banks' reading.
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  Phrase phrase;
  size_t sounding = 0;  // The notes from this index on are those that a "-" holds.
  for (size_t start = text.find_first_not_of(kBlanks); start != std::string_view::npos;
       start = text.find_first_not_of(kBlanks, start)) {
    const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end;
    if (word == "|") continue;
    if (word == "-") {
      for (size_t i = sounding; i < phrase.notes.size(); ++i) ++phrase.notes[i].length;
    } else {
      // A rest adds no notes, so this then points past the end and a "-" after it lengthens
      // nothing.
      sounding = phrase.notes.size();
      // A chord's notes are joined by "+"; "." is a rest.
      for (size_t from = 0; word != "." && from < word.size();) {
        const size_t plus = std::min(word.find('+', from), word.size());
        phrase.notes.push_back({phrase.steps, 1, ParseKey(word.substr(from, plus - from))});
        from = plus + 1;
      }
    }
    ++phrase.steps;
  }
  return phrase;
}

std::vector<Bank> LoadBanks() {
  const Instruments instruments = LoadInstruments();
  std::vector<Bank> banks;
  for (const std::string& file : files::ListAssets("sounds", ".json")) {
    if (file == kInstrumentsFile) continue;
    ReadFile(file, [&](const Json& json, const ReadContext& context) {
      Bank bank;
      Archive read(json, context);
      read("bank", bank.name);
      read("music", bank.music);
      for (const auto& [name, recipe] : context.MembersOf(json["sounds"])) {
        bank.sounds.push_back({name, ReadRecipe(recipe, instruments, context.Member(name))});
      }
      // Added last, so an error in one of its sounds leaves no half-read bank behind.
      banks.push_back(std::move(bank));
    });
  }
  return banks;
}

}  // namespace audio

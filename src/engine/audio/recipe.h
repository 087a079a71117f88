#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace audio {

// One sine of an instrument, relative to the note's frequency and the instrument's decay.
struct Partial {
  float ratio = 1;
  float gain = 1;
  float decay = 1;
};

// A timbre: sines and filtered noise under one envelope. Times are seconds, pitches semitones.
struct Instrument {
  std::vector<Partial> partials;
  float attack = 0.002f;
  float decay = 0.1f;  // Time constant of the fall from the attack's peak to `sustain`.
  float sustain = 0;   // 0 is a struck instrument, which rings out whatever the note's length.
  float release = 0.05f;
  float noise = 0;  // Level of the noise band centred on the note.
  float resonance = 1;
  float bend = 0;  // Each note starts this far off and settles over `bendTime`.
  float bendTime = 0.02f;
  float vibrato = 0;
  float vibratoRate = 5;
};

// A note of a voice, placed in steps.
struct Note {
  int start = 0;
  int length = 1;
  int key = 69;  // 60 is middle C, 69 the A of 440 Hz.
};

// A line of notes and how many steps it spans, rests included.
struct Phrase {
  std::vector<Note> notes;
  int steps = 0;
};

// Reads one word a step: "C5" or "F#4" is a note, "C4+E4" a chord, "." a rest and "-" holds the last step's
// notes. A "|" is for the reader only. Throws DataError on any other word.
Phrase ParsePhrase(std::string_view text);

// One instrument playing one phrase.
struct Voice {
  Instrument instrument;
  Phrase phrase;
  float step = 0.08f;  // Seconds.
  float at = 0;
  float gain = 1;
  float pan = 0;  // -1 is left, 1 right.
  float transpose = 0;
  float slide = 0;  // Semitones that each note glides while it sounds.
  float swing = 0;  // Every second step comes this fraction of a step late.
};

// Everything about one effect or piece of music.
struct Recipe {
  std::vector<Voice> voices;
  float volume = 0.4f;  // The peak of the finished sound, 0 to 1.
  float room = 0;       // Amount of reverberation.
  bool loop = false;    // Lasts as long as its longest voice; the others repeat, and tails wrap to the start.

  // Semitones of successive plays that follow each other within `climbWindow` seconds; the last one is held.
  std::vector<float> climb;
  float climbWindow = 1;
  float jitter = 0;  // Each play is detuned by up to this many semitones.
  float minInterval =
      0.03f;  // A play sooner than this after the last is dropped, so that a burst does not roar.
};

struct NamedRecipe {
  std::string name;
  Recipe recipe;
};

// The sounds of one file in assets/sounds, registered and deregistered together.
struct Bank {
  std::string name;
  bool music = false;
  std::vector<NamedRecipe> sounds;
};

// Reads every bank in assets/sounds, in file order. A faulty file is logged and left out.
std::vector<Bank> LoadBanks();

}  // namespace audio

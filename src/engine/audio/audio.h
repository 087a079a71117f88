#pragma once

#include <string>
#include <string_view>
#include <vector>

// Plays the banks of assets/sounds by name. It keeps the same state with a device or without one.
// A name that no bank has is logged once; a sound of a deregistered bank stays silent.
// The device is opened after the first frame, away from the frames, and sounds reach it once it is open. A
// headless engine opens none, and synthesises nothing.
namespace audio {

// Reads the banks now, before the first frame, rather than on the first call that needs them.
void Prepare();

enum class BankKind { Effects, Music };
std::vector<std::string> BankNames(BankKind kind);
// Every bank starts registered. Deregistering stops its loops and its music.
void SetBankRegistered(std::string_view bank, bool registered);
std::vector<std::string> SoundsOf(std::string_view bank);

// Plays an effect once, that many semitones above what its recipe chooses.
void Play(std::string_view name, float semitones = 0);
void PlayLooped(std::string_view name);
void StopLooped(std::string_view name);
// Holds the looped effects, and cuts off the others.
void SetEffectsPaused(bool paused);
// Silences everything, as while an ad plays, and changes no status.
void SetMuted(bool muted);
bool IsMuted();
// Whether the device is being opened now.
bool IsOpeningDevice();

// Starts a piece, or resumes it where it was paused, fading in. Music always loops.
void PlayMusic(std::string_view name);
void PauseMusic(std::string_view name, float fadeSeconds = 0);
// Fades out briefly; the next play starts from the beginning.
void StopMusic(std::string_view name);

// What has been asked of one sound.
struct Status {
  bool playing = false;  // Of music and looped effects: started, and not paused or stopped since.
  int plays = 0;         // Of effects: how often it was played, and how far up the last time.
  float semitones = 0;
};
Status StatusOf(std::string_view name);

}  // namespace audio

/*
 * Keeps what each sound should be doing apart from the device that plays it. The functions at the
 * end look a sound up by name and change its state in the shared Library; a hook on each frame
 * then moves loop volumes towards that state and passes them to the speaker, while one-shots go to
 * it directly. The speaker is opened on another thread and may never come, so status, log and
 * pitch are kept up without it. In headless runs the hook is absent and no device is opened.
 */
#include "engine/audio/audio.h"

#include <future>
#include <map>
#include <set>

#include "engine/audio/speaker.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/base/rng.h"

namespace audio {
namespace {

constexpr float kFadeInSeconds = 0.6f;
constexpr float kStopSeconds = 0.4f;

// A recipe and what it is doing.
struct Sound {
  const Bank* bank = nullptr;
  const Recipe* recipe = nullptr;
  Status status;
  bool registered = true;

  // Makes the first gap infinite, so no finite interval or climb window applies to a first play.
  double lastPlayed = -std::numeric_limits<double>::infinity();
  size_t climbed = 0;

  float volume = 0;
  // Time for the whole way between 0 and 1; a fade from half volume takes half of it.
  float fadeSeconds = 0;
  bool rewindsWhenSilent = false;

  void FadeIn(float seconds) {
    status.playing = true;
    fadeSeconds = seconds;
    // During the fade of a stop, this drops the pending rewind, and the loop goes on from where it
    // is.
    rewindsWhenSilent = false;
  }

  void FadeOut(float seconds, bool rewind) {
    status.playing = false;
    fadeSeconds = seconds;
    // Or-ed, so a pause that follows a stop does not cancel its rewind.
    rewindsWhenSilent |= rewind;
  }

  void Stop() { FadeOut(bank->music ? kStopSeconds : 0, true); }
};

// Every sound of the game, and the speaker if there is one.
class Library {
 public:
  Library() {
    for (const Bank& bank : banks) {
      for (const auto& [name, recipe] : bank.sounds) sounds[name] = {&bank, &recipe};
    }
    if (!platform::Options().headless) _everyFrame = frame::On(Phase::Effects, [this] { Update(); });
  }

  // Null for an unknown sound.
  Sound* FindAny(std::string_view name) {
    const auto found = sounds.find(name);
    if (found != sounds.end()) return &found->second;
    if (_reportedMissing.emplace(name).second) logging::Warning("No sound is named \"{}\"", name);
    return nullptr;
  }

  // Null for an unknown sound, and for one whose bank is not registered.
  Sound* Find(std::string_view name) {
    Sound* sound = FindAny(name);
    return sound && sound->registered ? sound : nullptr;
  }

  // Sounds point into these banks, so the vector must not change after loading.
  const std::vector<Bank> banks = LoadBanks();
  std::map<std::string, Sound, std::less<>> sounds;
  std::unique_ptr<Speaker> speaker;
  bool effectsPaused = false;
  bool muted = false;
  // Its own stream: whether sounds are on must not change what a seed shows.
  RandomStream random;

  bool IsOpening() const { return _opening.valid(); }

 private:
  void Update() {
    // Opening a device can take a while: the player gets a picture first, and no frame waits for it.
    if (++_frames == 2) {
      _opening = std::async(std::launch::async, [this] { return Speaker::Open(_whyNoSpeaker); });
    }
    // get() leaves the future invalid, so the result is taken once, and a failed opening is not
    // tried again.
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      TakeSpeaker(_opening.get());
    }
    if (!speaker) return;
    for (auto& [name, sound] : sounds) {
      // The last test covers a loop that was already silent when it was stopped and still has to
      // be rewound.
      if (sound.status.playing || sound.volume > 0 || sound.rewindsWhenSilent) UpdateLoop(sound);
    }
    speaker->Update();
  }

  void TakeSpeaker(std::unique_ptr<Speaker> opened) {
    speaker = std::move(opened);
    if (!speaker) return logging::Info("Playing without sound: {}", _whyNoSpeaker);
    for (const bool music : {false, true}) {
      for (const auto& [name, sound] : sounds) {
        if (sound.bank->music == music) speaker->Prepare(*sound.recipe);
      }
    }
  }

  void UpdateLoop(Sound& sound) {
    const bool audible = sound.status.playing && (sound.bank->music || !effectsPaused);
    // With a 0.6 s fade and a 0.03 s frame the step is 0.05, so 20 frames reach full volume; a
    // fade of 0 seconds takes one.
    const float step = sound.fadeSeconds > 0 ? frame::RealDelta() / sound.fadeSeconds : 1;
    sound.volume = math::MoveTowards(sound.volume, audible ? 1.0f : 0.0f, step);
    if (sound.volume == 0 && std::exchange(sound.rewindsWhenSilent, false)) {
      speaker->StopLoop(*sound.recipe);
    } else {
      // A loop paused by FadeOut gets a last call here with volume 0, after which Update skips it.
      // While muted the sound's own volume moves on, so unmuting picks it up as it stands.
      speaker->Loop(*sound.recipe, muted ? 0 : sound.volume);
    }
  }

  std::set<std::string> _reportedMissing;
  int64_t _frames = 0;
  std::string _whyNoSpeaker;  // Written by the opening, until it is done.
  // Its destructor waits for the opening thread, so it must stay below the string that thread
  // writes.
  std::future<std::unique_ptr<Speaker>> _opening;
  Subscription _everyFrame;
};

Sound* Find(std::string_view name) { return Global<Library>().Find(name); }

// The pitch that a sound's recipe gives to a play that comes `gap` seconds after the last.
float NextSemitones(Sound& sound, double gap, RandomStream& random) {
  const Recipe& recipe = *sound.recipe;
  // With a climb of 0, 2, 4, four quick plays give 0, 2, 4, 4, and a gap longer than climbWindow
  // starts again at 0.
  sound.climbed = gap <= recipe.climbWindow ? sound.climbed + 1 : 0;
  const float climb =
      recipe.climb.empty() ? 0 : recipe.climb[std::min(sound.climbed, recipe.climb.size() - 1)];
  return recipe.jitter > 0 ? climb + random.Range(-recipe.jitter, recipe.jitter) : climb;
}

}  // namespace

void Prepare() { Global<Library>(); }

std::vector<std::string> BankNames(BankKind kind) {
  std::vector<std::string> names;
  for (const Bank& bank : Global<Library>().banks) {
    if (bank.music == (kind == BankKind::Music)) names.push_back(bank.name);
  }
  return names;
}

void SetBankRegistered(std::string_view bank, bool registered) {
  for (auto& [name, sound] : Global<Library>().sounds) {
    if (sound.bank->name != bank) continue;
    sound.registered = registered;
    // Music still fades out, as Update also visits sounds of banks that are off. Turning the bank
    // on again does not restart it.
    if (!registered) sound.Stop();
  }
}

std::vector<std::string> SoundsOf(std::string_view bank) {
  std::vector<std::string> names;
  for (const auto& [name, sound] : Global<Library>().sounds) {
    if (sound.bank->name == bank) names.push_back(name);
  }
  return names;
}

void Play(std::string_view name, float semitones) {
  auto& library = Global<Library>();
  Sound* sound = library.FindAny(name);
  if (!sound || library.effectsPaused) return;
  if (!sound->registered) {
    logging::Info("Sound {} is not heard: the bank {} is off", name, sound->bank->name);
    return;
  }
  const double gap = frame::RealTime() - sound->lastPlayed;
  // A refused play leaves lastPlayed alone: with a minInterval of 0.1, calls at 0, 0.04, 0.08 and
  // 0.12 s play at 0 and 0.12.
  if (gap < sound->recipe->minInterval) return;
  sound->lastPlayed = frame::RealTime();
  sound->status.semitones = semitones + NextSemitones(*sound, gap, library.random);
  ++sound->status.plays;
  logging::Info("Sound {} at {:.2f} s, {:+.1f} semitones", name, frame::RealTime(), sound->status.semitones);
  if (library.speaker && !library.muted) library.speaker->PlayOnce(*sound->recipe, sound->status.semitones);
}

void PlayLooped(std::string_view name) {
  if (Sound* sound = Find(name)) sound->FadeIn(0);
}

void StopLooped(std::string_view name) {
  if (Sound* sound = Find(name)) sound->Stop();
}

void SetEffectsPaused(bool paused) {
  auto& library = Global<Library>();
  library.effectsPaused = paused;
  // Loops need no call, as UpdateLoop silences them and brings them back; one-shots cut here do
  // not return.
  if (paused && library.speaker) library.speaker->StopOneShots();
}

void SetMuted(bool muted) {
  auto& library = Global<Library>();
  library.muted = muted;
  if (muted && library.speaker) library.speaker->StopOneShots();
}

bool IsMuted() { return Global<Library>().muted; }

bool IsOpeningDevice() { return Global<Library>().IsOpening(); }

void PlayMusic(std::string_view name) {
  Sound* sound = Find(name);
  if (!sound) return;
  if (!sound->status.playing) logging::Info("Music {} plays at {:.2f} s", name, frame::RealTime());
  sound->FadeIn(kFadeInSeconds);
}

void PauseMusic(std::string_view name, float fadeSeconds) {
  Sound* sound = Find(name);
  if (!sound) return;
  if (sound->status.playing) logging::Info("Music {} pauses at {:.2f} s", name, frame::RealTime());
  sound->FadeOut(fadeSeconds, false);
}

void StopMusic(std::string_view name) {
  if (const Sound* sound = Find(name); sound && sound->status.playing)
    logging::Info("Music {} stops at {:.2f} s", name, frame::RealTime());
  StopLooped(name);
}

Status StatusOf(std::string_view name) {
  const auto& sounds = Global<Library>().sounds;
  // Searches the map itself, so an unknown name gives a default Status without a warning, and a
  // sound whose bank is off still has its status.
  const auto found = sounds.find(name);
  return found == sounds.end() ? Status{} : found->second.status;
}

}  // namespace audio

#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/limiter.h"
#include "engine/audio/synthesiser.h"
#include "engine/base/logging.h"

namespace audio {
namespace {

constexpr int kChannels = 32;
constexpr int kBufferSamples = 512;

using SharedSamples = std::shared_ptr<const Samples>;

// Synthesises recipes in the background, those that are waited for first, and keeps the results.
class SampleStore {
 public:
  ~SampleStore() {
    {
      const std::lock_guard lock(_mutex);
      _closing = true;
    }
    _workArrived.notify_one();
    _worker.join();
  }

  void Prepare(const Recipe& recipe) {
    const std::lock_guard lock(_mutex);
    _queue.push_back(&recipe);
    _workArrived.notify_one();
  }

  // Null while it is not ready.
  SharedSamples Find(const Recipe& recipe) {
    const std::lock_guard lock(_mutex);
    if (const auto found = _samples.find(&recipe); found != _samples.end()) return found->second;
    std::erase(_queue, &recipe);
    _queue.push_front(&recipe);
    _workArrived.notify_one();
    return nullptr;
  }

 private:
  void Work() {
    std::unique_lock lock(_mutex);
    while (true) {
      _workArrived.wait(lock, [&] { return _closing || !_queue.empty(); });
      if (_closing) return;
      const Recipe* recipe = _queue.front();
      _queue.pop_front();
      if (!_samples.try_emplace(recipe).second) continue;
      lock.unlock();
      auto samples = std::make_shared<const Samples>(Synthesise(*recipe));
      lock.lock();
      _samples[recipe] = std::move(samples);
    }
  }

  std::mutex _mutex;
  std::condition_variable _workArrived;
  std::deque<const Recipe*> _queue;
  std::unordered_map<const Recipe*, SharedSamples> _samples;
  bool _closing = false;
  std::thread _worker{&SampleStore::Work, this};
};

void Limit(void* limiter, Uint8* stream, int bytes) {
  static_cast<Limiter*>(limiter)->Process(std::span(reinterpret_cast<float*>(stream), bytes / sizeof(float)));
}

class MixerSpeaker : public Speaker {
 public:
  MixerSpeaker() {
    Mix_AllocateChannels(kChannels);
    Mix_SetPostMix(Limit, &_limiter);
  }

  ~MixerSpeaker() override {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Prepare(const Recipe& recipe) override { _store.Prepare(recipe); }

  void PlayOnce(const Recipe& recipe, float semitones) override {
    const OneShot shot{&recipe, semitones};
    if (!TryStart(shot)) _waiting.push_back(shot);
  }

  void StopOneShots() override {
    _waiting.clear();
    for (int channel = 0; channel < kChannels; ++channel) {
      if (!_channels[channel].loop) Mix_HaltChannel(channel);
    }
  }

  void Loop(const Recipe& recipe, float volume) override {
    if (ChannelOf(recipe) < 0) Start(_store.Find(recipe), &recipe, volume);
    const int channel = ChannelOf(recipe);
    if (channel < 0) return;
    SetVolume(channel, volume);
    volume > 0 ? Mix_Resume(channel) : Mix_Pause(channel);
  }

  void StopLoop(const Recipe& recipe) override {
    const int channel = ChannelOf(recipe);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channels[channel] = {};
  }

  void Update() override {
    // An effect that comes late is worse than none.
    constexpr int kMostFramesLate = 12;
    for (OneShot& shot : _waiting) ++shot.framesLate;
    std::erase_if(_waiting,
                  [&](const OneShot& shot) { return shot.framesLate > kMostFramesLate || TryStart(shot); });
  }

 private:
  struct OneShot {
    const Recipe* recipe;
    float semitones;
    int framesLate = 0;
  };

  // Keeps alive what the mixer's thread is reading.
  struct Channel {
    SharedSamples samples;
    Mix_Chunk chunk{};
    const Recipe* loop = nullptr;
  };

  static void SetVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
  }

  int ChannelOf(const Recipe& loop) const {
    const auto found = std::ranges::find(_channels, &loop, &Channel::loop);
    return found == _channels.end() ? -1 : static_cast<int>(found - _channels.begin());
  }

  bool TryStart(const OneShot& shot) {
    SharedSamples samples = _store.Find(*shot.recipe);
    if (!samples) return false;
    if (shot.semitones != 0) samples = std::make_shared<const Samples>(Repitch(*samples, shot.semitones));
    Start(std::move(samples), nullptr, 1);
    return true;
  }

  // With every channel busy the sound is dropped; nobody would hear it.
  void Start(SharedSamples samples, const Recipe* loop, float volume) {
    if (!samples || samples->empty()) return;
    const int index = Mix_GroupAvailable(-1);
    if (index < 0) return;
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<StereoSample*>(samples->data()));
    const auto size = static_cast<Uint32>(samples->size() * sizeof(StereoSample));
    // Halting takes the mixer's lock, so its thread is done with the channel's last samples.
    Mix_HaltChannel(index);
    _channels[index] = {std::move(samples), {0, bytes, size, MIX_MAX_VOLUME}, loop};
    SetVolume(index, volume);
    Mix_PlayChannel(index, &_channels[index].chunk, loop ? -1 : 0);
  }

  SampleStore _store;
  // Where many sounds add up; the mixer's thread uses it until the device is closed.
  Limiter _limiter;
  std::array<Channel, kChannels> _channels;
  std::vector<OneShot> _waiting;
};

}  // namespace

std::unique_ptr<Speaker> Speaker::Open(std::string& whyNot) {
  std::unique_ptr<Speaker> speaker;
  const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (hasDriver && Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 2, kBufferSamples, nullptr, 0) == 0) {
    speaker = std::make_unique<MixerSpeaker>();
  } else {
    whyNot = SDL_GetError();
    if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The device is often opened on a thread of its own, which ends here: what the library keeps for the
  // calling thread (its error text among it) would outlive it. The library makes it anew if this thread asks
  // again.
  SDL_TLSCleanup();
  return speaker;
}

}  // namespace audio

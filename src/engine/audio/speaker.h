#pragma once

#include <memory>
#include <string>

#include "engine/audio/recipe.h"

namespace audio {

// The audio device. Recipes are synthesised on a thread of their own, so no call waits: a sound that
// is not ready starts when it is. A sound is known by its recipe, which must outlive the speaker.
class Speaker {
 public:
  // Null where there is no device, and then `whyNot` says why. Opening can take a while; any thread may.
  static std::unique_ptr<Speaker> Open(std::string& whyNot);
  virtual ~Speaker() = default;

  // Synthesises it ahead of its first use.
  virtual void Prepare(const Recipe& recipe) = 0;
  virtual void PlayOnce(const Recipe& recipe, float semitones) = 0;
  virtual void StopOneShots() = 0;
  // Starts the loop or goes on with it. At volume 0 it holds its place.
  virtual void Loop(const Recipe& recipe, float volume) = 0;
  virtual void StopLoop(const Recipe& recipe) = 0;
  // Once a frame.
  virtual void Update() = 0;
};

}  // namespace audio

/*
 * Keeps its own copy of the sound's name and plays it on activation; with the default empty name
 * activation is silent, and PlaySound remains for sounds chosen later.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/sound/sounds_system.h"
#include "engine/scene/component.h"

// Plays a sound whenever its node becomes active: `root.Add<PlaySoundComponent>(SoundIds::WindowOpen)`.
class PlaySoundComponent : public Component {
 public:
  explicit PlaySoundComponent(std::string_view soundOnStart = {}) : _soundOnStartStr(soundOnStart) {}

  void OnActivated() override { PlaySound(_soundOnStartStr); }

  void PlaySound(std::string_view name) {
    if (!name.empty()) SoundsSystem::Play(name);
  }

 private:
  std::string _soundOnStartStr;
};

/*
 * Checks requests for sound against the player's setting and hands those that pass to the engine's
 * audio. The static functions reach the one instance through a global reference, which is set when
 * all services are ready and cleared on disposal. Banks are sorted once into journey and level
 * kinds; RegisterBank switches between them and records the current kind, which decides what music
 * is paused or resumed.
 */
#include "core/sound/sounds_system.h"

#include "core/player/player_data.h"
#include "core/player/player_data_system.h"
#include "core/services/service_locator.h"
#include "engine/audio/audio.h"
#include "engine/base/global.h"

namespace {

constexpr std::string_view kJourney = "Journey";
constexpr std::string_view kLevel = "Level";
constexpr float kPauseFadeSeconds = 1;

struct CurrentSoundsSystem {
  Ref<SoundsSystem> instance;
};

}  // namespace

// An empty name is a moment that has no sound of its own, as the shrinking wall's bite.
void SoundsSystem::Play(std::string_view name) {
  if (!name.empty() && IsOn()) audio::Play(name);
}

void SoundsSystem::PlayLooped(std::string_view name) {
  if (IsOn()) audio::PlayLooped(name);
}

void SoundsSystem::StopLooped(std::string_view name) {
  // Also while sounds are off: else the loop would come back with them, and nobody would stop it.
  if (Instance()) audio::StopLooped(name);
}

void SoundsSystem::PlayMusic(std::string_view name) {
  if (IsOn()) audio::PlayMusic(name);
}

void SoundsSystem::PauseMusic(std::string_view name) {
  if (IsOn()) audio::PauseMusic(name, kPauseFadeSeconds);
}

void SoundsSystem::PauseMusic(bool pause) {
  if (IsOn()) Instance()->PauseCurrentMusic(pause);
}

void SoundsSystem::StopMusic(std::string_view name) {
  if (IsOn()) audio::StopMusic(name);
}

void SoundsSystem::ToggleSounds() {
  const Ref<SoundsSystem> self = Instance();
  if (!self) return;
  // Read before the setting changes, since IsOn reads that same setting.
  const bool on = !IsOn();
  self->_settingsData->SetSoundsActive(on);
  audio::SetEffectsPaused(!on);
  // Calls the member directly: the static PauseMusic asks IsOn first, and would drop the pause now
  // that sounds have just been switched off.
  self->PauseCurrentMusic(!on);
}

void SoundsSystem::RegisterBank(BankTypes kind) {
  const Ref<SoundsSystem> self = Instance();
  if (!self) return;
  for (const auto& [bank, type] : self->_soundBankAndTypes) audio::SetBankRegistered(bank, type == kind);
  for (const auto& [bank, type] : self->_musicBankAndTypes) audio::SetBankRegistered(bank, type == kind);
  self->_currentBankType = kind;
}

Ref<SoundsSystem> SoundsSystem::Instance() { return Global<CurrentSoundsSystem>().instance; }

void SoundsSystem::OnAllSystemsReady() {
  // The settings belong to another service's player data, of which only a pointer is kept here.
  _settingsData = &Orvalis::ServiceLocator::GetService<PlayerDataSystem>()->GetPlayerData().GetSettingsData();
  _soundBankAndTypes = Classify(audio::BankNames(audio::BankKind::Effects));
  _musicBankAndTypes = Classify(audio::BankNames(audio::BankKind::Music));
  // Comes last because IsOn uses the settings pointer as soon as an instance is set.
  Global<CurrentSoundsSystem>().instance = this;
}

void SoundsSystem::Dispose() {
  _soundBankAndTypes.clear();
  _musicBankAndTypes.clear();
  Global<CurrentSoundsSystem>().instance = nullptr;
}

std::vector<SoundsSystem::BankAndType> SoundsSystem::Classify(const std::vector<std::string>& banks) {
  std::vector<BankAndType> kept;
  for (const std::string& bank : banks) {
    // The search respects case, and Journey wins if a name holds both words. A bank with neither
    // word is left out, so RegisterBank never touches it.
    if (bank.find(kJourney) != std::string::npos) {
      kept.push_back({bank, BankTypes::Journey});
    } else if (bank.find(kLevel) != std::string::npos) {
      kept.push_back({bank, BankTypes::Level});
    }
  }
  return kept;
}

bool SoundsSystem::IsOn() { return Instance() && Instance()->_settingsData->SoundsActive(); }

void SoundsSystem::PauseCurrentMusic(bool pause) const {
  // Finds the first music bank of the current kind; without one there is nothing to pause.
  const auto current = std::ranges::find(_musicBankAndTypes, _currentBankType, &BankAndType::BankType);
  if (current == _musicBankAndTypes.end()) return;
  for (const std::string& music : audio::SoundsOf(current->Bank)) {
    pause ? audio::PauseMusic(music) : audio::PlayMusic(music);
  }
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/services/system.h"
#include "core/sound/sound_ids.h"

class SettingsData;

enum class BankTypes { Journey = 0, Level = 1 };

// The game's way to sounds and music, by the names of SoundIds. While the player has switched sounds
// off, and before all services are ready, requests by name are dropped.
class SoundsSystem : public AssetSystem, public Orvalis::IDisposableService {
 public:
  // Sounds such as "ball_match" and "coin_add" rise by themselves when they are played in quick succession.
  static void Play(std::string_view name);
  static void PlayLooped(std::string_view name);
  static void StopLooped(std::string_view name);

  static void PlayMusic(std::string_view name);
  // Fades out over a second.
  static void PauseMusic(std::string_view name);
  static void PauseMusic(const char* name) { PauseMusic(std::string_view(name)); }
  // Pauses the current kind's music at once, or resumes it.
  static void PauseMusic(bool pause);
  static void StopMusic(std::string_view name);

  static void ToggleSounds();
  // Registers the banks of that kind and deregisters those of the other.
  static void RegisterBank(BankTypes kind);

  // Null until all services are ready, and after Dispose.
  static Ref<SoundsSystem> Instance();

  void OnAllSystemsReady() override;
  void Dispose() override;

 private:
  struct BankAndType {
    std::string Bank;
    BankTypes BankType;
  };

  static std::vector<BankAndType> Classify(const std::vector<std::string>& banks);
  static bool IsOn();
  void PauseCurrentMusic(bool pause) const;

  SettingsData* _settingsData = nullptr;
  std::vector<BankAndType> _soundBankAndTypes;
  std::vector<BankAndType> _musicBankAndTypes;
  BankTypes _currentBankType = BankTypes::Journey;
};

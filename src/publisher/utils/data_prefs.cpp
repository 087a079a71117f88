#include "publisher/utils/data_prefs.h"

#include "core/logging/log.h"
#include "core/persistence/persistence_data_system.h"
#include "engine/base/platform.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"
#include "publisher/boot/game_controller.h"
#include "publisher/utils/text.h"

namespace {

// It only keeps casual eyes out. Values stored under one key cannot be read under another.
std::string PreferenceKey() {
  const std::string shipped =
      Json::Parse(files::ReadAsset("publisher/DataPrefs.json").value_or("{}"))["key"].ToText();
  return platform::Setting("prefs_key", shipped);
}

bool IsEncryptionOn() { return GameController::This().Enable_Encryption; }

template <class Number>
Number GetNumber(const std::string& name, Number defaultValue) {
  const auto value = Kx::ParseNumber<Number>(DataPrefs::GetString(name, fmt::to_string(defaultValue)));
  if (!value) throw DataError("The preference " + name + " is not a number.");
  return *value;
}

std::string ToText(bool value) { return value ? "True" : "False"; }

// While a group of saves is held, such as a reward's, the store goes to the disk in one step with its records
// when the group is let go. The disk takes the writes in their order, so a kill that keeps a later write
// keeps the store too.
void SaveLater() {
  if (!PersistenceDataSystem::SavesAreHeld()) prefs::Save();
}

}  // namespace

bool DataPrefs::HasKey(const std::string& name) { return prefs::HasKey(name); }
void DataPrefs::DeleteKey(const std::string& name) { prefs::DeleteKey(name); }
void DataPrefs::DeleteAll() { prefs::DeleteAll(); }

void DataPrefs::SetString(const std::string& name, const std::string& value) {
  prefs::SetString(name, Encryption::Encrypt(value, PreferenceKey()));
  SaveLater();
}

void DataPrefs::SetStringNow(const std::string& name, const std::string& value) {
  prefs::SetString(name, Encryption::Encrypt(value, PreferenceKey()));
  prefs::SaveNow();
}

void DataPrefs::SetStrings(std::initializer_list<std::pair<std::string, std::string>> values) {
  for (const auto& [name, value] : values)
    prefs::SetString(name, Encryption::Encrypt(value, PreferenceKey()));
  SaveLater();
}

void DataPrefs::SetInt(const std::string& name, int value) { SetString(name, fmt::to_string(value)); }
void DataPrefs::SetBool(const std::string& name, bool value) { SetString(name, ToText(value)); }
void DataPrefs::SetFloat(const std::string& name, float value) { SetString(name, fmt::to_string(value)); }

std::string DataPrefs::GetString(const std::string& name, const std::string& defaultValue) {
  if (!HasKey(name)) SetString(name, defaultValue);
  return Encryption::Decrypt(prefs::GetString(name), PreferenceKey());
}

int DataPrefs::GetInt(const std::string& name, int defaultValue) { return GetNumber(name, defaultValue); }
float DataPrefs::GetFloat(const std::string& name, float defaultValue) {
  return GetNumber(name, defaultValue);
}

bool DataPrefs::GetBool(const std::string& name, bool defaultValue) {
  const std::string text = GetString(name, ToText(defaultValue));
  if (text != ToText(true) && text != ToText(false))
    throw DataError("The preference " + name + " is not a flag.");
  return text == ToText(true);
}

std::string Encryption::Encrypt(const std::string& text, const std::string& key) {
  return IsEncryptionOn() ? base64::Encode(aes::EncryptEcb(text, key)) : text;
}

// The value itself stays out of the log: it may be the login id.
std::string Encryption::Decrypt(const std::string& text, const std::string& key) {
  FDebug::debug::LogBold("toDecrypt:");
  if (!IsEncryptionOn()) {
    FDebug::debug::LogBold("toDecrypt2:");
    return text;
  }
  if (text.empty() || text.starts_with('[') || text.starts_with('{')) return text;
  return aes::DecryptEcb(base64::Decode(text), key);
}

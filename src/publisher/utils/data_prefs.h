#pragma once

#include <initializer_list>
#include <string>
#include <utility>

// Values of the preference store, kept as encrypted text. A read of an absent key first stores the
// default. A read throws if the stored value does not decrypt or is not of the type asked for.
class DataPrefs {
 public:
  static bool HasKey(const std::string& name);
  static void DeleteKey(const std::string& name);
  static void DeleteAll();

  // Every write saves the store without waiting for the disk (prefs::Save); while a group of saves is held,
  // with the group's records, in one step (PersistenceDataSystem::SaveTogether).
  static void SetString(const std::string& name, const std::string& value);
  // As SetString, but waits for the disk to hold the value, for one that something outside the game hears
  // of next, such as the login that the publisher's SDK is told of.
  static void SetStringNow(const std::string& name, const std::string& value);
  static void SetInt(const std::string& name, int value);
  static void SetBool(const std::string& name, bool value);
  static void SetFloat(const std::string& name, float value);
  // Several, with one save.
  static void SetStrings(std::initializer_list<std::pair<std::string, std::string>> values);

  static std::string GetString(const std::string& name, const std::string& defaultValue = {});
  static int GetInt(const std::string& name, int defaultValue = 0);
  static bool GetBool(const std::string& name, bool defaultValue = false);
  static float GetFloat(const std::string& name, float defaultValue = 0);
};

// The cipher of DataPrefs: AES-256 in ECB mode, as Base64. Texts pass unchanged until the boot
// controller has switched encryption on.
class Encryption {
 public:
  static std::string Encrypt(const std::string& text, const std::string& key);
  // The empty text and plain JSON pass unchanged. Throws on anything else that is not a cipher text.
  static std::string Decrypt(const std::string& text, const std::string& key);
};

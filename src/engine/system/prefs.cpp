#include "engine/system/prefs.h"

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/data/json.h"
#include "engine/system/files.h"

namespace {

// One JSON object in a file of the player's folder.
class Store {
 public:
  Store(std::string_view fileName, FileAccess access) : _path(files::DataPath(fileName)), _access(access) {
    Load();
  }
  ~Store() { Save(); }

  const Json& Values() const { return _values; }

  void Set(std::string_view key, Json value) {
    if (_values[key] == value) return;
    _values.Set(key, std::move(value));
    _changed = true;
  }

  void Delete(std::string_view key) { _changed |= _values.Remove(key); }

  void Clear() {
    _values = Json::Object();
    _changed = true;
  }

  std::optional<files::FileWrite> Changes() {
    // A damaged file is set aside alone first, and the changes go with it.
    if (_damaged) Save();
    if (_damaged || !_changed) return std::nullopt;
    return files::FileWrite{_path, _values.Dump(2)};
  }

  void ChangesWritten() { _changed = false; }

  bool Save() {
    if (!_changed && !_damaged) return true;
    try {
      if (_damaged) SetAside();
      if (_changed) Write(_values.Dump(2));
      _changed = false;
      return true;
    } catch (const FileError& error) {
      logging::Error("{}", error.what());
      return false;
    }
  }

 private:
  void Load() {
    if (!files::Exists(_path)) return;
    std::optional<Json> stored = Json::TryParse(files::TryRead(_path).value_or(""));
    if (stored && stored->IsObject()) {
      for (const auto& [key, value] : stored->Members()) {
        if (value.IsString() || value.IsNumber()) _values.Set(key, value);
      }
      if (_values.Size() == stored->Size()) return;
      _changed = true;  // The sound values go into a new file.
    }
    // The parser's message would quote the text, which may be secret.
    logging::Error("{} is damaged or unreadable; going on with what could be read", _path.string());
    _damaged = true;
    Save();
  }

  // A secret's file is written again even with the same bytes, which sets its mode.
  void Write(const std::string& text) {
    if (_access == FileAccess::Default && files::Holds(_path, text)) return;
    files::Write(_path, text, _access);
  }

  // Nothing is written over a damaged file until this has succeeded.
  void SetAside() {
    if (files::Exists(_path)) files::Rename(_path, _path.string() + ".broken");
    _damaged = false;
  }

  files::Path _path;
  FileAccess _access;
  Json _values = Json::Object();
  bool _changed = false;
  bool _damaged = false;
};

struct Preferences : Store {
  Preferences() : Store("preferences.json", FileAccess::Default) {}
};

struct Credentials : Store {
  Credentials() : Store("credentials.json", FileAccess::OwnerOnly) {}
};

template <class T, class Getter>
T PreferenceOr(std::string_view key, Getter get, T fallback) {
  const Json* value = Global<Preferences>().Values().Find(key);
  try {
    return value ? (value->*get)() : fallback;
  } catch (const DataError&) {
    return fallback;
  }
}

}  // namespace

namespace prefs {

bool HasKey(std::string_view key) { return Global<Preferences>().Values().Has(key); }

std::string GetString(std::string_view key, std::string_view fallback) {
  return PreferenceOr(key, &Json::AsString, std::string(fallback));
}

int GetInt(std::string_view key, int fallback) { return PreferenceOr(key, &Json::AsInt, fallback); }
float GetFloat(std::string_view key, float fallback) { return PreferenceOr(key, &Json::AsFloat, fallback); }

void SetString(std::string_view key, std::string_view value) { Global<Preferences>().Set(key, value); }
void SetInt(std::string_view key, int value) { Global<Preferences>().Set(key, value); }
void SetFloat(std::string_view key, float value) { Global<Preferences>().Set(key, value); }
void DeleteKey(std::string_view key) { Global<Preferences>().Delete(key); }
void DeleteAll() { Global<Preferences>().Clear(); }
bool Save() { return Global<Preferences>().Save(); }
std::optional<files::FileWrite> Changes() { return Global<Preferences>().Changes(); }
void ChangesWritten() { Global<Preferences>().ChangesWritten(); }

}  // namespace prefs

namespace credentials {

std::optional<std::string> Get(std::string_view key) {
  const Json& secret = Global<Credentials>().Values()[key];
  return secret.IsString() ? std::optional(secret.AsString()) : std::nullopt;
}

bool Set(std::string_view key, std::string_view secret) {
  Global<Credentials>().Set(key, secret);
  return Global<Credentials>().Save();
}

bool Delete(std::string_view key) {
  Global<Credentials>().Delete(key);
  return Global<Credentials>().Save();
}

}  // namespace credentials

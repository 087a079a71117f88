#include "engine/system/prefs.h"

#include <memory>
#include <utility>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/data/json.h"
#include "engine/system/files.h"

namespace {

// How a save meets the disk: it waits for the disk to hold the file, or the disk thread does.
enum class Wait { Now, Later };

// Far beyond what the game stores under one key, such as the town: a longer key or value is left out as the
// file is read, so that no save, log line or frame ever carries it again.
constexpr size_t kMaxKeyBytes = 1 << 10;
constexpr size_t kMaxValueBytes = 1 << 20;

bool IsWithinBounds(const std::string& key, const Json& value) {
  if (key.size() > kMaxKeyBytes) return false;
  return !value.IsString() || value.AsString().size() <= kMaxValueBytes;
}

// One JSON object in a file of the player's folder.
class Store {
 public:
  Store(std::string_view fileName, FileAccess access) : _path(files::DataPath(fileName)), _access(access) {
    Load();
  }
  ~Store() { Save(Wait::Now); }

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
    if (_damaged) Save(Wait::Now);
    if (_damaged || !_changed) return std::nullopt;
    return files::FileWrite{_path, _values.Dump(2)};
  }

  void ChangesWritten() { _changed = false; }
  files::WriteEnded ChangesHandedOver() {
    _changed = false;
    return AfterWrite();
  }

  // False when the changes could not be written; a later call tries again.
  bool Save(Wait wait) {
    if (!_changed && !_damaged) return true;
    try {
      if (_damaged) SetAside();
      if (_changed) Write(_values.Dump(2), wait);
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
        if (!IsWithinBounds(key, value)) {
          // Neither is quoted: the value may be a secret, and either may be huge.
          logging::Error("{} holds a preference of {} bytes, more than the game ever stores; it is left out",
                         _path.string(), key.size() + value.ToText().size());
        } else if (value.IsString() || value.IsNumber()) {
          _values.Set(key, value);
        }
      }
      if (_values.Size() == stored->Size()) return;
      _changed = true;  // The sound values go into a new file.
    }
    // The parser's message would quote the text, which may be secret.
    logging::Error("{} is damaged or unreadable; going on with what could be read", _path.string());
    _damaged = true;
    Save(Wait::Now);
  }

  // A secret's file is written again even with the same bytes, which sets its mode.
  void Write(const std::string& text, Wait wait) {
    if (_access == FileAccess::OwnerOnly) {
      if (wait == Wait::Later) return files::WriteLater(_path, text, AfterWrite(), _access);
      return files::Write(_path, text, _access);
    }
    if (wait == Wait::Later) {
      if (!files::Holds(_path, text)) files::WriteLater(_path, text, AfterWrite());
      return;
    }
    // What the file is about to hold counts only once it holds it.
    files::FinishQueuedWrites();
    if (!files::Holds(_path, text)) files::Write(_path, text, _access);
  }

  // A write that the disk refused leaves the changes to write, with the next save or at the end.
  files::WriteEnded AfterWrite() {
    return [store = std::weak_ptr<Store*>(_self)](const std::optional<std::string>& failure) {
      if (store.expired()) return;
      Store& self = **store.lock();
      if (!failure) {
        self._refusalTold = false;
        return;
      }
      // The saves try again, however often; one line until the disk takes the file.
      if (!std::exchange(self._refusalTold, true)) logging::Error("{}", *failure);
      self._changed = true;
    };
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
  bool _refusalTold = false;
  // For the writes that end after the store.
  std::shared_ptr<Store*> _self = std::make_shared<Store*>(this);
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
bool Save() { return Global<Preferences>().Save(Wait::Later); }
bool SaveNow() { return Global<Preferences>().Save(Wait::Now); }
std::optional<files::FileWrite> Changes() { return Global<Preferences>().Changes(); }
void ChangesWritten() { Global<Preferences>().ChangesWritten(); }
files::WriteEnded ChangesHandedOver() { return Global<Preferences>().ChangesHandedOver(); }

}  // namespace prefs

namespace credentials {

std::optional<std::string> Get(std::string_view key) {
  const Json& secret = Global<Credentials>().Values()[key];
  return secret.IsString() ? std::optional(secret.AsString()) : std::nullopt;
}

bool Set(std::string_view key, std::string_view secret) {
  Global<Credentials>().Set(key, secret);
  return Global<Credentials>().Save(Wait::Now);
}

void SetLater(std::string_view key, std::string_view secret) {
  Global<Credentials>().Set(key, secret);
  Global<Credentials>().Save(Wait::Later);
}

bool Delete(std::string_view key) {
  Global<Credentials>().Delete(key);
  return Global<Credentials>().Save(Wait::Now);
}

}  // namespace credentials

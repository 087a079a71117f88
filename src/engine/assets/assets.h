#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/base/object.h"

// An object that belongs to no scene. There is one for each key, and it keeps its state across scenes.
class SharedAsset : public Object {
 public:
  const std::string& AssetName() const { return _assetName; }

  // Once it is made, before anybody gets it; and before it is freed.
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

 private:
  friend class AssetTable;
  std::string _assetName;
};

namespace assets {

using Factory = std::function<std::unique_ptr<SharedAsset>()>;

void Register(std::string key, Factory make);
template <class T>
void Register(std::string key) {
  Register(std::move(key), [] { return std::make_unique<T>(); });
}
bool Exists(std::string_view key);

// Makes the asset on first use and counts the load. An unknown key, or another type, gives null.
Ref<SharedAsset> LoadAny(std::string_view key);
template <class T>
Ref<T> Load(std::string_view key) {
  return LoadAny(key).template As<T>();
}
template <class T>
Task<Ref<T>> LoadAsync(std::string key) {
  co_await NextFrame();
  co_return Load<T>(key);
}
// Frees the asset when every load of it has been released. One that is never released lasts to the end.
void Release(std::string_view key);

}  // namespace assets

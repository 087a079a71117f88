/*
 * Makes shared assets on demand, counts their loads and frees them at the last release. The
 * functions in `assets` pass straight on to one global table. Freeing keeps the entry and its
 * factory, so a later load makes a new asset with fresh state.
 */
#include "engine/assets/assets.h"

#include "engine/base/global.h"
#include "engine/base/logging.h"

// The shared assets by key, each with the count of its loads.
class AssetTable {
 public:
  // Newest first and whatever their counts, so an asset can still use older ones in OnDisabled.
  // The last key is asked for anew each time, as freeing shortens the list.
  ~AssetTable() {
    while (!_madeKeys.empty()) Free(_madeKeys.back());
  }

  void Register(std::string key, assets::Factory make) { _entries[std::move(key)].make = std::move(make); }
  bool Exists(std::string_view key) const { return _entries.contains(key); }

  Ref<SharedAsset> Load(std::string_view key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return nullptr;
    // Entries of a map stay in place, so this reference holds even if the factory registers or
    // loads other keys.
    Entry& entry = found->second;
    ++entry.loads;
    if (!entry.asset) {
      entry.asset = entry.make();
      if (!entry.asset) return nullptr;
      entry.asset->_assetName = key;
      _madeKeys.emplace_back(key);
      Guarded([&] { entry.asset->OnEnabled(); });
    }
    return entry.asset.get();
  }

  void Release(std::string_view key) {
    const auto found = _entries.find(key);
    if (found != _entries.end() && found->second.asset && --found->second.loads == 0) Free(found->first);
  }

 private:
  struct Entry {
    assets::Factory make;
    std::unique_ptr<SharedAsset> asset;
    int loads = 0;
  };

  // Takes the key by value: the destructor passes an element of the very list that is erased from
  // here.
  void Free(std::string key) {
    std::erase(_madeKeys, key);
    Entry& entry = _entries.at(key);
    Guarded([&] { entry.asset->OnDisabled(); });
    entry.asset.reset();
  }

  std::map<std::string, Entry, std::less<>> _entries;
  std::vector<std::string> _madeKeys;
};

namespace assets {

void Register(std::string key, Factory make) {
  Global<AssetTable>().Register(std::move(key), std::move(make));
}
bool Exists(std::string_view key) { return Global<AssetTable>().Exists(key); }
Ref<SharedAsset> LoadAny(std::string_view key) { return Global<AssetTable>().Load(key); }
void Release(std::string_view key) { Global<AssetTable>().Release(key); }

}  // namespace assets

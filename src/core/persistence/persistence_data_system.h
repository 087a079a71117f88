#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/services/system.h"

// Loads save records as they are registered and writes the dirty ones: after a delay at start-up one a
// frame, in turn; all at once on losing focus and at the end.
class PersistenceDataSystem : public AssetSystem,
                              public Orvalis::IUpdatableService,
                              public Orvalis::IAppFocusListener,
                              public Orvalis::IDisposableService {
 public:
  static constexpr const char* CurrentDataVersion = "1.2";

  void AddAndLoadData(std::shared_ptr<JsonComposedPersistentData> record);
  void RemoveAndSaveData(JsonComposedPersistentData& record);
  void SaveIfDirty(JsonComposedPersistentData& record);
  void SaveToFiles();
  // Resets every record and forgets them all.
  void ResetData();

  void OnAllSystemsReady() override;
  void UpdateService() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void Dispose() override;

 private:
  // Real seconds. Keeps the disk out of the busiest moment of the start.
  static constexpr double _firstSaveDealy = 2;

  void SaveNextDirty();

  std::vector<std::shared_ptr<JsonComposedPersistentData>> _persistentDatas;
  double _systemsReadyTimestamp = 0;
  size_t _nextToSave = 0;
};

// Makes one save record, registers it and hands it out.
class PersistentDataHandler {
 public:
  // May return null: its owner then has no save file.
  using DataCreationDelegate = std::function<std::shared_ptr<JsonComposedPersistentData>()>;

  PersistentDataHandler(Ref<PersistenceDataSystem> persistenceDataSystem,
                        DataCreationDelegate creationDelegate);

  void InitAndLoad();
  // Writes what is pending and unregisters the record, so that another may take over its file.
  void Unload();
  void ResetData();
  bool IsDataLoaded() const { return _data != nullptr; }

  // Null without a record. A record of another class throws.
  template <class T = JsonComposedPersistentData>
  T* GetData() const {
    return _data ? &dynamic_cast<T&>(*_data) : nullptr;
  }

 private:
  Ref<PersistenceDataSystem> _persistenceDataSystem;
  DataCreationDelegate _creationDelegate;
  std::shared_ptr<JsonComposedPersistentData> _data;
};

#include "core/persistence/persistence_data_system.h"

#include "engine/base/frame.h"

void PersistenceDataSystem::AddAndLoadData(std::shared_ptr<JsonComposedPersistentData> record) {
  record->InitAndLoad(CurrentDataVersion);
  _persistentDatas.push_back(std::move(record));
}

void PersistenceDataSystem::RemoveAndSaveData(JsonComposedPersistentData& record) {
  SaveIfDirty(record);
  std::erase_if(_persistentDatas, [&](const auto& registered) { return registered.get() == &record; });
}

void PersistenceDataSystem::SaveIfDirty(JsonComposedPersistentData& record) {
  if (record.IsDirty()) record.SaveToFile();
}

void PersistenceDataSystem::SaveToFiles() {
  for (const auto& record : _persistentDatas) SaveIfDirty(*record);
}

void PersistenceDataSystem::ResetData() {
  for (const auto& record : std::exchange(_persistentDatas, {})) record->Reset();
}

void PersistenceDataSystem::OnAllSystemsReady() { _systemsReadyTimestamp = frame::RealTime(); }

void PersistenceDataSystem::UpdateService() {
  if (frame::RealTime() - _systemsReadyTimestamp > _firstSaveDealy) SaveNextDirty();
}

// Each write waits for the disk, so that a kill finds the file whole: one record a frame keeps a frame in
// which many records changed (a level's start or end, the first save) from writing them all at once. The
// records take turns, so that one that changes every frame keeps none of the others waiting.
void PersistenceDataSystem::SaveNextDirty() {
  const size_t count = _persistentDatas.size();
  for (size_t step = 1; step <= count; ++step) {
    const size_t index = (_nextToSave + step - 1) % count;
    if (!_persistentDatas[index]->IsDirty()) continue;
    _nextToSave = index + 1;
    _persistentDatas[index]->SaveToFile();
    return;
  }
}

void PersistenceDataSystem::OnAppFocusChanged(bool hasFocus) {
  if (!hasFocus) SaveToFiles();
}

void PersistenceDataSystem::Dispose() {
  SaveToFiles();
  _persistentDatas.clear();
}

PersistentDataHandler::PersistentDataHandler(Ref<PersistenceDataSystem> persistenceDataSystem,
                                             DataCreationDelegate creationDelegate)
    : _persistenceDataSystem(persistenceDataSystem), _creationDelegate(std::move(creationDelegate)) {}

void PersistentDataHandler::InitAndLoad() {
  _data = _creationDelegate();
  if (_data) _persistenceDataSystem->AddAndLoadData(_data);
}

void PersistentDataHandler::Unload() {
  if (_data) _persistenceDataSystem->RemoveAndSaveData(*_data);
  _data = nullptr;
}

void PersistentDataHandler::ResetData() {
  if (_data) _data->Reset();
}

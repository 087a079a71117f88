#include "core/persistence/persistence_data_system.h"

#include "core/services/service_locator.h"
#include "engine/async/waits.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/scene/scenes.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"

void PersistenceDataSystem::AddAndLoadData(std::shared_ptr<JsonComposedPersistentData> record) {
  record->SetOnDirtyDelegate([this, changed = record.get()] { OnDirtyData(*changed); });
  record->InitAndLoad(CurrentDataVersion);
  _persistentDatas.push_back(std::move(record));
}

void PersistenceDataSystem::RemoveAndSaveData(JsonComposedPersistentData& record) {
  if (record.IsDirty()) record.SaveToFileLater();
  record.SetOnDirtyDelegate(nullptr);
  std::erase(_grouped, &record);
  std::erase(_failedGroup, &record);
  std::erase_if(_persistentDatas, [&](const auto& registered) { return registered.get() == &record; });
}

void PersistenceDataSystem::OnDirtyData(JsonComposedPersistentData& record) {
  if (_groupsHeld > 0 && std::ranges::find(_grouped, &record) == _grouped.end()) _grouped.push_back(&record);
}

SaveGroup PersistenceDataSystem::SaveTogether() {
  const auto system = Orvalis::ServiceLocator::TryGetService<PersistenceDataSystem>();
  return system ? system->HoldTogether() : SaveGroup();
}

bool PersistenceDataSystem::SavesAreHeld() {
  const auto system = Orvalis::ServiceLocator::TryGetService<PersistenceDataSystem>();
  return system && system->_groupsHeld > 0;
}

void PersistenceDataSystem::SaveThen(JsonComposedPersistentData& record, std::function<void()> afterwards) {
  const auto system = Orvalis::ServiceLocator::TryGetService<PersistenceDataSystem>();
  if (!system) {
    record.SaveToFile();
    return afterwards();
  }
  if (system->_groupsHeld == 0) return system->WriteGroupLater({&record}, {std::move(afterwards)});
  // The change that called may not be marked in the record yet.
  record.SetDirty();
  system->_afterGroup.push_back(std::move(afterwards));
}

void PersistenceDataSystem::SavePreferencesThen(std::function<void()> afterwards) {
  const auto system = Orvalis::ServiceLocator::TryGetService<PersistenceDataSystem>();
  if (!system) {
    prefs::SaveNow();
    return afterwards();
  }
  if (system->_groupsHeld > 0) return system->_afterGroup.push_back(std::move(afterwards));
  system->WriteGroupLater({}, {std::move(afterwards)});
}

bool PersistenceDataSystem::SaveNow(JsonComposedPersistentData& record) {
  const auto system = Orvalis::ServiceLocator::TryGetService<PersistenceDataSystem>();
  if (!system) return record.FilePath().empty() || record.SaveToFile();
  // A group that the disk refused goes again before anything else, so the disk has not taken what came
  // since either.
  if (!system->_failedGroup.empty()) return false;
  if (record.FilePath().empty()) return true;
  // Written now, the record would split the held group, which takes it along when it is let go; the disk is
  // asked all the same.
  if (system->_groupsHeld > 0) return DiskAnswers(record.FilePath());
  try {
    // Written even as the file holds it already, so that the disk answers for this moment.
    files::Write(record.FilePath(), record.TextToSave());
  } catch (const FileError& error) {
    record.TextSaved(false, error.what());
    return false;
  }
  record.TextSaved(true);
  return true;
}

// The file is written again as it stands, which changes nothing that the disk holds; before its first save,
// a file beside it is written and removed.
bool PersistenceDataSystem::DiskAnswers(const files::Path& path) {
  try {
    if (const std::optional<std::string> held = files::TryRead(path)) {
      files::Write(path, *held);
    } else {
      files::Path probe = path;
      probe += ".check";
      files::Write(probe, "");
      files::Remove(probe);
    }
    return true;
  } catch (const FileError& error) {
    logging::Error("The disk refused a check of {}: {}", path.string(), error.what());
    return false;
  }
}

SaveGroup PersistenceDataSystem::HoldTogether() {
  ++_groupsHeld;
  // The service outlives the scenes, but a copy kept by a timer may be let go as the services end.
  return SaveGroup(std::shared_ptr<void>(nullptr, [system = Ref<PersistenceDataSystem>(this)](void*) {
    if (system) system->LetGo();
  }));
}

void PersistenceDataSystem::LetGo() {
  if (--_groupsHeld > 0) return;
  std::vector<JsonComposedPersistentData*> group = std::exchange(_grouped, {});
  std::erase_if(group, [](const JsonComposedPersistentData* record) { return !record->IsDirty(); });
  // A group that failed before goes with this one, since the journal that it may have left is replaced.
  for (JsonComposedPersistentData* record : std::exchange(_failedGroup, {})) {
    if (std::ranges::find(group, record) == group.end()) group.push_back(record);
  }
  WriteGroupLater(std::move(group), std::exchange(_afterGroup, {}));
}

bool PersistenceDataSystem::IsGrouped(const JsonComposedPersistentData& record) const {
  const auto holds = [&](const std::vector<JsonComposedPersistentData*>& records) {
    return std::ranges::find(records, &record) != records.end();
  };
  return holds(_grouped) || holds(_failedGroup);
}

namespace {

// The texts of the records that have a file, to write in one step; `texted` gets the records that they are
// of. Throws FileError, as a record's TextToSave does, with the records before it texted.
std::vector<files::FileWrite> TextsOf(const std::vector<JsonComposedPersistentData*>& records,
                                      std::vector<JsonComposedPersistentData*>& texted) {
  std::vector<files::FileWrite> writes;
  for (JsonComposedPersistentData* record : records) {
    if (record->FilePath().empty()) continue;
    writes.push_back({record->FilePath(), record->TextToSave()});
    texted.push_back(record);
  }
  return writes;
}

}  // namespace

bool PersistenceDataSystem::WriteTogether(const std::vector<JsonComposedPersistentData*>& records) {
  std::vector<JsonComposedPersistentData*> written;
  std::string failure;
  try {
    std::vector<files::FileWrite> writes = TextsOf(records, written);
    // The preferences hold the town, which a claim may change together with the records.
    const std::optional<files::FileWrite> preferences = prefs::Changes();
    if (preferences) writes.push_back(*preferences);
    files::WriteTogether(writes);
    if (preferences) prefs::ChangesWritten();
  } catch (const FileError& error) {
    failure = error.what();
  }
  for (JsonComposedPersistentData* record : written) record->TextSaved(failure.empty(), failure);
  return failure.empty();
}

// The frame goes on while the disk thread writes the journal: the records count as saved once handed over,
// and those of a step that the disk refused go again, with what waited for them, before anything else.
void PersistenceDataSystem::WriteGroupLater(std::vector<JsonComposedPersistentData*> records,
                                            std::vector<std::function<void()>> afterwards) {
  std::vector<JsonComposedPersistentData*> handedOver;
  files::WriteEnded preferencesEnded;
  try {
    std::vector<files::FileWrite> writes = TextsOf(records, handedOver);
    // The preferences hold the town, which a claim may change together with the records.
    if (std::optional<files::FileWrite> preferences = prefs::Changes()) {
      writes.push_back(std::move(*preferences));
      preferencesEnded = prefs::ChangesHandedOver();
    }
    files::WriteTogetherLater(std::move(writes), GroupEnded(handedOver, preferencesEnded, afterwards));
  } catch (const FileError& error) {
    if (preferencesEnded) preferencesEnded(error.what());
    for (JsonComposedPersistentData* record : records) record->TextSaved(false, error.what());
    _failedGroup = std::move(records);
    _afterGroup.insert(_afterGroup.begin(), afterwards.begin(), afterwards.end());
    return;
  }
  for (JsonComposedPersistentData* record : handedOver) record->Saved();
}

files::WriteEnded PersistenceDataSystem::GroupEnded(const std::vector<JsonComposedPersistentData*>& records,
                                                    files::WriteEnded preferencesEnded,
                                                    std::vector<std::function<void()>> afterwards) {
  // A record may be unloaded, and the service end, before the disk thread is done.
  std::vector<std::weak_ptr<JsonComposedPersistentData>> told;
  for (JsonComposedPersistentData* record : records) told.push_back(record->weak_from_this());
  return [system = Ref<PersistenceDataSystem>(this), told, preferencesEnded,
          afterwards](const std::optional<std::string>& failure) {
    if (preferencesEnded) preferencesEnded(failure);
    for (const auto& weak : told) {
      if (const auto record = weak.lock()) record->LaterWriteEnded(failure);
    }
    if (!failure) {
      for (const std::function<void()>& action : afterwards) action();
    } else if (system) {
      system->GroupRefused(told, afterwards);
    }
  };
}

void PersistenceDataSystem::GroupRefused(
    const std::vector<std::weak_ptr<JsonComposedPersistentData>>& records,
    const std::vector<std::function<void()>>& afterwards) {
  for (const auto& weak : records) {
    const auto record = weak.lock();
    const bool registered =
        record && std::ranges::any_of(_persistentDatas, [&](const auto& known) { return known == record; });
    if (registered && std::ranges::find(_failedGroup, record.get()) == _failedGroup.end())
      _failedGroup.push_back(record.get());
  }
  // A group held meanwhile lets them go with its own; else the retry does.
  _afterGroup.insert(_afterGroup.begin(), afterwards.begin(), afterwards.end());
}

void PersistenceDataSystem::RetryFailedGroup() {
  if (_failedGroup.empty() || _groupsHeld > 0) return;
  WriteGroupLater(std::exchange(_failedGroup, {}), std::exchange(_afterGroup, {}));
}

void PersistenceDataSystem::SaveToFiles() {
  std::vector<JsonComposedPersistentData*> dirty;
  for (const auto& record : _persistentDatas) {
    // A held group's records are half way through a claim.
    if (record->IsDirty() && std::ranges::find(_grouped, record.get()) == _grouped.end())
      dirty.push_back(record.get());
  }
  if (WriteTogether(dirty)) _failedGroup.clear();
}

void PersistenceDataSystem::ResetData() {
  for (const auto& record : std::exchange(_persistentDatas, {})) {
    record->Reset();
    record->SetOnDirtyDelegate(nullptr);
  }
  _grouped.clear();
  _failedGroup.clear();
}

void PersistenceDataSystem::OnAllSystemsReady() { _systemsReadyTimestamp = frame::RealTime(); }

void PersistenceDataSystem::UpdateService() {
  // While the disk refuses, it is tried after waits that grow.
  if (frame::RealTime() - _systemsReadyTimestamp <= _firstSaveDealy || !files::MayWriteAgain()) return;
  if (!_failedGroup.empty()) return RetryFailedGroup();
  // A frame that builds or takes apart a scene, such as the town on the way to a level, has enough to do.
  if (!scenes::IsChanging() && !WroteInThisFrame()) SaveNextDirty();
}

// The disk thread makes each write and waits for the disk, so that a kill finds the file whole; the frame
// still makes the record's text, and one record a frame keeps a frame in which many records changed (a
// level's start or end, the first save) from making them all at once. The records take turns, so that one
// that changes every frame keeps none of the others waiting.
bool PersistenceDataSystem::SaveNextDirty() {
  const size_t count = _persistentDatas.size();
  for (size_t step = 1; step <= count; ++step) {
    const size_t index = (_nextToSave + step - 1) % count;
    if (!_persistentDatas[index]->IsDirty() || IsGrouped(*_persistentDatas[index])) continue;
    _nextToSave = index + 1;
    _wroteInFrame = frame::Count();
    _persistentDatas[index]->SaveToFileLater();
    return true;
  }
  return false;
}

bool PersistenceDataSystem::WroteInThisFrame() const { return _wroteInFrame == frame::Count(); }

// Each record at most once, so that one that changes every frame does not hold the caller for ever. A frame
// in which the periodic save has written its record counts as one of these frames, and writes no second.
Task<> PersistenceDataSystem::SaveDirtyOverFrames() {
  const Ref<PersistenceDataSystem> system = Orvalis::ServiceLocator::TryGetService<PersistenceDataSystem>();
  if (!system) co_return;
  for (size_t left = system->_persistentDatas.size(); left > 0; --left) {
    // A group that failed is the periodic save's to try again, before anything else.
    if (!system || !system->_failedGroup.empty() || !files::MayWriteAgain()) co_return;
    if (!system->WroteInThisFrame() && !system->SaveNextDirty()) co_return;
    co_await NextFrame();
  }
}

void PersistenceDataSystem::OnAppFocusChanged(bool hasFocus) {
  if (!hasFocus) SaveToFiles();
}

void PersistenceDataSystem::Dispose() {
  SaveToFiles();
  for (const auto& record : _persistentDatas) record->SetOnDirtyDelegate(nullptr);
  _persistentDatas.clear();
  _grouped.clear();
  _failedGroup.clear();
  _afterGroup.clear();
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

#include "core/persistence/persistent_data.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/logging/log.h"
#include "core/messages/app_messages.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/system/files.h"

void PersistentBaseData::SetDirty() {
  _dirty = true;
  if (_dirtyAction) _dirtyAction();
}

void PersistentBaseData::Reset() {
  InternalReset();
  SetDirty();
}

void ComposedPersistenceDataBase::AddData(PersistentBaseData& part) {
  _datas.push_back(&part);
  part.SetOnDirtyDelegate([this] { SetDirty(); });
}

void ComposedPersistenceDataBase::RemoveData(PersistentBaseData& part) {
  std::erase(_datas, &part);
  part.SetOnDirtyDelegate(nullptr);
}

void ComposedPersistenceDataBase::InternalReset() {
  for (PersistentBaseData* part : _datas) part->Reset();
}

void ComposedPersistenceDataBase::Loaded() {
  for (PersistentBaseData* part : _datas) part->Loaded();
}

void ComposedPersistenceDataBase::Saved() {
  PersistentBaseData::Saved();
  for (PersistentBaseData* part : _datas) part->Saved();
}

void JsonComposedPersistentData::InitAndLoad(const std::string& version) {
  _filePath = files::DataPath("_" + _fileName + "_" + version + ".json");
  Load();
}

void JsonComposedPersistentData::Load() {
  if (IsDataInFile()) {
    LoadFromFile();
  } else {
    Reset();
  }
}

std::string JsonComposedPersistentData::LoadFromFile() {
  try {
    std::string text = files::Read(_filePath);
    const std::vector<std::string> unread = ReadFrom(text);
    Loaded();
    if (unread.empty()) return text;
    // Written again as it now stands, the file is not found broken at every start.
    SetDirty();
    return ReportBrokenFile(fmt::format("{}", fmt::join(unread, "; ")));
  } catch (const std::exception& error) {
    return ReportBrokenFile(error.what());
  }
}

std::vector<std::string> JsonComposedPersistentData::ReadFrom(const std::string& text) {
  const Json json = Json::Parse(text);
  if (!json.IsObject()) throw DataError("expected an object");
  const Json& version = json["formatVersion"];
  const int formatVersion = version.IsNull() ? 0 : version.AsInt();
  // Older files hold observable values bare, not as {"value":n}. One field of the wrong kind must not cost
  // the fields after it, which the next write would otherwise lose.
  std::vector<std::string> unread;
  records::Read(json, *this,
                {.bareProperties = formatVersion < CURRENT_FORMAT_VERSION, .unreadFields = &unread});
  return unread;
}

std::string JsonComposedPersistentData::ReportBrokenFile(const std::string& reason) {
  try {
    files::Copy(_filePath, BrokenFilePath());
  } catch (const FileError&) {
    _brokenFileHasNoCopy = true;
  }
  logging::Error("LoadFromFile ERROR:{}", reason);
  BreadcrumbsLogger::Log("LoadFromFile ERROR: " + reason);
  std::string text = GetDataFile();
  if (text.empty()) text = "No JSON content found";
  broker::Publish(GlobalGameMessages::BrokenDataMessage{_filePath.string(), text});
  return text;
}

bool JsonComposedPersistentData::SaveToFile() {
  if (_filePath.empty()) return false;
  try {
    const std::string text = TextToSave();
    // A change undone, or a value set again as it was, leaves the file as it stands; but a write queued for
    // later counts only once the disk holds it.
    files::FinishQueuedWrites();
    if (!files::Holds(_filePath, text)) files::Write(_filePath, text);
  } catch (const FileError& error) {
    TextSaved(false, error.what());
    return false;
  }
  TextSaved(true);
  return true;
}

void JsonComposedPersistentData::SaveToFileLater() {
  if (_filePath.empty()) return;
  std::string text;
  try {
    text = TextToSave();
  } catch (const FileError& error) {
    return TextSaved(false, error.what());
  }
  if (files::Holds(_filePath, text)) return TextSaved(true);
  files::WriteLater(_filePath, std::move(text),
                    [record = weak_from_this()](const std::optional<std::string>& failure) {
                      if (const auto self = record.lock()) return self->LaterWriteEnded(failure);
                      // A record unloaded meanwhile, with its feature, is not there to try again.
                      if (failure) logging::Error("SaveToFile ERROR:{}", *failure);
                    });
  // Saved, and not yet told: a failure of an earlier write is logged once, whatever writes come meanwhile.
  Saved();
}

void JsonComposedPersistentData::LaterWriteEnded(const std::optional<std::string>& failure) {
  if (failure) return TextSaved(false, *failure);
  _lastSaveFailed = false;
}

std::string JsonComposedPersistentData::TextToSave() {
  Json json = Json::Object({{"formatVersion", CURRENT_FORMAT_VERSION}});
  Archive archive(json);
  Fields(archive);
  // A file that could not even be copied is moved out of the way rather than written over.
  if (_brokenFileHasNoCopy && IsDataInFile()) files::Rename(_filePath, BrokenFilePath());
  _brokenFileHasNoCopy = false;
  return json.Dump();
}

void JsonComposedPersistentData::TextSaved(bool written, const std::string& failure) {
  if (written) {
    _lastSaveFailed = false;
    Saved();
    return;
  }
  // The write is tried again every frame; one line is enough.
  if (!std::exchange(_lastSaveFailed, true)) logging::Error("SaveToFile ERROR:{}", failure);
  SetDirty();
}

std::string JsonComposedPersistentData::GetDataFile() const { return files::TryRead(_filePath).value_or(""); }

bool JsonComposedPersistentData::IsDataInFile() const { return files::Exists(_filePath); }

std::filesystem::path JsonComposedPersistentData::BrokenFilePath() const {
  return _filePath.string() + ".broken";
}

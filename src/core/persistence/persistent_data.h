#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class Archive;

// Saved data with a dirty flag: a whole save record, or one part of one. A member that a file lacks keeps
// the value it was constructed with, which need not be the value after a reset.
class PersistentBaseData {
 public:
  PersistentBaseData() = default;
  PersistentBaseData(const PersistentBaseData&) = delete;
  PersistentBaseData& operator=(const PersistentBaseData&) = delete;
  virtual ~PersistentBaseData() = default;

  // Lists the saved fields, in the file's order.
  virtual void Fields(Archive& archive) = 0;
  // After the data was read from a file, and after it was written.
  virtual void Loaded() {}
  virtual void Saved() { _dirty = false; }

  bool IsDirty() const { return _dirty; }
  // Marks this data and, through its owners, the record that it belongs to.
  void SetDirty();
  void SetOnDirtyDelegate(std::function<void()> action) { _dirtyAction = std::move(action); }
  // Back to a new player's values, and dirty.
  void Reset();

 protected:
  virtual void InternalReset() = 0;

  // The usual setter of a saved field.
  template <class T>
  void Store(T& field, std::type_identity_t<T> value) {
    field = std::move(value);
    SetDirty();
  }

 private:
  bool _dirty = false;
  std::function<void()> _dirtyAction;
};

// Saved data made of parts, which are reset, loaded and saved with it.
class ComposedPersistenceDataBase : public PersistentBaseData {
 public:
  void Loaded() override;
  void Saved() override;

 protected:
  // The part stays its owner's, usually as a member, and must also be listed in Fields.
  void AddData(PersistentBaseData& part);
  void RemoveData(PersistentBaseData& part);
  void InternalReset() override;

 private:
  std::vector<PersistentBaseData*> _datas;
};

// A save record, bound to the file "_<key>_<version>.json" in the player's folder. Its Fields lists only its
// own fields: the format version is written ahead of them.
class JsonComposedPersistentData : public ComposedPersistenceDataBase,
                                   public std::enable_shared_from_this<JsonComposedPersistentData> {
 public:
  static constexpr int CURRENT_FORMAT_VERSION = 2;

  explicit JsonComposedPersistentData(std::string key) : _fileName(std::move(key)) {}

  void InitAndLoad(const std::string& version);
  // Reads the file; without one the record is reset.
  void Load();
  // Fills the record from its file and returns the file's text. A file that cannot be read is kept as
  // "<name>.broken" and announced with a BrokenDataMessage, and the record goes on as far as it was filled:
  // a field of the wrong kind keeps its value and the others are read.
  std::string LoadFromFile();
  // Writes the record now; the file is afterwards all old or all new. A failure is logged, answers false
  // and leaves the record dirty.
  bool SaveToFile();
  // As SaveToFile, for the periodic save, but the engine's disk thread writes the file (files::WriteLater):
  // the record counts as saved at once, and a write that fails later makes it dirty again. Only for a record
  // that a shared_ptr holds, which is told of the failure.
  void SaveToFileLater();
  // For writing several records in one step: the record's text as it stands, which may first have to move a
  // broken file aside (and throws FileError when that fails); then, once the text is on the disk, or not, the
  // record clean or still dirty.
  std::string TextToSave();
  void TextSaved(bool written, const std::string& failure = {});
  // For a text that was handed over to be written later, and counted as saved then: how the write ended. A
  // failure makes the record dirty again, and is logged once.
  void LaterWriteEnded(const std::optional<std::string>& failure);

  // The file's text; empty if it is missing or unreadable.
  std::string GetDataFile() const;
  bool IsDataInFile() const;
  const std::filesystem::path& FilePath() const { return _filePath; }

 private:
  // The problems of the fields that could not be read.
  std::vector<std::string> ReadFrom(const std::string& text);
  std::string ReportBrokenFile(const std::string& reason);
  std::filesystem::path BrokenFilePath() const;

  std::string _fileName;
  std::filesystem::path _filePath;
  bool _brokenFileHasNoCopy = false;
  bool _lastSaveFailed = false;
};

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/services/system.h"
#include "engine/async/task.h"
#include "engine/system/files.h"

// Held while a reward is granted together with the record that says it was granted: what the save records
// change meanwhile reaches the disk in one step, when the last copy of the last group that is held lets go.
//   const SaveGroup claim = PersistenceDataSystem::SaveTogether();
//   data.SetClaimed(day);
//   rewards.AddRewards(day.Rewards(), info);
// A copy may be kept across frames, such as by a reward that comes on the next frame.
class [[nodiscard]] SaveGroup {
 public:
  SaveGroup() = default;
  // Lets go of this copy before it ends.
  void Release() { _hold.reset(); }

 private:
  friend class PersistenceDataSystem;
  explicit SaveGroup(std::shared_ptr<void> hold) : _hold(std::move(hold)) {}
  std::shared_ptr<void> _hold;
};

// Loads save records as they are registered and writes the dirty ones: after a delay at start-up one a
// frame, in turn, through the engine's disk thread, so that no frame waits for the disk; a group of them that
// a claim changed in one step, handed to the disk thread at once, with what waits for the group (SaveThen)
// run from the frame in which the disk holds its journal; and all at once, in one step, on losing focus and
// at the end, which wait for the disk after every write queued before them.
class PersistenceDataSystem : public AssetSystem,
                              public Orvalis::IUpdatableService,
                              public Orvalis::IAppFocusListener,
                              public Orvalis::IDisposableService {
 public:
  static constexpr const char* CurrentDataVersion = "1.2";

  void AddAndLoadData(std::shared_ptr<JsonComposedPersistentData> record);
  void RemoveAndSaveData(JsonComposedPersistentData& record);
  // Every dirty record in one step, but those that a group still holds.
  void SaveToFiles();
  // Nothing without the service, as in a test of a part alone.
  static SaveGroup SaveTogether();
  // Whether a group is held now, so that a record written with SaveThen waits for it.
  static bool SavesAreHeld();
  // Has the record written at once; while a group is held, with the group, when it is let go. Once the disk
  // holds it, runs `afterwards`, such as telling a server of a value that must not reach it before the disk:
  // in a later frame, so it must check that what it calls is still there. A write that the disk refused goes
  // again, and `afterwards` waits for it.
  static void SaveThen(JsonComposedPersistentData& record, std::function<void()> afterwards);
  // As SaveThen, for what the preferences hold: runs `afterwards` once the disk holds them as they are now,
  // and every write handed over before.
  static void SavePreferencesThen(std::function<void()> afterwards);
  // Writes the record at once and waits for the disk, after every write handed over before: for a step that
  // must not go on over a disk that refuses writes, such as a purchase, which is then told to the player as
  // not done. False when the disk refused it, or refuses a group still to go. While a group is held its
  // records go with it, and this answers whether the disk takes a write all the same.
  static bool SaveNow(JsonComposedPersistentData& record);
  SaveGroup HoldTogether();
  // Writes the dirty records one a frame, each at most once, and ends when none is left: for frames that
  // nobody sees, such as those under the loading cover, so that the frames in sight after them need not make
  // the records' texts. It does not wait for the delay at start-up, since its caller chose the frames.
  static Task<> SaveDirtyOverFrames();
  // Resets every record and forgets them all.
  void ResetData();

  void OnAllSystemsReady() override;
  void UpdateService() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void Dispose() override;

 private:
  // Real seconds. Keeps the disk out of the busiest moment of the start.
  static constexpr double _firstSaveDealy = 2;

  // Whether there was a record to write.
  bool SaveNextDirty();
  // Whether the periodic save or the one under the cover has written its record in this frame: between
  // them, one a frame.
  bool WroteInThisFrame() const;
  void OnDirtyData(JsonComposedPersistentData& record);
  // Whether the disk takes a write of the file now, without changing what it holds.
  static bool DiskAnswers(const files::Path& path);
  void LetGo();
  bool IsGrouped(const JsonComposedPersistentData& record) const;
  // Writes them in one step; those that could not be written stay dirty, and false is answered.
  bool WriteTogether(const std::vector<JsonComposedPersistentData*>& records);
  // The records of a group whose step failed go again, together, before anything else.
  void RetryFailedGroup();
  // Writes them in one step through the disk thread, and then runs `afterwards`.
  void WriteGroupLater(std::vector<JsonComposedPersistentData*> records,
                       std::vector<std::function<void()>> afterwards);
  files::WriteEnded GroupEnded(const std::vector<JsonComposedPersistentData*>& records,
                               files::WriteEnded preferencesEnded,
                               std::vector<std::function<void()>> afterwards);
  void GroupRefused(const std::vector<std::weak_ptr<JsonComposedPersistentData>>& records,
                    const std::vector<std::function<void()>>& afterwards);

  std::vector<std::shared_ptr<JsonComposedPersistentData>> _persistentDatas;
  int _groupsHeld = 0;
  // Records changed while a group was held, and those of a group that the disk refused.
  std::vector<JsonComposedPersistentData*> _grouped;
  std::vector<JsonComposedPersistentData*> _failedGroup;
  // What waits for the held group to reach the disk.
  std::vector<std::function<void()>> _afterGroup;
  double _systemsReadyTimestamp = 0;
  size_t _nextToSave = 0;
  int64_t _wroteInFrame = -1;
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

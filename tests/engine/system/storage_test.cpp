#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"
#include "support/engine_test.h"
#include "support/failing_file_system.h"

namespace {

using Storage = EngineTest;

// Written at once or by the disk thread, for later: a failed write is told, as a throw or to the writer.
TEST_F(Storage, AFileIsAllOldOrAllNewWhicheverStepFails) {
  const files::Path path = files::DataPath("saves/save.json");
  for (const bool later : {false, true}) {
    for (int step = 0;; ++step) {
      SCOPED_TRACE(fmt::format("{} step {}", later ? "later" : "at once", step));
      files::Use(nullptr);
      files::Write(path, "old text");
      auto disk = std::make_shared<FailingFileSystem>(step);
      files::Use(disk);
      bool written = true;
      if (later) {
        std::vector<std::optional<std::string>> told;
        files::WriteLater(path, "new text", [&](const auto& failure) { told.push_back(failure); });
        EXPECT_EQ(files::Read(path), "new text") << "meanwhile";
        files::FinishQueuedWrites();
        RunFrames(1);
        ASSERT_EQ(told.size(), 1u);
        written = !told.front();
      } else {
        try {
          files::Write(path, "new text");
        } catch (const FileError&) {
          written = false;
        }
      }
      files::Use(nullptr);
      EXPECT_EQ(written, !disk->HasFailed());
      EXPECT_EQ(files::Read(path), written ? "new text" : "old text");
      EXPECT_EQ(files::List(DataFolder()), std::vector<std::string>{"saves/save.json"});
      if (written) break;
    }
  }
}

// A disk whose waits last until the test lets them go, and that notes the files that it puts in place.
class SlowDisk : public FileSystem {
 public:
  void Sync(const Path& path) override {
    std::unique_lock lock(_mutex);
    _syncing = true;
    _changed.notify_all();
    if (!_changed.wait_for(lock, std::chrono::seconds(10), [this] { return _released; }))
      throw FileError("the wait was never let go");
    lock.unlock();
    FileSystem::Sync(path);
  }
  void Rename(const Path& from, const Path& to) override {
    FileSystem::Rename(from, to);
    const std::lock_guard lock(_mutex);
    _placed.push_back(to.filename().string());
  }

  bool WaitUntilSyncing() {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _syncing; });
  }
  void Release() {
    const std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
  }
  std::vector<std::string> Placed() {
    const std::lock_guard lock(_mutex);
    return _placed;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _syncing = false;
  bool _released = false;
  std::vector<std::string> _placed;
};

// The game goes on while the disk thread waits for the disk, and finds the file as it is about to be; a write
// made at once afterwards reaches the disk after it, and the writer is told at the frame after the write.
TEST_F(Storage, AWriteForLaterLeavesTheWaitToTheDiskThread) {
  const files::Path path = files::DataPath("saves/later.json"), after = files::DataPath("after.json");
  const auto disk = std::make_shared<SlowDisk>();
  files::Use(disk);
  std::vector<std::optional<std::string>> told;
  files::WriteLater(path, "new text", [&](const auto& failure) { told.push_back(failure); });
  ASSERT_TRUE(disk->WaitUntilSyncing());
  EXPECT_TRUE(files::Exists(path));
  EXPECT_EQ(files::Read(path), "new text");
  EXPECT_TRUE(files::Holds(path, "new text"));
  // Frames that do not wait for the disk, as the game's own.
  for (int frame = 0; frame < 2; ++frame) GetEngine().Step();
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(disk->Placed().empty());

  disk->Release();
  files::Write(after, "written at once");
  EXPECT_EQ(disk->Placed(), (std::vector<std::string>{"later.json", "after.json"}));
  RunFrames(1);
  EXPECT_EQ(told, (std::vector<std::optional<std::string>>{std::nullopt}));
  files::Use(nullptr);
  EXPECT_EQ(files::Read(path), "new text");
}

// A clean quit loses nothing that was queued, of files or of the preferences.
TEST_F(Storage, TheEnginesEndCarriesOutWhatIsQueued) {
  const auto path = [](int index) { return files::DataPath(fmt::format("queued/{}.json", index)); };
  for (int index = 0; index < 20; ++index) files::WriteLater(path(index), std::to_string(index));
  prefs::SetInt("level", 3);
  EXPECT_TRUE(prefs::Save());
  RestartEngine();
  for (int index = 0; index < 20; ++index) EXPECT_EQ(files::TryRead(path(index)), std::to_string(index));
  EXPECT_EQ(prefs::GetInt("level"), 3);
}

// A link laid where the temporary goes is not followed, and what a crash left goes at the next start.
TEST_F(Storage, NoLinkIsFollowedAndLeftoversGoAtStart) {
  const files::Path outside = AssetFolder() / "outside.txt";
  files::Write(outside, "not the game's");
  const files::Path path = files::DataPath("saves/save.json");
  files::CreateFolders(path.parent_path());
  std::filesystem::create_symlink(outside, path.string() + ".tmp");
  files::Write(path, "new text");
  EXPECT_EQ(files::Read(outside), "not the game's");
  EXPECT_EQ(files::Read(path), "new text");

  // A log that lines are appended to begins anew in the link's place.
  const files::Path log = files::DataPath("events.jsonl");
  std::filesystem::create_symlink(outside, log);
  files::Append(log, "{}\n");
  files::Append(log, "{}\n");
  EXPECT_EQ(files::Read(outside), "not the game's");
  EXPECT_FALSE(std::filesystem::is_symlink(log));
  EXPECT_EQ(files::Read(log), "{}\n{}\n");
  files::Remove(log);

  std::filesystem::create_symlink(outside, files::DataPath("prefs.json.tmp"));
  files::Write(files::DataPath("saves/city.json.tmp"), "cut short");
  files::Write(files::DataPath("notes.tmp.json"), "kept");
  RestartEngine();
  EXPECT_EQ(files::List(DataFolder()), (std::vector<std::string>{"notes.tmp.json", "saves/save.json"}));
  EXPECT_FALSE(std::filesystem::is_symlink(files::DataPath("prefs.json.tmp")));
  EXPECT_EQ(files::Read(outside), "not the game's");
}

// A device that loses its power: from its n-th step (from 0) on nothing reaches the disk, and then what was
// written without waiting for the disk is lost. Renames and removals reach it in the order they were made.
class PowerCut : public FailingFileSystem {
 public:
  explicit PowerCut(int step) : FailingFileSystem(step, Mode::FromThenOn) {}

  void Write(const Path& path, std::string_view bytes, FileAccess access) override {
    _unsynced.insert(path);
    FailingFileSystem::Write(path, bytes, access);
  }
  void Sync(const Path& path) override {
    FailingFileSystem::Sync(path);
    _unsynced.erase(path);
    ++_syncs;
  }
  void Rename(const Path& from, const Path& to) override {
    FailingFileSystem::Rename(from, to);
    if (_unsynced.erase(from)) {
      _unsynced.insert(to);
    } else {
      _unsynced.erase(to);
    }
  }
  void Remove(const Path& path) override {
    FailingFileSystem::Remove(path);
    _unsynced.erase(path);
  }

  // Empties every file whose bytes were not yet on the disk; nothing reaches it afterwards.
  void LosePower() {
    for (const Path& path : _unsynced) {
      if (FileSystem::Exists(path)) FileSystem::Write(path, "", FileAccess::Default);
    }
    _unsynced.clear();
    _off = true;
  }
  bool Exists(const Path& path) override { return !_off && FailingFileSystem::Exists(path); }

  int TakeSyncs() { return std::exchange(_syncs, 0); }

 private:
  std::set<Path> _unsynced;
  int _syncs = 0;
  bool _off = false;
};

// Files written together wait for the disk once, for their journal; their own waits go to the disk thread
// from the next frame on, and until they are over a file that the journal lists is written anew through a
// journal too, or, written for later, after them.
TEST_F(Storage, FilesWrittenTogetherSurviveAPowerCutAtAnyStep) {
  const files::Path first = files::DataPath("saves/first.json"), second = files::DataPath("second.json");
  for (int step = 0;; ++step) {
    files::Write(first, "old first");
    files::Write(second, "old second");
    auto disk = std::make_shared<PowerCut>(step);
    files::Use(disk);
    const auto made = [](const std::function<void()>& write) {
      try {
        write();
        return true;
      } catch (const FileError&) {
        return false;
      }
    };
    const bool together = made([&] { files::WriteTogether({{first, "new first"}, {second, "new second"}}); });
    if (!disk->HasFailed()) EXPECT_EQ(disk->TakeSyncs(), 1) << "the journal alone";
    if (!disk->HasFailed()) EXPECT_EQ(files::Read(first), "new first");
    const bool later = made([&] { files::Write(first, "newer first"); });
    if (!disk->HasFailed()) EXPECT_EQ(disk->TakeSyncs(), 1) << "its journal alone";
    std::vector<std::optional<std::string>> told;
    files::WriteLater(second, "newest second", [&](const auto& failure) { told.push_back(failure); });
    EXPECT_EQ(files::Read(second), "newest second");
    RunFrames(1);
    files::FinishQueuedWrites();
    RunFrames(1);
    files::FinishQueuedWrites();
    if (!disk->HasFailed())
      EXPECT_EQ(disk->TakeSyncs(), 3) << "the files', then the later one, on the disk thread";
    ASSERT_EQ(told.size(), 1u);
    const bool laterSecond = !told.front();
    const bool settled = !files::Exists(files::DataPath("writes.journal"));
    disk->LosePower();
    RestartEngine();

    using Texts = std::pair<std::string, std::string>;
    const Texts found(files::Read(first), files::Read(second));
    if (laterSecond) {
      EXPECT_EQ(found, Texts("newer first", "newest second")) << "step " << step;
    } else if (later) {
      EXPECT_EQ(found, Texts("newer first", "new second")) << "step " << step;
    } else if (together) {
      EXPECT_TRUE(found.first == "new first" || found.first == "newer first") << "step " << step;
      EXPECT_EQ(found.second, "new second") << "step " << step;
    } else {
      EXPECT_TRUE(found == Texts("old first", "old second") || found == Texts("new first", "new second"))
          << "step " << step << ": " << found.first << ", " << found.second;
    }
    EXPECT_EQ(files::List(DataFolder()), (std::vector<std::string>{"saves/first.json", "second.json"}));
    if (!disk->HasFailed()) {
      EXPECT_TRUE(settled) << "the journal is gone once its files are on the disk";
      break;
    }
  }
}

// Files written together for later leave even their journal's wait to the disk thread: the frames go on,
// reads answer the new bytes, and the writer is told once the journal is on the disk, after what was queued
// before.
TEST_F(Storage, FilesWrittenTogetherForLaterLeaveTheJournalToTheDiskThread) {
  const files::Path first = files::DataPath("saves/first.json"), second = files::DataPath("second.json");
  const auto disk = std::make_shared<SlowDisk>();
  files::Use(disk);
  std::vector<std::optional<std::string>> told;
  files::WriteTogetherLater({{first, "new first"}, {second, "new second"}},
                            [&](const auto& failure) { told.push_back(failure); });
  ASSERT_TRUE(disk->WaitUntilSyncing());
  EXPECT_EQ(files::Read(first), "new first");
  EXPECT_EQ(files::Read(second), "new second");
  // Frames that do not wait for the disk, as the game's own.
  for (int frame = 0; frame < 2; ++frame) GetEngine().Step();
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(disk->Placed().empty());

  disk->Release();
  files::FinishQueuedWrites();
  EXPECT_EQ(disk->Placed(), (std::vector<std::string>{"writes.journal", "first.json", "second.json"}));
  RunFrames(1);
  EXPECT_EQ(told, (std::vector<std::optional<std::string>>{std::nullopt}));
  RunFrames(3);
  files::Use(nullptr);
  EXPECT_FALSE(files::Exists(files::DataPath("writes.journal"))) << "gone once its files are on the disk";
  EXPECT_EQ(files::Read(second), "new second");
}

// Whatever step a power cut comes at, files written together for later are found all old or all new, and
// all new once the writer was told so; a file that the journal lists, written again meanwhile, goes through a
// journal too. A journal that the disk refused is written again before its files are.
TEST_F(Storage, FilesWrittenTogetherForLaterSurviveAPowerCutAtAnyStep) {
  const files::Path first = files::DataPath("saves/first.json"), second = files::DataPath("second.json");
  for (int step = 0;; ++step) {
    files::Write(first, "old first");
    files::Write(second, "old second");
    auto disk = std::make_shared<PowerCut>(step);
    files::Use(disk);
    std::vector<std::optional<std::string>> told;
    const auto tell = [&](const auto& failure) { told.push_back(failure); };
    files::WriteTogetherLater({{first, "new first"}, {second, "new second"}}, tell);
    files::WriteLater(first, "newer first", tell);
    EXPECT_EQ(files::Read(first), "newer first");
    EXPECT_EQ(files::Read(second), "new second");
    RunFrames(6);
    files::FinishQueuedWrites();
    ASSERT_EQ(told.size(), 2u);
    const bool together = !told[0], later = !told[1];
    const bool settled = !files::Exists(files::DataPath("writes.journal"));
    disk->LosePower();
    RestartEngine();

    using Texts = std::pair<std::string, std::string>;
    const Texts found(files::Read(first), files::Read(second));
    if (later) {
      EXPECT_EQ(found, Texts("newer first", "new second")) << "step " << step;
    } else if (together) {
      EXPECT_TRUE(found.first == "new first" || found.first == "newer first") << "step " << step;
      EXPECT_EQ(found.second, "new second") << "step " << step;
    } else {
      EXPECT_TRUE(found == Texts("old first", "old second") ||
                  (found.first != "old first" && found.second == "new second"))
          << "step " << step << ": " << found.first << ", " << found.second;
    }
    EXPECT_EQ(files::List(DataFolder()), (std::vector<std::string>{"saves/first.json", "second.json"}));
    if (!disk->HasFailed()) {
      EXPECT_TRUE(settled) << "the journal is gone once its files are on the disk";
      break;
    }
  }
}

TEST_F(Storage, AssetsOfTheFirstFolderHideTheShippedOnes) {
  files::Write(AssetFolder() / "tuning/GameData.json", "mine");
  files::Write(AssetFolder() / "tuning/notes.txt", "");
  EXPECT_EQ(files::ReadAsset("tuning/GameData.json"), "mine");
  const std::vector<std::string> names = files::ListAssets("tuning", ".json");
  EXPECT_EQ(std::ranges::count(names, "tuning/GameData.json"), 1);
  EXPECT_EQ(std::ranges::count(names, "tuning/GameSettings.json"), 1);
  EXPECT_EQ(std::ranges::count(names, "tuning/notes.txt"), 0);
  EXPECT_FALSE(files::ReadAsset("tuning/../tuning/GameData.json"));
  EXPECT_FALSE(files::ReadAsset((AssetFolder() / "tuning/GameData.json").string()));
}

TEST_F(Storage, PreferencesOutliveTheEngine) {
  prefs::SetInt("level", 3);
  prefs::SetFloat("volume", 0.3f);
  prefs::SetString("name", "小明");
  prefs::DeleteKey("level");
  RestartEngine();
  EXPECT_FALSE(prefs::HasKey("level"));
  EXPECT_EQ(prefs::GetFloat("volume"), 0.3f);
  EXPECT_EQ(prefs::GetString("name"), "小明");
  EXPECT_EQ(prefs::GetInt("name", 7), 7);
}

TEST_F(Storage, DamagedPreferencesAreSetAside) {
  for (std::string bytes :
       {std::string(), std::string("{\"a\":"), std::string("[1]"), std::string(9999, '[')}) {
    RestartEngine();
    files::Write(files::DataPath("preferences.json"), bytes);
    RestartEngine();
    prefs::SetInt("a", 1);
    EXPECT_TRUE(prefs::Save());
    EXPECT_EQ(files::Read(files::DataPath("preferences.json.broken")), bytes);
  }
}

// A key or a value far beyond what the game stores is left out, unquoted in the log, and the file set aside
// as it was; the other preferences hold.
TEST_F(Storage, PreferencesBeyondAnyTheGameStoresAreLeftOut) {
  const std::string huge((1 << 20) + 1, 'x');
  const std::string text = Json::Object({{"level", 3}, {"town", huge}, {huge, "1"}, {"name", "n"}}).Dump();
  files::Write(files::DataPath("preferences.json"), text);
  RestartEngine();
  EXPECT_EQ(prefs::GetInt("level"), 3);
  EXPECT_EQ(prefs::GetString("name"), "n");
  EXPECT_FALSE(prefs::HasKey("town"));
  EXPECT_FALSE(prefs::HasKey(huge));
  EXPECT_TRUE(Logged("holds a preference of 1048581 bytes, more than the game ever stores"));
  EXPECT_FALSE(Logged("xxxxxxxx"));
  EXPECT_TRUE(prefs::Save());
  files::FinishQueuedWrites();
  EXPECT_EQ(files::Read(files::DataPath("preferences.json.broken")), text);
  EXPECT_LT(files::Read(files::DataPath("preferences.json")).size(), 100u);
}

// At once, by the next call; handed to the disk thread, by the next save, the file whole meanwhile.
TEST_F(Storage, AFailedSaveIsTriedAgain) {
  const files::Path path = files::DataPath("preferences.json");
  prefs::SetInt("a", 1);
  files::Use(std::make_shared<FailingFileSystem>(1));
  EXPECT_FALSE(prefs::SaveNow());
  EXPECT_TRUE(prefs::SaveNow());
  EXPECT_TRUE(files::Exists(path));

  prefs::SetInt("a", 2);
  files::Use(std::make_shared<FailingFileSystem>(1));
  EXPECT_TRUE(prefs::Save());
  files::FinishQueuedWrites();
  RunFrames(1);
  EXPECT_TRUE(Logged("the disk failed"));
  files::Use(nullptr);
  EXPECT_EQ(Json::Parse(files::Read(path))["a"].AsInt(), 1);
  EXPECT_TRUE(prefs::Save());
  files::FinishQueuedWrites();
  EXPECT_EQ(Json::Parse(files::Read(path))["a"].AsInt(), 2);
}

// Written at once or by the disk thread.
TEST_F(Storage, OnlyTheOwnerCanReadCredentials) {
  using std::filesystem::perms;
  const files::Path path = files::DataPath("credentials.json");
  files::Write(files::DataPath("credentials.json.tmp"), "left by a crash");
  EXPECT_TRUE(credentials::Set("token", "secret"));
  EXPECT_EQ(status(path).permissions(), perms::owner_read | perms::owner_write);
  std::filesystem::permissions(path, perms::all);
  credentials::SetLater("session", "later secret");
  files::FinishQueuedWrites();
  EXPECT_EQ(status(path).permissions(), perms::owner_read | perms::owner_write);
  RestartEngine();
  EXPECT_EQ(credentials::Get("token"), "secret");
  EXPECT_EQ(credentials::Get("session"), "later secret");
}

}  // namespace

#include <set>

#include "engine/system/files.h"
#include "engine/system/prefs.h"
#include "support/engine_test.h"
#include "support/failing_file_system.h"

namespace {

using Storage = EngineTest;

TEST_F(Storage, AFileIsAllOldOrAllNewWhicheverStepFails) {
  const files::Path path = files::DataPath("saves/save.json");
  for (int step = 0;; ++step) {
    files::Use(nullptr);
    files::Write(path, "old text");
    auto disk = std::make_shared<FailingFileSystem>(step);
    files::Use(disk);
    bool written = true;
    try {
      files::Write(path, "new text");
    } catch (const FileError&) {
      written = false;
    }
    files::Use(nullptr);
    EXPECT_EQ(written, !disk->HasFailed());
    EXPECT_EQ(files::Read(path), written ? "new text" : "old text");
    EXPECT_EQ(files::List(DataFolder()), std::vector<std::string>{"saves/save.json"});
    if (written) break;
  }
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

// Files written together wait for the disk once, for their journal; their own waits follow one a frame, and a
// file that the journal still lists is written anew through a journal too.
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
    RunFrames(1);  // the frame that wrote the journal
    if (!disk->HasFailed()) EXPECT_EQ(disk->TakeSyncs(), 0) << "no more in the frame that waited";
    RunFrames(1);
    if (!disk->HasFailed()) EXPECT_EQ(disk->TakeSyncs(), 1) << "one file a frame";
    if (!disk->HasFailed()) EXPECT_EQ(files::Read(first), "new first");
    const bool later = made([&] { files::Write(first, "newer first"); });
    RunFrames(4);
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

TEST_F(Storage, AFailedSaveIsTriedAgain) {
  prefs::SetInt("a", 1);
  files::Use(std::make_shared<FailingFileSystem>(1));
  EXPECT_FALSE(prefs::Save());
  EXPECT_TRUE(prefs::Save());
  EXPECT_TRUE(files::Exists(files::DataPath("preferences.json")));
}

TEST_F(Storage, OnlyTheOwnerCanReadCredentials) {
  using std::filesystem::perms;
  files::Write(files::DataPath("credentials.json.tmp"), "left by a crash");
  EXPECT_TRUE(credentials::Set("token", "secret"));
  EXPECT_EQ(status(files::DataPath("credentials.json")).permissions(),
            perms::owner_read | perms::owner_write);
  RestartEngine();
  EXPECT_EQ(credentials::Get("token"), "secret");
}

}  // namespace

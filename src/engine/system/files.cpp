#include "engine/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include <fmt/format.h>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/data/json.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view action, const fs::path& path,
                       std::error_code reason = {errno, std::generic_category()}) {
  throw FileError(fmt::format("cannot {} {}: {}", action, path.string(), reason.message()));
}

// A file that is open for as long as this object lives.
class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags, mode_t mode = 0666)
      : _path(path), _descriptor(open(path.c_str(), flags | O_CLOEXEC, mode)) {
    if (_descriptor < 0) Fail("open", path);
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(_descriptor); }

  std::string ReadAll() {
    std::string bytes;
    char chunk[16384];
    while (ssize_t count = read(_descriptor, chunk, sizeof chunk)) {
      if (count < 0 && errno != EINTR) Fail("read", _path);
      if (count > 0) bytes.append(chunk, count);
    }
    return bytes;
  }

  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t count = write(_descriptor, bytes.data(), bytes.size());
      if (count < 0 && errno != EINTR) Fail("write", _path);
      if (count > 0) bytes.remove_prefix(count);
    }
  }

  void SetMode(mode_t mode) {
    if (fchmod(_descriptor, mode) != 0) Fail("protect", _path);
  }

  void Sync() {
    if (fsync(_descriptor) != 0) Fail("sync", _path);
  }

 private:
  fs::path _path;
  int _descriptor;
};

// A file that the journal lists, and how far its own write has come.
struct JournaledWrite {
  enum class Stage {
    Due,      // the file still holds older bytes, as its write has not been made or has failed
    Written,  // the file holds these bytes, but they may not be on the disk yet
    Held,     // they are on the disk
  };
  fs::path path;
  std::string bytes;
  Stage stage = Stage::Due;
};

std::vector<JournaledWrite>::iterator FindWrite(std::vector<JournaledWrite>& writes, const fs::path& path) {
  return std::ranges::find(writes, path.lexically_normal(),
                           [](const JournaledWrite& write) { return write.path.lexically_normal(); });
}

// Where the player's files are, and the files of the journal that is on the disk, if there is one.
//
// Once the journal is whole on the disk, its writes are as good as done: whatever a crash cuts afterwards,
// the next start carries it out. So its files are written without waiting for the disk, and their own waits
// come later, one a frame, before the journal goes. Meanwhile every later write of a file that it lists goes
// into a journal too, so that the start that carries one out never puts back older bytes than were last
// written. This counts on the disk keeping renames and removals in the order that they were made, as a
// journaling file system does, and as the journal's removal after its files' renames always did.
struct PlayerDisk {
  std::shared_ptr<FileSystem> fileSystem = std::make_shared<FileSystem>();
  fs::path journalPath;
  // The journal on the disk lists exactly these; empty when there is no journal.
  std::vector<JournaledWrite> journaled;
  // Whether the frame has waited for the disk already, so that the journal's next wait goes to a later one.
  bool waitedThisFrame = false;
  // Told once, until a wait succeeds again.
  bool settlingFailed = false;

  ~PlayerDisk() {
    try {
      SettleAll();
    } catch (const FileError& error) {
      logging::Error("the writes of {} are left to the next start: {}", journalPath.string(), error.what());
    }
  }

  JournaledWrite* Journaled(const fs::path& path) {
    const auto found = FindWrite(journaled, path);
    return found == journaled.end() ? nullptr : &*found;
  }

  // One wait for the disk: the next of the journal's files to be held, or else the journal's removal.
  void SettleOne();
  void SettleAll() {
    while (!journaled.empty()) SettleOne();
  }
  // Before a step that the journal, carried out later, would undo.
  void SettleBefore(const fs::path& path) {
    if (Journaled(path)) SettleAll();
  }
};

PlayerDisk& Player() { return Global<PlayerDisk>(); }
FileSystem& Disk() { return *Player().fileSystem; }

void CreateParentFolder(const fs::path& path) {
  if (path.has_parent_path()) Disk().CreateFolders(path.parent_path());
}

// A file being written is first written beside it under this suffix, then put in its place.
constexpr char kTemporarySuffix[] = ".tmp";

// The list of files that are being written together, in the player's folder.
constexpr char kJournalName[] = "writes.journal";

bool StaysInside(const fs::path& name) {
  return name.is_relative() && std::ranges::find(name, fs::path("..")) == name.end();
}

void WriteInPlaceOf(const fs::path& path, std::string_view bytes, FileAccess access, bool waitForTheDisk) {
  const fs::path temporary = path.string() + kTemporarySuffix;
  CreateParentFolder(path);
  try {
    // Whatever is in the temporary's place goes first: what a crash left, or a link that someone laid.
    if (fs::is_symlink(fs::symlink_status(temporary))) Disk().Remove(temporary);
    Disk().Write(temporary, bytes, access);
    if (waitForTheDisk) {
      Player().waitedThisFrame = true;
      Disk().Sync(temporary);
    }
    Disk().Rename(temporary, path);
  } catch (const FileError&) {
    std::error_code ignored;  // The first error is the one to tell.
    fs::remove(temporary, ignored);
    throw;
  }
}

void PlayerDisk::SettleOne() {
  using Stage = JournaledWrite::Stage;
  const auto next =
      std::ranges::find_if(journaled, [](const auto& write) { return write.stage != Stage::Held; });
  waitedThisFrame = true;
  if (next == journaled.end()) {
    fileSystem->Remove(journalPath);
    journaled.clear();
  } else if (next->stage == Stage::Due) {
    WriteInPlaceOf(next->path, next->bytes, FileAccess::Default, true);
    next->stage = Stage::Held;
  } else {
    fileSystem->Sync(next->path);
    next->stage = Stage::Held;
  }
}

}  // namespace

bool FileSystem::Exists(const Path& path) {
  std::error_code error;
  bool exists = fs::exists(path, error);
  if (error) Fail("look for", path, error);
  return exists;
}

std::string FileSystem::Read(const Path& path) { return OpenFile(path, O_RDONLY).ReadAll(); }

void FileSystem::Write(const Path& path, std::string_view bytes, FileAccess access) {
  constexpr mode_t kOwnerOnly = 0600;
  const bool secret = access == FileAccess::OwnerOnly;
  // A link in the file's place could lead anywhere outside the player's folder.
  OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, secret ? kOwnerOnly : 0666);
  if (secret) file.SetMode(kOwnerOnly);  // A file that was there already has kept its mode.
  file.WriteAll(bytes);
}

void FileSystem::Append(const Path& path, std::string_view bytes) {
  OpenFile(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW).WriteAll(bytes);
}

void FileSystem::Sync(const Path& path) { OpenFile(path, O_RDONLY).Sync(); }

void FileSystem::Rename(const Path& from, const Path& to) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail("replace", to);
}

void FileSystem::Remove(const Path& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) Fail("remove", path, error);
}

void FileSystem::CreateFolders(const Path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) Fail("create", path, error);
}

std::vector<std::string> FileSystem::List(const Path& folder) try {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder));
  }
  return names;
} catch (const fs::filesystem_error& error) {
  Fail("list", folder, error.code());
}

namespace files {

Path DataPath(const Path& relative) {
  const Path& folder = platform::Options().dataFolder;
  return relative.empty() ? folder : folder / relative;
}

bool Exists(const Path& path) {
  try {
    return Player().Journaled(path) || Disk().Exists(path);
  } catch (const FileError&) {
    return true;
  }
}

// A file that the journal lists holds its bytes, or is about to.
std::string Read(const Path& path) {
  const JournaledWrite* journaled = Player().Journaled(path);
  return journaled ? journaled->bytes : Disk().Read(path);
}

std::optional<std::string> TryRead(const Path& path) {
  try {
    return Read(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void Write(const Path& path, std::string_view bytes, FileAccess access) {
  if (Player().Journaled(path)) {
    if (access == FileAccess::Default) return WriteTogether({{path, std::string(bytes)}});
    Player().SettleAll();  // The journal would not keep the file's mode.
  }
  WriteInPlaceOf(path, bytes, access, true);
}

void WriteCopy(const Path& path, std::string_view bytes) {
  Player().SettleBefore(path);
  WriteInPlaceOf(path, bytes, FileAccess::Default, false);
}

bool Holds(const Path& path, std::string_view bytes) {
  const std::optional<std::string> held = TryRead(path);
  return held && *held == bytes;
}

void RemoveUnfinishedWrites() {
  const Path& folder = platform::Options().dataFolder;
  if (folder.empty()) return;
  std::vector<Path> unfinished;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    const bool folder = entry->symlink_status(ignored).type() == fs::file_type::directory;
    if (!folder && entry->path().string().ends_with(kTemporarySuffix)) unfinished.push_back(entry->path());
  }
  for (const Path& path : unfinished) fs::remove(path, error);
}

void WriteTogether(std::vector<FileWrite> writes) {
  using Stage = JournaledWrite::Stage;
  PlayerDisk& disk = Player();
  const Path folder = platform::Options().dataFolder;
  disk.journalPath = folder / kJournalName;
  // The journal lists what an earlier one listed as well, so that replacing it keeps the earlier promise.
  std::vector<JournaledWrite> journaled = disk.journaled;
  int changed = 0;
  bool changesListed = false;
  for (FileWrite& write : writes) {
    const Path name = write.path.lexically_relative(folder);
    if (!StaysInside(name) || name.empty()) throw FileError("cannot journal " + write.path.string());
    const auto listed = FindWrite(journaled, write.path);
    if (listed == journaled.end() ? Holds(write.path, write.bytes) : listed->bytes == write.bytes) continue;
    if (listed == journaled.end()) {
      journaled.push_back({std::move(write.path), std::move(write.bytes)});
    } else {
      listed->bytes = std::move(write.bytes);
      listed->stage = Stage::Due;
      changesListed = true;
    }
    ++changed;
  }
  if (changed == 0) return;
  // One file that no journal lists is written alone, in one step of its own.
  if (changed == 1 && !changesListed) {
    return WriteInPlaceOf(journaled.back().path, journaled.back().bytes, FileAccess::Default, true);
  }
  Json journal = Json::Array();
  for (const JournaledWrite& write : journaled) {
    journal.Add(
        Json::Object({{"file", write.path.lexically_relative(folder).string()}, {"bytes", write.bytes}}));
  }
  WriteInPlaceOf(disk.journalPath, journal.Dump(), FileAccess::Default, true);
  disk.journaled = std::move(journaled);
  // A write that fails here is made again before the journal goes.
  for (JournaledWrite& write : disk.journaled) {
    if (write.stage != Stage::Due) continue;
    WriteInPlaceOf(write.path, write.bytes, FileAccess::Default, false);
    write.stage = Stage::Written;
  }
}

void SettleWrites() {
  PlayerDisk& disk = Player();
  if (std::exchange(disk.waitedThisFrame, false) || disk.journaled.empty()) return;
  try {
    disk.SettleOne();
    disk.settlingFailed = false;
  } catch (const FileError& error) {
    if (!std::exchange(disk.settlingFailed, true)) {
      logging::Error("the writes of {} wait for the disk: {}", disk.journalPath.string(), error.what());
    }
  }
  disk.waitedThisFrame = false;
}

void FinishWritesTogether() {
  const Path folder = platform::Options().dataFolder;
  if (folder.empty()) return;
  const Path journalPath = folder / kJournalName;
  std::error_code error;
  if (!fs::exists(journalPath, error)) return;
  PlayerDisk& disk = Player();
  try {
    const std::optional<Json> journal = Json::TryParse(Disk().Read(journalPath));
    if (!journal || !journal->IsArray()) {
      // Written in one step, it can only be damaged from outside; it is kept, and nothing is taken from it.
      logging::Error("{} is damaged and is kept aside", journalPath.string());
      Disk().Rename(journalPath, journalPath.string() + ".broken");
      return;
    }
    disk.journalPath = journalPath;
    for (const Json& entry : journal->Items()) {
      const Path name = entry["file"].IsString() ? Path(entry["file"].AsString()) : Path();
      if (name.empty() || !StaysInside(name) || !entry["bytes"].IsString()) {
        logging::Error("{} names a file outside the player's folder, which is passed over",
                       journalPath.string());
        continue;
      }
      disk.journaled.push_back({folder / name, entry["bytes"].AsString()});
    }
    if (disk.journaled.empty()) Disk().Remove(journalPath);
    disk.SettleAll();
  } catch (const FileError& failure) {
    // The journal stays, and later frames or the next start try again.
    logging::Error("the writes of {} cannot be finished: {}", journalPath.string(), failure.what());
  }
}

void Append(const Path& path, std::string_view bytes) {
  Player().SettleBefore(path);
  CreateParentFolder(path);
  // As a write replaces a link in the file's place, so does the first line appended: a new file begins.
  std::error_code ignored;
  if (fs::is_symlink(fs::symlink_status(path, ignored))) Disk().Remove(path);
  Disk().Append(path, bytes);
}

void Copy(const Path& from, const Path& to) { Write(to, Read(from)); }
void Rename(const Path& from, const Path& to) {
  Player().SettleBefore(from);
  Player().SettleBefore(to);
  Disk().Rename(from, to);
}

void Remove(const Path& path) {
  Player().SettleBefore(path);
  Disk().Remove(path);
}
void CreateFolders(const Path& path) { Disk().CreateFolders(path); }

std::vector<std::string> List(const Path& folder) {
  std::vector<std::string> names = Disk().List(folder);
  std::ranges::sort(names);
  return names;
}

std::optional<Path> FindAsset(std::string_view name) {
  if (!StaysInside(name)) return std::nullopt;
  for (const Path& folder : platform::Options().assetFolders) {
    std::error_code ignored;
    if (fs::is_regular_file(folder / name, ignored)) return folder / name;
  }
  return std::nullopt;
}

std::optional<std::string> ReadAsset(std::string_view name) {
  const std::optional<Path> path = FindAsset(name);
  if (!path) return std::nullopt;
  try {
    return FileSystem().Read(*path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::vector<std::string> ListAssets(std::string_view folder, std::string_view extension) {
  if (!StaysInside(folder)) return {};
  std::set<std::string> names;
  for (const Path& root : platform::Options().assetFolders) {
    for (const std::string& name : FileSystem().List(root / folder)) {
      if (name.ends_with(extension)) names.insert(Path(folder) / name);
    }
  }
  return {names.begin(), names.end()};
}

void Use(std::shared_ptr<FileSystem> fileSystem) {
  Global<PlayerDisk>().fileSystem = fileSystem ? std::move(fileSystem) : std::make_shared<FileSystem>();
}

}  // namespace files

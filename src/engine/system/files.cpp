#include "engine/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "engine/base/frame.h"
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

// The engine's own thread for the steps that wait for the disk, so that no frame waits for them. It carries
// out its jobs one at a time, in the order that they were queued, and hands their outcomes back to the game's
// thread, which takes them when it likes (Collect). It starts with the first job, and ends with its owner
// once every job is carried out, so that a clean quit loses nothing.
class DiskThread {
 public:
  // Runs on the disk thread; what it throws is its failure.
  using Work = std::function<void()>;
  // Runs on the game's thread, with the failure's text if the work failed.
  using Finished = std::function<void(const std::optional<std::string>& failure)>;

  DiskThread() = default;
  DiskThread(const DiskThread&) = delete;
  ~DiskThread() {
    {
      const std::lock_guard lock(_mutex);
      _ending = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
  }

  void Queue(Work work, Finished finished) {
    {
      const std::lock_guard lock(_mutex);
      _queue.push_back({std::move(work), std::move(finished)});
    }
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    _changed.notify_all();
  }

  // Until every job queued so far is carried out; then takes their outcomes.
  void Drain() {
    {
      std::unique_lock lock(_mutex);
      _changed.wait(lock, [this] { return _queue.empty() && !_working; });
    }
    Collect();
  }

  // Hands the outcomes of the jobs carried out so far to their Finished, in the order of the jobs.
  void Collect() {
    std::vector<Outcome> outcomes;
    {
      const std::lock_guard lock(_mutex);
      outcomes = std::exchange(_outcomes, {});
    }
    for (const Outcome& outcome : outcomes) {
      if (outcome.finished) outcome.finished(outcome.failure);
    }
  }

 private:
  struct Job {
    Work work;
    Finished finished;
  };
  struct Outcome {
    Finished finished;
    std::optional<std::string> failure;
  };

  void Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _changed.wait(lock, [this] { return _ending || !_queue.empty(); });
      if (_queue.empty()) return;
      Job job = std::move(_queue.front());
      _queue.pop_front();
      _working = true;
      lock.unlock();
      std::optional<std::string> failure;
      try {
        job.work();
      } catch (const std::exception& error) {
        failure = error.what();
      }
      lock.lock();
      _outcomes.push_back({std::move(job.finished), std::move(failure)});
      _working = false;
      _changed.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _queue;
  std::vector<Outcome> _outcomes;
  bool _working = false;
  bool _ending = false;
  std::thread _thread;
};

// A file system's steps, one at a time: a file system that a test put in place is called from the disk
// thread as well as from the game's, and counts its steps. The disk itself needs no lock, and takes none, so
// that the game's thread never waits for the disk thread's wait.
class DiskSteps {
 public:
  DiskSteps(FileSystem& fileSystem, std::mutex* guard)
      : _fileSystem(fileSystem), _lock(guard ? std::unique_lock(*guard) : std::unique_lock<std::mutex>()) {}
  FileSystem* operator->() const { return &_fileSystem; }

 private:
  FileSystem& _fileSystem;
  std::unique_lock<std::mutex> _lock;
};

// A file whose write waits in the disk thread's queue: what reads of it answer meanwhile.
struct QueuedWrite {
  std::shared_ptr<const std::string> bytes;
  int writesLeft = 0;
};

// When writes that the disk refused, being full or broken, are tried again: at once after a first refusal,
// then after a wait that doubles with each refusal in a row, from 1 s to a minute; the log says so once, and
// the first write that the disk takes ends the waits. Time is the engine's, so that a run on the virtual
// clock is the same every time.
class RetryWaits {
 public:
  static constexpr double kFirstWaitSeconds = 1;
  static constexpr double kLongestWaitSeconds = 60;

  bool MayTry() const { return frame::RealTime() >= _nextTry; }

  // How a write that the disk thread carried out ended.
  void Answered(const std::optional<std::string>& failure) {
    if (!failure) {
      if (std::exchange(_refusalsInARow, 0) > 0) logging::Info("The disk takes the player's files again");
      return;
    }
    // The writes that were handed over together with one that failed tell nothing new of the disk.
    if (!MayTry() || frame::Count() == _refusedInFrame) return;
    _refusedInFrame = frame::Count();
    if (_refusalsInARow++ == 0) {
      logging::Error(
          "The disk refuses the player's files ({}); they are tried again at once, then after waits "
          "that grow from {:.0f} s to {:.0f} s, until it takes them",
          *failure, kFirstWaitSeconds, kLongestWaitSeconds);
    }
    if (_refusalsInARow < 2) return;  // A single refusal may be chance.
    const double wait = kFirstWaitSeconds * std::pow(2.0, std::min(_refusalsInARow - 2, 16));
    _nextTry = frame::RealTime() + std::min(wait, kLongestWaitSeconds);
  }

 private:
  int _refusalsInARow = 0;
  double _nextTry = 0;  // Real time.
  int64_t _refusedInFrame = -1;
};

// Where the player's files are, and the files of the journal that is on the disk, if there is one.
//
// Once the journal is whole on the disk, its writes are as good as done: whatever a crash cuts afterwards,
// the next start carries it out. So its files are written without waiting for the disk, and their own waits
// come later, on the disk thread, before the journal goes. Meanwhile every later write of a file that it
// lists goes into a journal too, so that the start that carries one out never puts back older bytes than were
// last written. This counts on the disk keeping renames and removals in the order that they were made, as a
// journaling file system does, and as the journal's removal after its files' renames always did.
//
// All of this is the game thread's: the disk thread only carries out steps, and their outcomes come back
// through `thread`.
struct PlayerDisk {
  std::shared_ptr<FileSystem> fileSystem = std::make_shared<FileSystem>();
  // Whether a test put its own file system in place, whose steps then take turns.
  bool fileSystemIsOwn = false;
  std::mutex stepTurns;
  fs::path journalPath;
  // The journal on the disk lists exactly these; empty when there is no journal.
  std::vector<JournaledWrite> journaled;
  // Counts the changes of `journaled`, so that a wait that finishes late marks nothing of a newer journal.
  int journalChanges = 0;
  // Whether the disk thread has the journal's waits to carry out, and, once it has, whether it has removed
  // the journal: set on the disk thread, and read there by the writes queued after.
  bool settling = false;
  std::shared_ptr<bool> journalGone;
  // Told once, until a wait succeeds again.
  bool settlingFailed = false;
  // Journals queued for the disk thread whose outcome the game's thread has not taken yet, and whether the
  // journal on the disk may list less than `journaled` does: while one is queued, or since the last one
  // failed. Until it is sure, the journal's files wait for nothing, and a sure journal is written first.
  int journalsQueued = 0;
  bool journalUnsure = false;
  // Counts the journals queued, so that only the outcome of the last says whether the disk holds it.
  int journalsWritten = 0;
  // By lexically normal path.
  std::map<fs::path, QueuedWrite> queued;
  // What the writers for later are told, at the next SettleWrites.
  std::vector<std::function<void()>> toTell;
  RetryWaits retryWaits;
  // Last, so that it ends first, while what its jobs use is still there.
  DiskThread thread;

  ~PlayerDisk() {
    thread.Drain();
    try {
      SettleAll();
    } catch (const FileError& error) {
      logging::Error("the writes of {} are left to the next start: {}", journalPath.string(), error.what());
    }
  }

  DiskSteps Steps() { return DiskSteps(*fileSystem, fileSystemIsOwn ? &stepTurns : nullptr); }

  JournaledWrite* Journaled(const fs::path& path) {
    const auto found = FindWrite(journaled, path);
    return found == journaled.end() ? nullptr : &*found;
  }

  const QueuedWrite* Queued(const fs::path& path) const {
    const auto found = queued.find(path.lexically_normal());
    return found == queued.end() ? nullptr : &found->second;
  }

  // One wait for the disk, here: the next of the journal's files to be held, or else the journal's removal.
  void SettleOne();
  void SettleAll() {
    if (journalsQueued > 0) thread.Drain();
    if (journalUnsure && !journaled.empty()) HoldJournal(journaled);
    while (!journaled.empty()) SettleOne();
  }
  // In the frame: the journal that lists these is put on the disk, and then its files that are due are
  // written without waiting. Throws FileError, and a journal that could not be written changes nothing.
  void HoldJournal(std::vector<JournaledWrite> writes);
  // Before a step that the journal, carried out later, would undo.
  void SettleBefore(const fs::path& path) {
    if (Journaled(path)) SettleAll();
  }
  // Hands the journal's waits to the disk thread.
  void QueueSettling();
  // Hands the disk thread the journal that lists `journaled` and then the writes of its files that are due;
  // `ended` is told whether the journal is held.
  void QueueJournal(files::WriteEnded ended);
  // The journal's files that are due hold their bytes now, unless they changed meanwhile.
  void MarkWritten(const std::vector<JournaledWrite>& writes);
  void ChangeJournal(std::vector<JournaledWrite> writes) {
    journaled = std::move(writes);
    ++journalChanges;
  }
};

PlayerDisk& Player() { return Global<PlayerDisk>(); }
DiskSteps Disk() { return Player().Steps(); }

void CreateParentFolder(PlayerDisk& disk, const fs::path& path) {
  if (path.has_parent_path()) disk.Steps()->CreateFolders(path.parent_path());
}

// A file being written is first written beside it under this suffix, then put in its place.
constexpr char kTemporarySuffix[] = ".tmp";

// The list of files that are being written together, in the player's folder.
constexpr char kJournalName[] = "writes.journal";

bool StaysInside(const fs::path& name) {
  return name.is_relative() && std::ranges::find(name, fs::path("..")) == name.end();
}

// On the game's thread, or on the disk thread for a write that is queued.
void WriteInPlaceOf(PlayerDisk& disk, const fs::path& path, std::string_view bytes, FileAccess access,
                    bool waitForTheDisk) {
  const fs::path temporary = path.string() + kTemporarySuffix;
  CreateParentFolder(disk, path);
  try {
    // Whatever is in the temporary's place goes first: what a crash left, or a link that someone laid.
    if (fs::is_symlink(fs::symlink_status(temporary))) disk.Steps()->Remove(temporary);
    disk.Steps()->Write(temporary, bytes, access);
    if (waitForTheDisk) disk.Steps()->Sync(temporary);
    disk.Steps()->Rename(temporary, path);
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
  if (next == journaled.end()) {
    Steps()->Remove(journalPath);
    ChangeJournal({});
  } else if (next->stage == Stage::Due) {
    WriteInPlaceOf(*this, next->path, next->bytes, FileAccess::Default, true);
    next->stage = Stage::Held;
  } else {
    Steps()->Sync(next->path);
    next->stage = Stage::Held;
  }
}

// The disk thread waits for each file in turn and then removes the journal; what it has done comes back to
// the journal's stages here, unless the journal has changed meanwhile.
void PlayerDisk::QueueSettling() {
  struct Progress {
    std::vector<size_t> held;
    bool removed = false;
  };
  settling = true;
  auto progress = std::make_shared<Progress>();
  journalGone = std::make_shared<bool>(false);
  thread.Queue(
      [this, progress, gone = journalGone, writes = journaled, journal = journalPath] {
        for (size_t index = 0; index < writes.size(); ++index) {
          const JournaledWrite& write = writes[index];
          if (write.stage == JournaledWrite::Stage::Held) continue;
          if (write.stage == JournaledWrite::Stage::Due) {
            WriteInPlaceOf(*this, write.path, write.bytes, FileAccess::Default, true);
          } else {
            Steps()->Sync(write.path);
          }
          progress->held.push_back(index);
        }
        Steps()->Remove(journal);
        progress->removed = *gone = true;
      },
      [this, progress, changes = journalChanges](const std::optional<std::string>& failure) {
        settling = false;
        if (changes == journalChanges) {
          for (const size_t index : progress->held) journaled[index].stage = JournaledWrite::Stage::Held;
          if (progress->removed) ChangeJournal({});
        }
        retryWaits.Answered(failure);
        if (!failure) {
          settlingFailed = false;
        } else if (!std::exchange(settlingFailed, true)) {
          logging::Error("the writes of {} wait for the disk: {}", journalPath.string(), *failure);
        }
      });
}

std::string JournalText(const std::vector<JournaledWrite>& writes, const fs::path& folder) {
  Json journal = Json::Array();
  for (const JournaledWrite& write : writes) {
    journal.Add(
        Json::Object({{"file", write.path.lexically_relative(folder).string()}, {"bytes", write.bytes}}));
  }
  return journal.Dump();
}

void PlayerDisk::HoldJournal(std::vector<JournaledWrite> writes) {
  // Until the journal is on the disk, no file that it lists may be written over.
  WriteInPlaceOf(*this, journalPath, JournalText(writes, journalPath.parent_path()), FileAccess::Default,
                 true);
  ChangeJournal(std::move(writes));
  journalUnsure = false;
  // A write that fails here is made again before the journal goes.
  for (JournaledWrite& write : journaled) {
    if (write.stage != JournaledWrite::Stage::Due) continue;
    WriteInPlaceOf(*this, write.path, write.bytes, FileAccess::Default, false);
    write.stage = JournaledWrite::Stage::Written;
  }
}

void PlayerDisk::QueueJournal(files::WriteEnded ended) {
  journalUnsure = true;
  ++journalsQueued;
  std::vector<JournaledWrite> due;
  std::ranges::copy_if(journaled, std::back_inserter(due),
                       [](const JournaledWrite& write) { return write.stage == JournaledWrite::Stage::Due; });
  auto held = std::make_shared<bool>(false);
  thread.Queue(
      [this, journal = journalPath, text = JournalText(journaled, journalPath.parent_path()), due, held] {
        WriteInPlaceOf(*this, journal, text, FileAccess::Default, true);
        *held = true;
        for (const JournaledWrite& write : due)
          WriteInPlaceOf(*this, write.path, write.bytes, FileAccess::Default, false);
      },
      [this, number = ++journalsWritten, due, held,
       ended = std::move(ended)](const std::optional<std::string>& failure) {
        --journalsQueued;
        retryWaits.Answered(failure);
        // A later journal lists all that this one did, so only the last says what the disk holds.
        if (number == journalsWritten) journalUnsure = !*held;
        if (!failure) MarkWritten(due);
        if (ended) {
          toTell.push_back([ended, failure] { ended(failure); });
        } else if (failure && !std::exchange(settlingFailed, true)) {
          logging::Error("the writes of {} wait for the disk: {}", journalPath.string(), *failure);
        }
      });
}

void PlayerDisk::MarkWritten(const std::vector<JournaledWrite>& writes) {
  for (const JournaledWrite& write : writes) {
    JournaledWrite* listed = Journaled(write.path);
    if (listed && listed->stage == JournaledWrite::Stage::Due && listed->bytes == write.bytes)
      listed->stage = JournaledWrite::Stage::Written;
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
    return Player().Queued(path) || Player().Journaled(path) || Disk()->Exists(path);
  } catch (const FileError&) {
    return true;
  }
}

// A file that waits for its write, or that the journal lists, holds its bytes, or is about to.
std::string Read(const Path& path) {
  if (const QueuedWrite* queued = Player().Queued(path)) return *queued->bytes;
  const JournaledWrite* journaled = Player().Journaled(path);
  return journaled ? journaled->bytes : Disk()->Read(path);
}

std::optional<std::string> TryRead(const Path& path) {
  try {
    return Read(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void Write(const Path& path, std::string_view bytes, FileAccess access) {
  FinishQueuedWrites();
  if (Player().Journaled(path)) {
    if (access == FileAccess::Default) return WriteTogether({{path, std::string(bytes)}});
    Player().SettleAll();  // The journal would not keep the file's mode.
  }
  WriteInPlaceOf(Player(), path, bytes, access, true);
}

namespace {

// Hands the disk thread the write of a file; reads answer its bytes until it is carried out.
void Queue(PlayerDisk& disk, const Path& path, std::string bytes, WriteEnded ended, FileAccess access,
           bool waitForTheDisk) {
  // A journal that still lists the file would put older bytes back at the next start: the disk thread first
  // waits for the journal's files and removes it, and writes this file only if that went well.
  std::shared_ptr<const bool> journalGone;
  if (disk.Journaled(path)) {
    if (!disk.settling) disk.QueueSettling();
    journalGone = disk.journalGone;
  }
  const auto shared = std::make_shared<const std::string>(std::move(bytes));
  QueuedWrite& queued = disk.queued[path.lexically_normal()];
  queued.bytes = shared;
  ++queued.writesLeft;
  disk.thread.Queue(
      [&disk, path, shared, journalGone, access, waitForTheDisk] {
        if (journalGone && !*journalGone) {
          throw FileError(
              fmt::format("cannot write {}: the files written with it wait for the disk", path.string()));
        }
        WriteInPlaceOf(disk, path, *shared, access, waitForTheDisk);
      },
      [&disk, key = path.lexically_normal(),
       ended = std::move(ended)](const std::optional<std::string>& failure) {
        const auto found = disk.queued.find(key);
        if (found != disk.queued.end() && --found->second.writesLeft == 0) disk.queued.erase(found);
        disk.retryWaits.Answered(failure);
        if (ended) disk.toTell.push_back([ended, failure] { ended(failure); });
      });
}

}  // namespace

void WriteLater(const Path& path, std::string bytes, WriteEnded ended, FileAccess access) {
  PlayerDisk& disk = Player();
  // The journal would not keep a secret's mode.
  if (access == FileAccess::OwnerOnly && disk.Journaled(path)) disk.SettleAll();
  // While the journal's own write waits, or failed, a file that it lists goes into the journal again.
  if (disk.Journaled(path) && (disk.journalsQueued > 0 || disk.journalUnsure))
    return WriteTogetherLater({{path, std::move(bytes)}}, std::move(ended));
  Queue(disk, path, std::move(bytes), std::move(ended), access, true);
}

void FinishQueuedWrites() { Player().thread.Drain(); }

bool MayWriteAgain() { return Player().retryWaits.MayTry(); }

void WriteCopy(const Path& path, std::string bytes, WriteEnded ended) {
  PlayerDisk& disk = Player();
  // A file that a journal lists waits for the journal's files, which must be on the disk first.
  if (disk.Journaled(path) && (disk.journalsQueued > 0 || disk.journalUnsure)) disk.SettleAll();
  Queue(disk, path, std::move(bytes), std::move(ended), FileAccess::Default, false);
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

namespace {

// What the journal lists once these files are written together: what it listed already as well, so that
// replacing it keeps the earlier promise, with the new bytes of the files written again.
struct Listing {
  std::vector<JournaledWrite> writes;
  // The files whose bytes are new, and whether one of them was listed already.
  std::vector<Path> changed;
  bool changesListed = false;
};

Listing ListTogether(PlayerDisk& disk, std::vector<FileWrite> writes) {
  const Path folder = platform::Options().dataFolder;
  disk.journalPath = folder / kJournalName;
  Listing listing{.writes = disk.journaled};
  for (FileWrite& write : writes) {
    const Path name = write.path.lexically_relative(folder);
    if (!StaysInside(name) || name.empty()) throw FileError("cannot journal " + write.path.string());
    const auto listed = FindWrite(listing.writes, write.path);
    // A file whose write is still queued counts as changed, so that whoever waits for this step also waits
    // for that write.
    const bool unchanged = listed == listing.writes.end()
                               ? !disk.Queued(write.path) && Holds(write.path, write.bytes)
                               : listed->bytes == write.bytes;
    if (unchanged) continue;
    listing.changed.push_back(write.path);
    if (listed == listing.writes.end()) {
      listing.writes.push_back({std::move(write.path), std::move(write.bytes)});
    } else {
      listed->bytes = std::move(write.bytes);
      listed->stage = JournaledWrite::Stage::Due;
      listing.changesListed = true;
    }
  }
  return listing;
}

// One file that no journal lists goes alone, in one step of its own.
bool GoesAlone(const Listing& listing) { return listing.changed.size() == 1 && !listing.changesListed; }

}  // namespace

void WriteTogether(std::vector<FileWrite> writes) {
  FinishQueuedWrites();
  PlayerDisk& disk = Player();
  Listing listing = ListTogether(disk, std::move(writes));
  // A journal that could not be written, or not yet, is written now even without changes of its own.
  if (listing.changed.empty() && !disk.journalUnsure) return;
  if (GoesAlone(listing)) {
    return WriteInPlaceOf(disk, listing.writes.back().path, listing.writes.back().bytes, FileAccess::Default,
                          true);
  }
  disk.HoldJournal(std::move(listing.writes));
}

void WriteTogetherLater(std::vector<FileWrite> writes, WriteEnded ended) {
  PlayerDisk& disk = Player();
  Listing listing = ListTogether(disk, std::move(writes));
  // Nothing of its own to write, but its caller waits for the writes queued before it as well.
  if (listing.changed.empty() && !disk.journalUnsure) {
    return disk.thread.Queue([] {},
                             [&disk, ended = std::move(ended)](const std::optional<std::string>&) {
                               if (ended) disk.toTell.push_back([ended] { ended(std::nullopt); });
                             });
  }
  if (GoesAlone(listing)) {
    return WriteLater(listing.writes.back().path, std::move(listing.writes.back().bytes), std::move(ended));
  }
  disk.ChangeJournal(std::move(listing.writes));
  // A write for later that is still queued holds older bytes than the journal now does.
  for (const Path& path : listing.changed) {
    const auto queued = disk.queued.find(path.lexically_normal());
    if (queued != disk.queued.end())
      queued->second.bytes = std::make_shared<const std::string>(disk.Journaled(path)->bytes);
  }
  disk.QueueJournal(std::move(ended));
}

void SettleWrites() {
  PlayerDisk& disk = Player();
  disk.thread.Collect();
  for (const std::function<void()>& tell : std::exchange(disk.toTell, {})) Guarded(tell);
  if (disk.journaled.empty() || disk.settling || disk.journalsQueued > 0) return;
  // A journal that the disk refused is written again before any of its files may be held.
  if (disk.journalUnsure) {
    if (disk.retryWaits.MayTry()) disk.QueueJournal({});
    return;
  }
  disk.QueueSettling();
}

void FinishWritesTogether() {
  const Path folder = platform::Options().dataFolder;
  if (folder.empty()) return;
  const Path journalPath = folder / kJournalName;
  std::error_code error;
  if (!fs::exists(journalPath, error)) return;
  PlayerDisk& disk = Player();
  try {
    const std::optional<Json> journal = Json::TryParse(Disk()->Read(journalPath));
    if (!journal || !journal->IsArray()) {
      // Written in one step, it can only be damaged from outside; it is kept, and nothing is taken from it.
      logging::Error("{} is damaged and is kept aside", journalPath.string());
      Disk()->Rename(journalPath, journalPath.string() + ".broken");
      return;
    }
    disk.journalPath = journalPath;
    std::vector<JournaledWrite> journaled;
    for (const Json& entry : journal->Items()) {
      const Path name = entry["file"].IsString() ? Path(entry["file"].AsString()) : Path();
      if (name.empty() || !StaysInside(name) || !entry["bytes"].IsString()) {
        logging::Error("{} names a file outside the player's folder, which is passed over",
                       journalPath.string());
        continue;
      }
      journaled.push_back({folder / name, entry["bytes"].AsString()});
    }
    if (journaled.empty()) Disk()->Remove(journalPath);
    disk.ChangeJournal(std::move(journaled));
    disk.SettleAll();
  } catch (const FileError& failure) {
    // The journal stays, and later frames or the next start try again.
    logging::Error("the writes of {} cannot be finished: {}", journalPath.string(), failure.what());
  }
}

void Append(const Path& path, std::string_view bytes) {
  // Only a write of this very file comes first: a log appended to every few frames must not wait for others.
  if (Player().Queued(path)) FinishQueuedWrites();
  Player().SettleBefore(path);
  CreateParentFolder(Player(), path);
  // As a write replaces a link in the file's place, so does the first line appended: a new file begins.
  std::error_code ignored;
  if (fs::is_symlink(fs::symlink_status(path, ignored))) Disk()->Remove(path);
  Disk()->Append(path, bytes);
}

void Copy(const Path& from, const Path& to) { Write(to, Read(from)); }
void Rename(const Path& from, const Path& to) {
  FinishQueuedWrites();
  Player().SettleBefore(from);
  Player().SettleBefore(to);
  Disk()->Rename(from, to);
}

void Remove(const Path& path) {
  FinishQueuedWrites();
  Player().SettleBefore(path);
  Disk()->Remove(path);
}
void CreateFolders(const Path& path) { Disk()->CreateFolders(path); }

std::vector<std::string> List(const Path& folder) {
  FinishQueuedWrites();
  std::vector<std::string> names = Disk()->List(folder);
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
  PlayerDisk& disk = Player();
  // What was queued goes to the file system that it was queued for.
  disk.thread.Drain();
  disk.fileSystemIsOwn = fileSystem != nullptr;
  disk.fileSystem = fileSystem ? std::move(fileSystem) : std::make_shared<FileSystem>();
}

}  // namespace files

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file operation that failed. The message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Who may read a file that is written.
enum class FileAccess { Default, OwnerOnly };

// The disk, one step at a time; every step may throw FileError. The game uses `files::`, and a test
// derives from this class to make steps fail.
class FileSystem {
 public:
  using Path = std::filesystem::path;

  virtual ~FileSystem() = default;
  virtual bool Exists(const Path& path);
  virtual std::string Read(const Path& path);
  virtual void Write(const Path& path, std::string_view bytes, FileAccess access);
  virtual void Append(const Path& path, std::string_view bytes);
  virtual void Sync(const Path& path);
  virtual void Rename(const Path& from, const Path& to);
  virtual void Remove(const Path& path);
  virtual void CreateFolders(const Path& path);
  // The files below a folder, relative to it; none if there is no such folder.
  virtual std::vector<std::string> List(const Path& folder);
};

namespace files {

using Path = std::filesystem::path;

// A path inside the player's folder.
Path DataPath(const Path& relative = {});

// True also when the disk cannot tell, so that a read fails and nothing is taken for new.
bool Exists(const Path& path);
// These throw FileError.
std::string Read(const Path& path);
// Makes the folder if need be. Whatever happens, the file is afterwards all old or all new. Waits for the
// disk to hold the file, and first for every write queued for later, so that the disk sees them in their
// order.
void Write(const Path& path, std::string_view bytes, FileAccess access = FileAccess::Default);
// Told, on the game's thread, how a write for later ended: with the failure's text, or with none.
using WriteEnded = std::function<void(const std::optional<std::string>& failure)>;
// As Write, all old or all new whatever a crash cuts, but for a file that nothing waits for: the engine's
// disk thread makes the write and waits for the disk, in the order that the writes were queued, and the frame
// goes on. Meanwhile reads and Exists answer the new bytes. `ended` is called from a later SettleWrites; the
// engine's end carries out what is queued, but tells nobody. A file that the journal of writes made together
// still lists is written once the disk holds the journal's files, and fails if it cannot hold them. `access`
// is as for Write.
void WriteLater(const Path& path, std::string bytes, WriteEnded ended = {},
                FileAccess access = FileAccess::Default);
// Until the disk thread has carried out every write queued so far. Their callers are told at SettleWrites.
void FinishQueuedWrites();
// False while a disk that refuses writes waits to be tried again, so that who writes again and again, such
// as a periodic save, waits too: after a first refusal the next try comes at once, then after waits that
// double from 1 s to a minute while the disk refuses; the log says so once. A journal waits the same.
bool MayWriteAgain();
// As WriteLater, but the disk thread does not wait for the disk itself, for a copy of what the game can read
// elsewhere, such as a cache: a crash soon after may leave it empty or missing, so its reader must take a
// copy that does not load as none.
void WriteCopy(const Path& path, std::string bytes, WriteEnded ended = {});
// Whether the file holds exactly these bytes, or is about to (a write for later, a journal); false when it
// cannot be read. Cheaper than a write, which waits for the disk, of what the file holds already.
bool Holds(const Path& path, std::string_view bytes);
// Removes what writes cut short by a crash left in the player's folder.
void RemoveUnfinishedWrites();

// Files of the player's folder that are written in one step.
struct FileWrite {
  Path path;
  std::string bytes;
};
// Writes them all or none, whatever step a crash cuts: they are listed in a journal first, and a journal that
// is still there when the engine next starts is carried out then. Only the journal waits for the disk here,
// after the writes queued for later: the files' own waits go to the disk thread (SettleWrites), and until
// they are over a write of a file that the journal lists goes into the journal as well. A file that holds its
// bytes already is left as it is. Throws FileError; a failed step may leave the journal behind, and later
// frames or the next start put it right.
void WriteTogether(std::vector<FileWrite> writes);
// As WriteTogether, all or none whatever a crash cuts, but the journal's wait goes to the disk thread too,
// and its files are written there once it is on the disk: the frame goes on, and reads answer the new bytes
// meanwhile. `ended` is told at a later SettleWrites whether the disk holds the journal, and so will hold the
// files even after a crash; a journal that the disk refused is tried again every frame, and meanwhile a file
// that it lists is written only through a journal. Throws FileError for a file outside the player's folder.
void WriteTogetherLater(std::vector<FileWrite> writes, WriteEnded ended);
// Once a frame, from the engine, and never waiting for the disk: tells the writers for later how their
// writes ended, and hands the disk thread the waits for the files that the journal lists and the journal's
// removal once the disk holds them all.
void SettleWrites();
// Carries out the journal of writes that a crash cut short. The engine does it before anything reads.
void FinishWritesTogether();
// Adds to the end of a log; not atomic. After a write of the same file queued for later, if there is one.
void Append(const Path& path, std::string_view bytes);
// These and List first wait for the writes queued for later, so that each finds the disk as they left it.
void Copy(const Path& from, const Path& to);
void Rename(const Path& from, const Path& to);
// A missing file is no error.
void Remove(const Path& path);
void CreateFolders(const Path& path);
// Nothing if the file is missing or unreadable.
std::optional<std::string> TryRead(const Path& path);
// The files below a folder, relative to it, sorted.
std::vector<std::string> List(const Path& folder);

// Shipped assets go by their path below assets/, such as "levels/level_001.json". A folder given
// with --assets is searched first. A name that leads out of the asset folders finds nothing.
std::optional<Path> FindAsset(std::string_view name);
std::optional<std::string> ReadAsset(std::string_view name);
// The names of the assets below a folder that end in `extension`, sorted: "text/shop.json", ...
std::vector<std::string> ListAssets(std::string_view folder, std::string_view extension = {});

// Puts the player's files (not the assets) on another file system while the engine lives; null
// goes back to the disk. The writes queued before go to the old one first. The disk thread calls it too,
// never at the same time as the game's thread.
void Use(std::shared_ptr<FileSystem> fileSystem);

}  // namespace files

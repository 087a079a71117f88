#pragma once

#include "engine/system/files.h"

// The disk, except that its n-th operation (from 0) fails; a write fails half done.
//   auto disk = std::make_shared<FailingFileSystem>(n);
//   files::Use(disk);
class FailingFileSystem : public FileSystem {
 public:
  enum class Mode { Once, FromThenOn };
  // Which operations count: all, or only renames and removals, the steps that change what a later start finds
  // (so that failing from the n-th on is a kill just before it).
  enum class Counted { Every, Replacements };

  explicit FailingFileSystem(int failAt, Mode mode = Mode::Once, Counted counted = Counted::Every)
      : _failAt(failAt), _mode(mode), _counted(counted) {}

  // False while fewer operations than that were made: the end of a loop over n.
  bool HasFailed() const { return _count > _failAt; }

  bool Exists(const Path& path) override {
    Step();
    return FileSystem::Exists(path);
  }
  std::string Read(const Path& path) override {
    Step();
    return FileSystem::Read(path);
  }
  void Write(const Path& path, std::string_view bytes, FileAccess access) override {
    FileSystem::Write(path, bytes.substr(0, bytes.size() / 2), access);
    Step();
    FileSystem::Write(path, bytes, access);
  }
  void Append(const Path& path, std::string_view bytes) override {
    Step();
    FileSystem::Append(path, bytes);
  }
  void Sync(const Path&) override { Step(); }
  void Rename(const Path& from, const Path& to) override {
    Step(true);
    FileSystem::Rename(from, to);
  }
  void Remove(const Path& path) override {
    Step(true);
    FileSystem::Remove(path);
  }
  void CreateFolders(const Path& path) override {
    Step();
    FileSystem::CreateFolders(path);
  }

 private:
  void Step(bool replaces = false) {
    if (_counted == Counted::Replacements && !replaces) {
      if (HasFailed() && _mode == Mode::FromThenOn) throw FileError("the disk failed");
      return;
    }
    const int index = _count++;
    if (index == _failAt || (index > _failAt && _mode == Mode::FromThenOn))
      throw FileError("the disk failed");
  }

  int _failAt;
  Mode _mode;
  Counted _counted;
  int _count = 0;
};

#pragma once

#include "engine/system/files.h"

// The disk, except that its n-th operation (from 0) fails; a write fails half done.
//   auto disk = std::make_shared<FailingFileSystem>(n);
//   files::Use(disk);
class FailingFileSystem : public FileSystem {
 public:
  enum class Mode { Once, FromThenOn };

  explicit FailingFileSystem(int failAt, Mode mode = Mode::Once) : _failAt(failAt), _mode(mode) {}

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
    Step();
    FileSystem::Rename(from, to);
  }
  void Remove(const Path& path) override {
    Step();
    FileSystem::Remove(path);
  }
  void CreateFolders(const Path& path) override {
    Step();
    FileSystem::CreateFolders(path);
  }

 private:
  void Step() {
    const int index = _count++;
    if (index == _failAt || (index > _failAt && _mode == Mode::FromThenOn))
      throw FileError("the disk failed");
  }

  int _failAt;
  Mode _mode;
  int _count = 0;
};

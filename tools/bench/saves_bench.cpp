// What the disk costs a frame: one save record written on its own, as the pass writes one a frame, and the
// records of a claim written together through the journal, changed, or holding their bytes already (which are
// only read). The texts are as long as a player's profile.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/main_loop.h"
#include "engine/system/files.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordBytes = 4000;

// An engine on a player's folder of its own, which goes with it.
class Folder {
 public:
  Folder() : _path(fs::temp_directory_path() / ("saves-bench-" + std::to_string(getpid()))) {
    fs::create_directories(_path);
  }
  ~Folder() { fs::remove_all(_path); }
  const fs::path& Path() const { return _path; }

 private:
  fs::path _path;
};

EngineOptions OptionsFor(const Folder& folder) {
  EngineOptions options;
  options.dataFolder = folder.Path();
  return options;
}

std::vector<files::FileWrite> Records(const Folder& folder, int count) {
  std::vector<files::FileWrite> records;
  for (int i = 0; i < count; ++i)
    records.push_back(
        {folder.Path() / ("_record_" + std::to_string(i) + "_1.2.json"), std::string(kRecordBytes, 'x')});
  return records;
}

void OneRecordAlone(benchmark::State& state) {
  const Folder folder;
  const Engine engine(OptionsFor(folder));
  const files::FileWrite record = Records(folder, 1).front();
  for (auto _ : state) files::Write(record.path, record.bytes);
}
BENCHMARK(OneRecordAlone)->Unit(benchmark::kMicrosecond);

void RecordsOfAClaimTogether(benchmark::State& state) {
  const Folder folder;
  const Engine engine(OptionsFor(folder));
  std::vector<files::FileWrite> records = Records(folder, int(state.range(0)));
  char fill = 'x';
  for (auto _ : state) {
    fill = fill == 'x' ? 'y' : 'x';
    for (files::FileWrite& record : records) record.bytes.assign(kRecordBytes, fill);
    files::WriteTogether(records);
  }
}
BENCHMARK(RecordsOfAClaimTogether)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

void RecordsOfAClaimUnchanged(benchmark::State& state) {
  const Folder folder;
  const Engine engine(OptionsFor(folder));
  const std::vector<files::FileWrite> records = Records(folder, int(state.range(0)));
  files::WriteTogether(records);
  for (auto _ : state) files::WriteTogether(records);
}
BENCHMARK(RecordsOfAClaimUnchanged)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

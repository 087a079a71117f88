#include "support/engine_test.h"

#include <cstdlib>

#include "engine/system/files.h"

EngineTest::EngineTest() {
  std::string pattern = std::filesystem::temp_directory_path() / "doubleton-test-XXXXXX";
  _folder = mkdtemp(pattern.data());
  options.dataFolder = _folder / "data";
  options.assetFolders = {_folder / "assets", platform::ShippedAssetFolder()};
  options.seed = 1;
  options.startTime = 1'800'000'000;
  options.language = "en";
  std::filesystem::create_directory(DataFolder());
  std::filesystem::create_directory(AssetFolder());

  logging::ForgetFaults();
  logging::SetConsoleLevel(std::getenv("DOUBLETON_LOG") ? logging::Level::Info : logging::Level::Fault);
  _logListener = logging::Listen([this](logging::Level, std::string_view text) { _log.emplace_back(text); });
  _engine = std::make_unique<Engine>(options);
}

EngineTest::~EngineTest() {
  StopEngine();
  for (const std::string& fault : logging::Faults()) ADD_FAILURE() << "fault: " << fault;
  std::filesystem::remove_all(_folder);
}

// The disk thread is done with what a frame handed it before the next begins, so that what waits for the
// disk, such as a claim's message to the server, comes in the same frame on every run.
void EngineTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    files::FinishQueuedWrites();
    _engine->Step();
  }
}

void EngineTest::RunSeconds(double seconds) { RunFrames(int(std::lround(seconds * 60))); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
  for (long frames = std::lround(seconds * 60); frames > 0 && !condition(); --frames) RunFrames();
  return condition();
}

void EngineTest::RestartEngine() {
  StopEngine();
  _engine = std::make_unique<Engine>(options);
}

bool EngineTest::Logged(std::string_view text) const {
  return std::ranges::any_of(_log, [text](const std::string& line) { return line.find(text) != line.npos; });
}

void EngineTest::StopEngine() { _engine.reset(); }

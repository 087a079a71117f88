#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/main_loop.h"
#include "engine/engine.h"

// A headless engine with the shipped assets and an empty player's folder. Any fault fails the test.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  Engine& GetEngine() { return *_engine; }
  const std::filesystem::path& DataFolder() const { return options.dataFolder; }
  // Searched before the shipped assets; empty until a test writes there.
  const std::filesystem::path& AssetFolder() const { return options.assetFolders.front(); }

  void RunFrames(int count = 1);
  void RunSeconds(double seconds);
  // False if the condition does not hold within that time.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
  // Quits and starts a new engine on the same folder, with `options` as they are now.
  void RestartEngine();
  // Whether a line with this text in it has been logged.
  bool Logged(std::string_view text) const;

  EngineOptions options;

 private:
  void StopEngine();

  std::filesystem::path _folder;
  std::unique_ptr<Engine> _engine;
  std::vector<std::string> _log;
  Subscription _logListener;
};

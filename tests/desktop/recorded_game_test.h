#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/json.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"

// The whole game on the desktop stand-ins, with what it sends to them recorded.
class RecordedGameTest : public GameTest {
 protected:
  // Starts the game anew on the same folder, and forgets what was recorded so far.
  void Boot(std::map<std::string, std::string, std::less<>> settings = {}) {
    options.settings = std::move(settings);
    options.settings["record"] = "on";
    RestartEngine();
    ForgetEvents();
    GameTest::Boot();
    RunFrames(10);
  }

  void ForgetEvents() { files::Remove(files::DataPath("events.jsonl")); }

  // The parameters of each recorded event of that name.
  std::vector<Json> Events(std::string_view name) const {
    std::vector<Json> found;
    std::istringstream lines(files::TryRead(files::DataPath("events.jsonl")).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      const Json event = Json::Parse(line);
      if (event["name"].AsString() == name) found.push_back(event["params"]);
    }
    return found;
  }
};

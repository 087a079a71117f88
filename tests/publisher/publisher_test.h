/*
 * Boots the publisher layer over a fake Java bridge. Boot installs the fake, creates the nodes and
 * runs a few frames; from then on a call into Java is recorded in `calls` under its method name
 * and answered from `answers`. A test therefore sets an answer before the action that asks for it.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "publisher/boot/game_controller.h"
#include "publisher/sdk/android_bridge.h"
#include "publisher/utils/routines.h"
#include "support/engine_test.h"

// The publisher layer on an SDK whose answers the test sets, with an empty base scene.
class PublisherTest : public EngineTest {
 protected:
  void Boot() {
    // Installed before the nodes exist, so that what they ask while starting is already answered
    // here.
    Kx::AndroidBridge::Install(std::make_unique<ScriptedSdk>(*this));
    scenes::Register("QelBase", [](Node&) {});
    Node::Create("RoutinesMng").Add<RoutinesMng>();
    Node::Create("GameController", [](Node& node) { node.Add<GameController>().isShowDebug = true; });
    RunFrames(5);
  }

  void Reboot() {
    RestartEngine();
    calls.clear();
    Boot();
  }

  // The calls of that method whose first argument, if given, is `first`.
  std::vector<Kx::JavaArguments> Calls(const std::string& method, const std::string& first = "") {
    std::vector<Kx::JavaArguments> found = calls[method];
    // A filter reads argument 0 of each recorded call, and at() throws if a call had none.
    std::erase_if(found,
                  [&](const auto& arguments) { return !first.empty() && arguments.at(0).AsText() != first; });
    return found;
  }

  std::map<std::string, Kx::JavaValue> answers = {{"getNetState", true}, {"isAdReady", true}};
  std::map<std::string, std::vector<Kx::JavaArguments>> calls;

 private:
  struct ScriptedSdk : Kx::JavaRuntime, Kx::JavaTarget {
    explicit ScriptedSdk(PublisherTest& owner) : test(owner) {}

    JavaTarget* FindClass(std::string_view) override { return this; }
    JavaTarget* CurrentActivity() override { return this; }
    Kx::JavaValue Call(std::string_view method, const Kx::JavaArguments& arguments) override {
      test.calls[std::string(method)].push_back(arguments);
      // A method without a scripted answer gets a default-constructed value.
      return test.answers[std::string(method)];
    }

    PublisherTest& test;
  };
};

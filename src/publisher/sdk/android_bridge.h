#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/subscription.h"
#include "publisher/sdk/string_map.h"

namespace Kx {

// An argument or a result of a call across the bridge. A map crosses as a "java.util.HashMap".
struct JavaValue : std::variant<std::monostate, bool, int, double, std::string, StringMap> {
  using variant::variant;

  // A value of another kind reads as the empty answer: false, 0, the empty text.
  bool AsBool() const;
  int AsInt() const;
  std::string AsText() const;
};
using JavaArguments = std::vector<JavaValue>;

// A class or an object of the platform's side.
class JavaTarget {
 public:
  virtual ~JavaTarget() = default;
  // Throws if there is no such method.
  virtual JavaValue Call(std::string_view method, const JavaArguments& arguments) = 0;
};

// The platform's side of the bridge. It owns the targets that it hands out.
class JavaRuntime {
 public:
  virtual ~JavaRuntime() = default;
  virtual JavaTarget* FindClass(std::string_view name) = 0;
  virtual JavaTarget* CurrentActivity() = 0;
};

// The one way into the publisher's SDK. Answers come back as scene messages to the managers' nodes.
class AndroidBridge {
 public:
  static constexpr const char* kBridgeClass = "com.dastrome.game.AndroidBridge";
  static constexpr const char* kFallbackClass = "androidx.appcompat.app.nat.vm.AB";

  // Until a runtime is installed, every call yields the empty answer.
  static void Install(std::unique_ptr<JavaRuntime> runtime);
  static JavaValue Call(std::string_view method, const JavaArguments& arguments);
  static bool IsApplicationQuitting();

  AndroidBridge();

 private:
  JavaTarget& Target();

  std::unique_ptr<JavaRuntime> _runtime;
  JavaTarget* _target = nullptr;
  bool applicationIsQuitting = false;
  Subscription _quitting;
};

}  // namespace Kx

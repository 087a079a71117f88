#include "publisher/sdk/android_bridge.h"

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"

namespace Kx {
namespace {

template <class T>
T ValueOrEmpty(const JavaValue& value) {
  const T* held = std::get_if<T>(&value);
  return held ? *held : T();
}

}  // namespace

bool JavaValue::AsBool() const { return ValueOrEmpty<bool>(*this); }
int JavaValue::AsInt() const { return ValueOrEmpty<int>(*this); }
std::string JavaValue::AsText() const { return ValueOrEmpty<std::string>(*this); }

AndroidBridge::AndroidBridge()
    : _quitting(platform::Quitting().Subscribe([this] { applicationIsQuitting = true; })) {}

void AndroidBridge::Install(std::unique_ptr<JavaRuntime> runtime) {
  AndroidBridge& bridge = Global<AndroidBridge>();
  bridge._runtime = std::move(runtime);
  bridge._target = nullptr;
}

JavaValue AndroidBridge::Call(std::string_view method, const JavaArguments& arguments) {
  AndroidBridge& bridge = Global<AndroidBridge>();
  return bridge._runtime ? bridge.Target().Call(method, arguments) : JavaValue();
}

bool AndroidBridge::IsApplicationQuitting() { return Global<AndroidBridge>().applicationIsQuitting; }

// The bridge class if there is one, else the activity.
JavaTarget& AndroidBridge::Target() {
  if (_target) return *_target;
  JavaTarget* bridgeClass = nullptr;
  for (const char* name : {kBridgeClass, kFallbackClass}) {
    bridgeClass = _runtime->FindClass(name);
    if (bridgeClass) break;
    logging::Error("AndroidBridge:OnsingletonInit can't find '{}'", name);
  }
  JavaTarget* activity = _runtime->CurrentActivity();
  if (!activity) throw std::runtime_error("AndroidManger curActivity is null !");
  _target = bridgeClass ? bridgeClass : activity;
  return *_target;
}

}  // namespace Kx

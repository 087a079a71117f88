#pragma once

#include <string_view>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/scenes.h"
#include "publisher/sdk/android_bridge.h"

namespace Kx::Extend {

// The base of the SDK's five managers: made on first use and kept across scene loads, on a node named
// TManager::kName, which is where the SDK sends its answers. A manager's operations are static.
template <class TManager>
class ComponentSingleton : public Component {
 public:
  // Null once the app is quitting.
  static Ref<TManager> Instance() {
    if (AndroidBridge::IsApplicationQuitting()) return nullptr;
    State& state = Global<State>();
    if (!state.mInstance) state.mInstance = FindOrCreate();
    return state.mInstance;
  }

 protected:
  // Once the app is quitting this does nothing and yields the empty answer.
  static JavaValue Call(std::string_view method, const JavaArguments& arguments = {}) {
    return Instance() ? AndroidBridge::Call(method, arguments) : JavaValue();
  }

 private:
  struct State {
    Ref<TManager> mInstance;
  };

  static Ref<TManager> FindOrCreate() {
    const auto found = scenes::FindAll<TManager>();
    if (found.size() > 1) logging::Error("More than 1!");
    if (!found.empty()) return found.front();

    logging::Info("Instance Name: {}", TManager::kName);
    Ref<Node> node = scenes::FindNode(TManager::kName);
    if (!node) node = Node::Create(TManager::kName);
    scenes::KeepAcrossScenes(*node);
    return node->template Add<TManager>();
  }
};

}  // namespace Kx::Extend

#pragma once

#include "engine/base/object.h"
#include "publisher/sdk/android_bridge.h"

namespace desktop {

// The publisher's SDK behind its bridge. A call that it has no part in does nothing.
class PublisherSdk : public Kx::JavaRuntime, public Kx::JavaTarget, public Object {
 public:
  Kx::JavaTarget* FindClass(std::string_view name) override;
  Kx::JavaTarget* CurrentActivity() override { return this; }
  Kx::JavaValue Call(std::string_view method, const Kx::JavaArguments& arguments) override;

 private:
  void Perform(std::string_view method, const Kx::JavaArguments& arguments);
  void OpenAd(const std::string& placement);
  // Sends a manager its answer a few frames from now.
  void Answer(std::string manager, std::string method, std::string text);
};

}  // namespace desktop

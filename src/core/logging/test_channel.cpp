/*
 * Keeps one shared flag in Global<Channel>: Set writes it, IsOn reads it, false until set.
 */
#include "core/logging/test_channel.h"

#include "engine/base/global.h"

namespace test_channel {
namespace {

struct Channel {
  bool isTest = false;
};

}  // namespace

bool IsOn() { return Global<Channel>().isTest; }
void Set(bool on) { Global<Channel>().isTest = on; }

}  // namespace test_channel

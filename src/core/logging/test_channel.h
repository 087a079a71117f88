#pragma once

// Whether this build is the test channel's: that turns on the debug tools, the loggers and the backend's
// development environment. The publisher's layer tells it once it knows the channel.
namespace test_channel {

bool IsOn();
void Set(bool on);

}  // namespace test_channel

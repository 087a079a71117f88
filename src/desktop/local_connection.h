#pragma once

#include "online/network/web_request.h"

namespace desktop {

// Counts as connected whatever the machine has, and answers the time sources from the engine's clock
// for as long as no setting gives them a real host.
class LocalConnection : public Halvex::Network::Connection {
 public:
  bool IsReachable() const override;
  Task<HttpResponse> Send(HttpRequest request) override;
};

}  // namespace desktop

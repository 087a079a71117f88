#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.h"

// What to ask a server. Only http and https addresses are opened.
struct HttpRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  float timeoutSeconds = 15;
  // An answer whose body would pass this is refused as it arrives, so that neither memory nor a frame ever
  // holds it: a few kB is what the game's servers send.
  size_t maxAnswerBytes = 1 << 20;
  // A server that the game speaks to by its protocol has no reason to send it elsewhere.
  bool followRedirects = true;
};

// A server's answer, or the reason why none came.
struct HttpResponse {
  int status = 0;  // 0 when no server answered.
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string error;  // Empty exactly when Ok().

  bool Ok() const { return status >= 200 && status < 300; }
  // By name in any letter case; empty when absent.
  std::string Header(std::string_view name) const;
};

namespace http {

// Never blocks a frame, never throws, and answers on a later frame at the earliest. Stopping the
// task abandons the transfer. Under `--set network=off` every request fails.
Task<HttpResponse> Send(HttpRequest request);
Task<HttpResponse> Get(std::string url);

// On the virtual clock, the seconds that the frames since the last call waited at their ends for the answers
// to their requests, as the real clock never does; none when nothing was sent.
double TakeFrameWaitForAnswers();

// Answers every request in place of the network while the engine lives; null goes back to it.
using Server = std::function<HttpResponse(const HttpRequest&)>;
void Use(Server server);

}  // namespace http

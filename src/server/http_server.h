#pragma once

// HTTP/1.1 for the game server: many connections on a few threads, none of which a connection holds
// while it idles or trickles. Every request is bounded in size and time by the settings, and past a
// bound it is refused, never read on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/settings.h"

namespace game_server {

// A request as the calls read it: path and query are decoded.
struct HttpCall {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;
  std::string authorization;
  std::string body;

  // The first value of the query parameter, or empty.
  std::string Query(std::string_view name) const;
};

// An answer: its status and its JSON text.
struct HttpAnswer {
  int status = 200;
  std::string body;
};

class HttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpCall&)>;
  // The answer to a request refused before any handler ran, such as one too large.
  using Refusal = std::function<HttpAnswer(int status, std::string_view message)>;

  // Listens on host:port (0: a free port). Throws with the reason when it cannot, a port that another
  // program holds included. `clock` gives the Unix seconds of each answer's date.
  HttpServer(const std::string& host, int port, const HttpLimits& limits, Handler handler, Refusal refusal,
             std::function<int64_t()> clock);
  // Stops and waits for the threads.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int Port() const;
  // Answers on `threads` threads of its own until Stop.
  void Start(int threads);
  // Answers on this thread and `threads - 1` others until Stop is called from another.
  void Run(int threads);
  void Stop();

  // The listener and its connections' shared state, known only where they are made.
  struct Parts;

 private:
  std::unique_ptr<Parts> _parts;
};

}  // namespace game_server

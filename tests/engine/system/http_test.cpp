/*
 * Drives the engine's HTTP client against a small server inside the test process, so each test
 * decides when and what the server answers. Start launches a coroutine that stores the result in
 * response, and the waiting helpers run frames until it is there. The server works only when a
 * test calls it, so a test has to poll Received before it can expect the connection or the
 * request's bytes.
 */
#include "engine/system/http.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "support/engine_test.h"

namespace {

// A port on this machine that answers only when it is told to.
class LocalServer {
 public:
  LocalServer() {
    // The port is left at 0, so the system picks a free one. getsockname then reads it back for
    // Url.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(_listener, generic, size) == 0 && listen(_listener, 1) == 0);
    getsockname(_listener, generic, &size);
    _port = ntohs(address.sin_port);
    // Keeps clients that honour this variable from sending the request to a configured proxy. It
    // applies to the whole process and stays set.
    setenv("no_proxy", "127.0.0.1", true);
  }
  ~LocalServer() {
    close(_client);
    close(_listener);
  }

  std::string Url() const { return fmt::format("http://127.0.0.1:{}/path", _port); }

  // All that has arrived so far.
  const std::string& Received() {
    // The listener does not block, so accept gives -1 until a client has connected and the next
    // call tries again. Until then recv fails too and nothing is added. A call adds at most 1024
    // bytes, so callers poll until the expected ending arrives.
    if (_client < 0) _client = accept(_listener, nullptr, nullptr);
    char chunk[1024];
    if (ssize_t count = recv(_client, chunk, sizeof chunk, MSG_DONTWAIT); count > 0)
      _received.append(chunk, count);
    return _received;
  }

  // The client may already have closed the connection, as it can when it refuses a long answer.
  // MSG_NOSIGNAL turns that into an error instead of a SIGPIPE that would end the test process.
  void Answer(std::string_view text) { send(_client, text.data(), text.size(), MSG_NOSIGNAL); }

 private:
  int _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int _client = -1;
  int _port = 0;
  std::string _received;
};

class Http : public EngineTest {
 protected:
  void Start(HttpRequest request) {
    // An earlier response would otherwise satisfy WaitForResponse at once.
    response.reset();
    _fetch = Fetch(std::move(request));
  }

  // The network runs on real time, so each frame gives it a little.
  bool WaitFor(const std::function<bool()>& condition) {
    auto check = [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return condition();
    };
    return RunUntil(check, 60);
  }
  bool WaitForResponse() {
    return WaitFor([this] { return response.has_value(); });
  }

  std::optional<HttpResponse> response;

 private:
  // Takes the request by value, so it lives in the coroutine's own frame while the network works.
  Task<> Fetch(HttpRequest request) { response = co_await http::Send(std::move(request)); }

  // Declared after response and therefore destroyed before it, since Fetch writes to that member.
  Task<> _fetch;
};

TEST_F(Http, FramesGoOnUntilTheServerAnswers) {
  LocalServer server;
  Start({.url = server.Url(), .method = "PUT", .headers = {{"X-Player", "7"}}, .body = "hello"});
  // The body comes last, so once it is here the request line and the headers are too.
  ASSERT_TRUE(WaitFor([&] { return server.Received().ends_with("hello"); }));
  EXPECT_TRUE(server.Received().starts_with("PUT /path"));
  EXPECT_NE(server.Received().find("X-Player: 7"), std::string::npos);
  RunFrames(10);
  EXPECT_FALSE(response);

  server.Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nDate: today\r\n\r\nno");
  ASSERT_TRUE(WaitForResponse());
  EXPECT_EQ(response->status, 404);
  EXPECT_EQ(response->body, "no");
  EXPECT_EQ(response->Header("date"), "today");
  // A 404 delivers its status and body like any other answer, but also fills in error.
  EXPECT_FALSE(response->error.empty());
}

// A run on the virtual clock sees the answer on the next frame, however long the server takes; the request
// leaves at once, and the game is not held while it travels.
TEST_F(Http, OnTheVirtualClockTheRequestLeavesAtOnceAndTheAnswerComesOnTheNextFrame) {
  options.virtualClock = true;
  // Applies the changed option to a newly started engine.
  RestartEngine();
  LocalServer server;
  Start({.url = server.Url(), .method = "POST", .body = "now"});
  EXPECT_FALSE(response);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Runs no frames, so the request has to leave without them. The deadline is in real time and
  // keeps a failure from looping forever.
  while (!server.Received().ends_with("now") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(server.Received().ends_with("now"));
  server.Answer("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlate");
  // The answer was sent before this single frame, which must wait for it to be read.
  RunFrames(1);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "late");
}

// Whether the answer says its length first or not, the game never holds more of it than its bound.
TEST_F(Http, AnAnswerPastItsBoundIsRefusedAsItArrives) {
  const std::string body(5000, 'x');
  // The first answer states its length and could be refused from its headers. The second comes as
  // one chunk of hexadecimal 1388, which is 5000 bytes, so only counting what arrives can stop it.
  for (const std::string& answer :
       {"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body,
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + body + "\r\n0\r\n\r\n"}) {
    LocalServer server;
    Start({.url = server.Url(), .maxAnswerBytes = 1000});
    ASSERT_TRUE(WaitFor([&] { return server.Received().ends_with("\r\n\r\n"); }));
    server.Answer(answer);
    ASSERT_TRUE(WaitForResponse());
    EXPECT_FALSE(response->Ok());
    // The part that came in below the bound is not handed over either.
    EXPECT_EQ(response->body, "");
    EXPECT_EQ(response->error, "the answer is larger than 1000 bytes");
  }
}

TEST_F(Http, OpensNoLocalFiles) {
  // On Linux this file exists and has content, so an empty body shows a refusal and not a failed
  // look-up. The refusal still arrives as a response.
  Start({.url = "file:///proc/self/status"});
  ASSERT_TRUE(WaitForResponse());
  EXPECT_FALSE(response->Ok());
  EXPECT_EQ(response->body, "");
}

TEST_F(Http, AStandInAnswersOnALaterFrame) {
  http::Use([](const HttpRequest& request) { return HttpResponse{.status = 200, .body = request.url}; });
  // The .invalid ending is reserved and never resolves, so a body can come only from the handler
  // above. That handler returns immediately, yet the response must not be visible before a frame
  // has run.
  Start({.url = "http://example.invalid/"});
  EXPECT_FALSE(response);
  ASSERT_TRUE(WaitForResponse());
  EXPECT_EQ(response->body, "http://example.invalid/");
}

}  // namespace

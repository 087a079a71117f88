#include "engine/system/http.h"

#include <strings.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 50;

// Who answers in place of the network, if anybody.
struct StandIn {
  http::Server server;
};

// How long the last frame waited at its end for its requests' answers, on the virtual clock.
struct FrameWait {
  double seconds = 0;
};

// One request on its way. It moves on only while it is polled.
class Transfer {
 public:
  explicit Transfer(const HttpRequest& request) : _body{.limit = request.maxAnswerBytes} {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    // An answer that says at once that it is too large is refused before its body comes.
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxAnswerBytes));
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // Or abandoning a transfer would wait for its name lookup.
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, &_body);
    SetContent(request);
    curl_multi_add_handle(_multi, _easy);
  }
  Transfer(const Transfer&) = delete;
  ~Transfer() {
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_multi_cleanup(_multi);
    curl_slist_free_all(_headers);
  }

  // Does what can be done without waiting; the response once there is one.
  std::optional<HttpResponse> Poll() {
    int count = 0;
    if (CURLMcode code = curl_multi_perform(_multi, &count); code != CURLM_OK) {
      return HttpResponse{.error = curl_multi_strerror(code)};
    }
    const CURLMsg* done = curl_multi_info_read(_multi, &count);
    if (!done) return std::nullopt;
    if (_body.tooLarge || done->data.result == CURLE_FILESIZE_EXCEEDED)
      return HttpResponse{.error = fmt::format("the answer is larger than {} bytes", _body.limit)};
    if (done->data.result != CURLE_OK) return HttpResponse{.error = curl_easy_strerror(done->data.result)};
    return TakeResponse();
  }

  // Waits for the answer, or for the transfer's time-out.
  HttpResponse Wait() {
    while (true) {
      if (std::optional<HttpResponse> response = Poll()) return std::move(*response);
      curl_multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
  }

 private:
  void Set(CURLoption option, auto value) { curl_easy_setopt(_easy, option, value); }

  void SetContent(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
      _headers = curl_slist_append(_headers, fmt::format("{}: {}", name, value).c_str());
    }
    Set(CURLOPT_HTTPHEADER, _headers);
    if (request.method == "GET") return;
    if (request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    Set(CURLOPT_COPYPOSTFIELDS, request.body.data());
    if (request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  // What has come of the answer's body, and how much of it may come.
  struct Body {
    size_t limit = 0;
    std::string bytes;
    bool tooLarge = false;
  };

  // Stops the transfer once the body passes its bound, as an answer without a length may.
  static size_t Receive(char* bytes, size_t, size_t count, void* target) {
    Body& body = *static_cast<Body*>(target);
    if (body.bytes.size() + count > body.limit) {
      body.tooLarge = true;
      body.bytes.clear();
      return CURL_WRITEFUNC_ERROR;
    }
    body.bytes.append(bytes, count);
    return count;
  }

  HttpResponse TakeResponse() {
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = static_cast<int>(status), .body = std::move(_body.bytes)};
    curl_header* header = nullptr;
    while ((header = curl_easy_nextheader(_easy, CURLH_HEADER, -1, header))) {
      response.headers.emplace_back(header->name, header->value);
    }
    return response;
  }

  CURL* _easy = curl_easy_init();
  CURLM* _multi = curl_multi_init();
  curl_slist* _headers = nullptr;
  Body _body;
};

Task<HttpResponse> Exchange(HttpRequest request) {
  if (platform::Setting("network") == "off") co_return HttpResponse{.error = "the network is off"};
  if (http::Server server = Global<StandIn>().server) co_return server(request);
  Transfer transfer(request);
  while (true) {
    if (std::optional<HttpResponse> response = transfer.Poll()) co_return std::move(*response);
    co_await NextFrame();
  }
}

// On the virtual clock a request leaves at once and the game sees its answer on the next frame, however long
// the server takes, so that a run stays reproducible. The requests go out one after another on a thread of
// their own, so that the frame goes on while the server works, and the frame ends only once all of its
// requests are answered, so that the server handles each in the frame it was made in. A request made just
// before a quit is still sent.
class Courier {
 public:
  Courier() : _endOfFrame(frame::On(Phase::EndOfFrame, [this] { WaitUntilAnswered(); })) {}
  Courier(const Courier&) = delete;
  ~Courier() {
    {
      std::lock_guard lock(_mutex);
      _closing = true;
    }
    _changed.notify_all();
    _thread.join();
  }

  std::future<HttpResponse> Post(HttpRequest request) {
    std::lock_guard lock(_mutex);
    _waiting.push_back({std::move(request), {}});
    std::future<HttpResponse> answer = _waiting.back().answer.get_future();
    _changed.notify_all();
    return answer;
  }

 private:
  struct Errand {
    HttpRequest request;
    std::promise<HttpResponse> answer;
  };

  void WaitUntilAnswered() {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _waiting.empty() && !_carrying; });
    Global<FrameWait>().seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void Carry() {
    std::unique_lock lock(_mutex);
    while (true) {
      _changed.wait(lock, [this] { return _closing || !_waiting.empty(); });
      if (_waiting.empty()) return;
      Errand errand = std::move(_waiting.front());
      _waiting.pop_front();
      _carrying = true;
      lock.unlock();
      errand.answer.set_value(Transfer(errand.request).Wait());
      lock.lock();
      _carrying = false;
      _changed.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Errand> _waiting;
  bool _carrying = false;
  bool _closing = false;
  Subscription _endOfFrame;
  std::thread _thread{[this] { Carry(); }};
};

// A stand-in answers here and now, on the game's thread, as it may read the test's state.
std::future<HttpResponse> SendAtOnce(HttpRequest request) {
  std::promise<HttpResponse> answered;
  if (platform::Setting("network") == "off") {
    answered.set_value({.error = "the network is off"});
  } else if (http::Server server = Global<StandIn>().server) {
    answered.set_value(server(request));
  } else {
    return Global<Courier>().Post(std::move(request));
  }
  return answered.get_future();
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  const std::string wanted(name);
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), wanted.c_str()) == 0) return value;
  }
  return {};
}

Task<HttpResponse> http::Send(HttpRequest request) {
  HttpResponse response;
  if (platform::Options().virtualClock) {
    std::future<HttpResponse> answer = SendAtOnce(std::move(request));
    co_await NextFrame();
    response = answer.get();
  } else {
    co_await NextFrame();
    response = co_await Exchange(std::move(request));
  }
  if (!response.Ok() && response.error.empty())
    response.error = fmt::format("HTTP status {}", response.status);
  co_return response;
}

Task<HttpResponse> http::Get(std::string url) { return Send({.url = std::move(url)}); }

double http::TakeFrameWaitForAnswers() { return std::exchange(Global<FrameWait>().seconds, 0); }

void http::Use(Server server) { Global<StandIn>().server = std::move(server); }

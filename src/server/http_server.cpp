#include "server/http_server.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace game_server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using std::chrono::seconds;

// How much a connection reads at a time while it waits for a request, and how long a refused one may go
// on sending what it had begun before it is closed.
constexpr size_t kReadSize = 4096;
constexpr auto kLingerAfterRefusal = std::chrono::seconds(2);
// Room in a connection's buffer beyond its request head, for the body as it streams through.
constexpr size_t kBodyReadRoom = 16 * 1024;

std::string HttpDate(int64_t unixSeconds) {
  const std::time_t time = unixSeconds;
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent escapes become their bytes; in a query a '+' is a space. A broken escape stays as it stands.
std::string Decode(std::string_view text, bool query) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += query && text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> parameters;
  while (!query.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    const size_t equals = std::min(pair.find('='), pair.size());
    if (!pair.empty()) {
      parameters.emplace_back(Decode(pair.substr(0, equals), true),
                              equals < pair.size() ? Decode(pair.substr(equals + 1), true) : std::string());
    }
    query.remove_prefix(std::min(end + 1, query.size()));
  }
  return parameters;
}

// The client's address, an IPv4 one the same whether it came over IPv4 or IPv6.
std::string AddressOf(const tcp::socket& socket) {
  boost::system::error_code error;
  asio::ip::address address = socket.remote_endpoint(error).address();
  if (error) return {};
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  return address.to_string();
}

}  // namespace

std::string HttpCall::Query(std::string_view name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return {};
}

struct HttpServer::Parts {
  Parts(const HttpLimits& limits, Handler handler, Refusal refusal, std::function<int64_t()> clock)
      : limits(limits),
        handler(std::move(handler)),
        refusal(std::move(refusal)),
        clock(std::move(clock)),
        acceptor(io),
        retry(io) {}

  void Listen(const std::string& host, int wanted) {
    if (wanted < 0 || wanted > 65535)
      throw std::runtime_error("port " + std::to_string(wanted) + " is not one of 0 to 65535");
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (error) throw std::runtime_error("cannot listen on " + host + ": not an address");
    const tcp::endpoint endpoint(address, uint16_t(wanted));
    acceptor.open(endpoint.protocol());
    // Lets a restarted server take its port back from connections that are closing; it never shares a
    // port with a server that is listening on it.
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint, error);
    if (error == asio::error::address_in_use)
      throw std::runtime_error("port " + std::to_string(wanted) + " on " + host + " is already in use");
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
      throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(wanted) + ": " +
                               error.message());
    port = acceptor.local_endpoint().port();
  }

  void Accept();
  // Counts a new connection from `address` in, unless that address already holds its share.
  bool Admit(const std::string& address) {
    std::lock_guard lock(addressesMutex);
    int& held = connectionsByAddress[address];
    if (held >= limits.maxConnectionsPerAddress) return false;
    ++held;
    return true;
  }
  void Release(const std::string& address) {
    std::lock_guard lock(addressesMutex);
    const auto found = connectionsByAddress.find(address);
    if (found != connectionsByAddress.end() && --found->second <= 0) connectionsByAddress.erase(found);
  }

  HttpLimits limits;
  Handler handler;
  Refusal refusal;
  std::function<int64_t()> clock;
  // Before the context: a connection that the context destroys counts itself out here.
  std::atomic<int> connections = 0;
  std::mutex addressesMutex;
  std::unordered_map<std::string, int> connectionsByAddress;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  tcp::acceptor acceptor;
  asio::steady_timer retry;
  std::vector<std::thread> threads;
  int port = 0;
};

namespace {

// One client's connection: a request's head, then its body, then the answer, each with its own deadline,
// and again while the client keeps it alive. No thread waits for it in between.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // `address` has been admitted for it.
  Connection(tcp::socket socket, std::string address, HttpServer::Parts& server)
      : _stream(std::move(socket)),
        _address(std::move(address)),
        _server(server),
        _buffer(server.limits.maxHeaderBytes + kBodyReadRoom) {
    ++_server.connections;
  }
  ~Connection() {
    _server.Release(_address);
    --_server.connections;
  }

  void Start() { WaitForRequest(); }

 private:
  const HttpLimits& Limits() const { return _server.limits; }

  // A kept-alive connection may idle until its next request begins.
  void WaitForRequest() {
    if (_buffer.size() > 0) return ReadHead();
    _stream.expires_after(seconds(Limits().idleSeconds));
    _stream.async_read_some(_buffer.prepare(kReadSize),
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                              if (error) return self->Close();
                              self->_buffer.commit(bytes);
                              self->ReadHead();
                            });
  }

  // Once it has begun, the request line and its headers must all arrive in time, however slowly they
  // trickle.
  void ReadHead() {
    _parser.emplace();
    _parser->header_limit(uint32_t(Limits().maxHeaderBytes));
    _parser->body_limit(uint64_t(Limits().maxBodyBytes));
    _stream.expires_after(seconds(Limits().headerSeconds));
    http::async_read_header(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnHead(error); });
  }

  void OnHead(beast::error_code error) {
    if (error) return Fail(error);
    const auto& head = _parser->get();
    if (head.method_string().size() + head.target().size() + sizeof " HTTP/1.1" >
        Limits().maxRequestLineBytes)
      return Refuse(414, "the request line is too long");
    // A body in a coding that is not understood cannot be read as what it says.
    if (head.count(http::field::transfer_encoding) > 0 && !OnlyChunked(head))
      return Refuse(501, "no transfer coding but chunked is understood");
    if (beast::iequals(head[http::field::expect], "100-continue")) {
      _continue = {http::status::continue_, head.version()};
      return http::async_write(_stream, _continue,
                               [self = shared_from_this()](beast::error_code error, size_t) {
                                 if (error) return self->Close();
                                 self->ReadBody();
                               });
    }
    ReadBody();
  }

  // The body too has a deadline, and its size is counted as it arrives, chunked or not.
  void ReadBody() {
    _stream.expires_after(seconds(Limits().bodySeconds));
    http::async_read(_stream, _buffer, *_parser,
                     [self = shared_from_this()](beast::error_code error, size_t) {
                       if (error) return self->Fail(error);
                       self->Answer();
                     });
  }

  // What broke in the request itself is told; a connection that went away or ran out of time is closed.
  void Fail(beast::error_code error) {
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
      return Refuse(431, "the request's headers are too large");
    if (error == http::error::body_limit) return Refuse(413, "the body is too large");
    if (error.category() == http::make_error_code(http::error::end_of_stream).category() &&
        error != http::error::end_of_stream && error != http::error::partial_message) {
      return Refuse(400, "malformed request");
    }
    Close();
  }

  // The one coding that the parser reads, once.
  static bool OnlyChunked(const http::request_parser<http::string_body>::value_type& head) {
    int codings = 0;
    bool chunked = false;
    const auto [first, last] = head.equal_range(http::field::transfer_encoding);
    for (auto field = first; field != last; ++field) {
      std::string_view list(field->value().data(), field->value().size());
      while (!list.empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        std::string_view coding = list.substr(0, comma);
        list.remove_prefix(std::min(comma + 1, list.size()));
        while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t')) coding.remove_prefix(1);
        while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t')) coding.remove_suffix(1);
        if (coding.empty()) continue;
        ++codings;
        chunked = beast::iequals(beast::string_view(coding.data(), coding.size()), "chunked");
      }
    }
    return codings == 1 && chunked;
  }

  void Answer() {
    http::request<http::string_body> request = _parser->release();
    HttpCall call;
    // A HEAD is answered as its GET would be, without the body.
    const bool head = request.method() == http::verb::head;
    call.method = head ? std::string("GET") : std::string(request.method_string());
    const std::string_view target(request.target().data(), request.target().size());
    const size_t question = std::min(target.find('?'), target.size());
    call.path = Decode(target.substr(0, question), false);
    if (question < target.size()) call.query = ParseQuery(target.substr(question + 1));
    call.authorization = std::string(request[http::field::authorization]);
    call.body = std::move(request.body());
    HttpAnswer answer;
    try {
      answer = _server.handler(call);
    } catch (const std::exception&) {
      answer = _server.refusal(500, "internal error");
    }
    Send(std::move(answer), request.keep_alive(), request.version(), head);
  }

  void Send(HttpAnswer answer, bool keepAlive, unsigned version, bool headOnly = false) {
    _response = {};
    _response.version(version);
    _response.result(unsigned(answer.status));
    _response.set(http::field::content_type, "application/json");
    _response.set(http::field::date, HttpDate(_server.clock()));
    _response.body() = std::move(answer.body);
    _response.keep_alive(keepAlive);
    _response.prepare_payload();
    _stream.expires_after(seconds(Limits().writeSeconds));
    auto sent = [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
      self->_serializer.reset();
      if (error) return self->Close();
      if (!keepAlive) return self->Linger();
      self->WaitForRequest();
    };
    // The headers of a HEAD's answer say the length of the body that it leaves out.
    if (headOnly) {
      _serializer.emplace(_response);
      return http::async_write_header(_stream, *_serializer, std::move(sent));
    }
    http::async_write(_stream, _response, std::move(sent));
  }

  // A refused request is not read on: its answer goes out and the connection closes.
  void Refuse(int status, std::string_view message) { Send(_server.refusal(status, message), false, 11); }

  // Closing at once while the client still sends would reset the connection, and the client might lose
  // the answer; so what still comes is read for a moment, and dropped.
  void Linger() {
    beast::error_code ignored;
    _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    _stream.expires_after(kLingerAfterRefusal);
    Drain();
  }

  void Drain() {
    _buffer.clear();
    _stream.async_read_some(_buffer.prepare(kReadSize),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              if (error) return self->Close();
                              self->Drain();
                            });
  }

  void Close() {
    beast::error_code ignored;
    _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    _stream.close();
  }

  beast::tcp_stream _stream;
  const std::string _address;
  HttpServer::Parts& _server;
  beast::flat_buffer _buffer;
  std::optional<http::request_parser<http::string_body>> _parser;
  http::response<http::empty_body> _continue;
  http::response<http::string_body> _response;
  std::optional<http::response_serializer<http::string_body>> _serializer;
};

}  // namespace

void HttpServer::Parts::Accept() {
  acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      // Out of descriptors, most likely: try again shortly rather than spin.
      retry.expires_after(std::chrono::milliseconds(50));
      retry.async_wait([this](beast::error_code waited) {
        if (!waited) Accept();
      });
      return;
    }
    // Past a bound a connection is closed at once; those already open go on.
    if (connections.load() < limits.maxConnections) {
      std::string address = AddressOf(socket);
      if (Admit(address)) std::make_shared<Connection>(std::move(socket), std::move(address), *this)->Start();
    }
    Accept();
  });
}

HttpServer::HttpServer(const std::string& host, int port, const HttpLimits& limits, Handler handler,
                       Refusal refusal, std::function<int64_t()> clock)
    : _parts(std::make_unique<Parts>(limits, std::move(handler), std::move(refusal), std::move(clock))) {
  _parts->Listen(host, port);
  _parts->Accept();
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Port() const { return _parts->port; }

void HttpServer::Start(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i)
    _parts->threads.emplace_back([parts = _parts.get()] { parts->io.run(); });
}

void HttpServer::Run(int threads) {
  Start(threads - 1);
  _parts->io.run();
}

void HttpServer::Stop() {
  _parts->io.stop();
  for (std::thread& thread : _parts->threads) {
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
  }
  _parts->threads.clear();
}

}  // namespace game_server
